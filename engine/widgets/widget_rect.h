#pragma once
// Where a UI control of this object sits on the screen, whatever the window's shape: in
// a box kept at one of nine points of the screen ("upperLeft" ... "lowerRight", the text
// anchors' names), set in from the screen's edges by `inset`. Lengths are fractions of the
// screen's height, so a control keeps its share of a landscape screen's short side. The
// control's content (a picture) is fitted into the box with its aspect kept.
//
// `clearWidth` keeps a centred column of the screen free (the dialog in its middle): a
// box at a left or right point narrows to the strip beside it, an inset away from both
// sides. Where the content would come out shorter than `minimumHeight` the control is
// not shown at all: on a screen with no room beside the dialog, a control kept out of
// it hides.
//
// Scene-file name: "WidgetRect".

#include <glm/vec2.hpp>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/gui/gui.h"

namespace sw {

class WidgetRect : public Component {
  public:
    std::string anchor = "upperLeft";
    glm::vec2 inset{0.02f, 0.02f};
    glm::vec2 size{0.4f, 0.3f};
    float clearWidth = 0.0f;
    float minimumHeight = 0.0f;

    // The control's rectangle in GUI pixels (top-left origin) on a screen of this size,
    // for content of this pixel size (a zero size fills the box); none where it does not
    // fit.
    std::optional<GuiRect> place(glm::vec2 screen, glm::vec2 content) const;
    static void describe(Fields<WidgetRect>& f);
};

}  // namespace sw
