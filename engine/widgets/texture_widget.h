#pragma once
// A UI control that shows a material: the material's main texture (engine/visual's
// RuntimeTextures), placed by the object's WidgetRect (without one, at its own pixel size
// in the screen's top-left corner). A click on it (pressed and released over it) sends
// the message "OnClick" to its object, so any script there with an "OnClick" operation
// hears it. A material with no main texture shows nothing and takes no clicks.
//
// Scene-file name: "TextureWidget".

#include <optional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/gui/gui.h"

namespace sw {

class TextureWidget : public Component {
  public:
    static constexpr std::string_view kClickMessage = "OnClick";

    MaterialRef material;

    void onGuiPass() override;
    // Where the last GUI pass drew it; none if it was not shown.
    const std::optional<GuiRect>& shownAt() const { return shownAt_; }
    static void describe(Fields<TextureWidget>& f);

  private:
    std::optional<GuiRect> shownAt_;
};

}  // namespace sw
