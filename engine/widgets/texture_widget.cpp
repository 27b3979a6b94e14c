/*
 * Each GUI pass looks up the material's texture, works out its rectangle, draws it and lays an
 * undrawn button over the same rectangle to catch clicks. Nothing is kept between passes but the
 * rectangle last shown.
 */
#include "engine/widgets/texture_widget.h"

#include "engine/core/scene.h"
#include "engine/runtime/engine.h"
#include "engine/visual/runtime_textures.h"
#include "engine/widgets/widget_rect.h"

namespace sw {

namespace {

// A button with nothing drawn: the picture beneath is the control.
const GuiStyle kInvisible{};

}  // namespace

void TextureWidget::onGuiPass() {
    // Cleared first, so that every early return below leaves it empty.
    shownAt_.reset();
    const RuntimeTextures* textures = scene().findSystem<RuntimeTextures>();
    const TextureRef texture = textures ? textures->mainTexture(material) : TextureRef{};
    if (!texture) return;
    Gui& gui = engine().gui();
    const Image* image = textures->image(texture);
    // A texture that RuntimeTextures holds no image for is measured by the GUI instead.
    const glm::vec2 content =
        image ? glm::vec2(image->width, image->height) : glm::vec2(gui.textureSize(texture));
    const WidgetRect* rect = object().get<WidgetRect>();
    const std::optional<GuiRect> at =
        rect ? rect->place(gui.screenSize(), content) : GuiRect{0, 0, content.x, content.y};
    // An empty rectangle gets neither picture nor button.
    if (!at || at->width <= 0 || at->height <= 0) return;
    shownAt_ = at;
    gui.texture(*at, texture);
    if (gui.button(*at, {}, kInvisible)) scene().sendMessage(object(), kClickMessage);
}

void TextureWidget::describe(Fields<TextureWidget>& f) {
    f.add("material", &TextureWidget::material);
}

}  // namespace sw
