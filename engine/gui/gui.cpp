/*
 * Forms the common front of the GUI: it tracks whether a pass is open, supplies the default skin
 * and does the placement arithmetic. Each control checks for an open pass and then hands its
 * arguments to the matching draw function. Passes must be strictly paired, beginPass then endPass,
 * without nesting.
 */
#include "engine/gui/gui.h"

#include <algorithm>
#include <cassert>

namespace sw {

// Relies on GuiAlign counting row by row, three to a row. The column or row takes 0, half or all
// of the spare room. With width 100, padding 4 and text 40 wide the spare is 52, so centred text
// starts at 30 and right-aligned text at 56. Text wider than the room makes the spare negative,
// and centred text then sticks out equally on both sides.
glm::vec2 alignText(GuiAlign align, const GuiRect& rect, glm::vec2 textSize, float padding) {
    const int i = static_cast<int>(align);
    const int column = i % 3, row = i / 3;
    const float innerW = rect.width - 2.0f * padding, innerH = rect.height - 2.0f * padding;
    const float x = rect.x + padding + (innerW - textSize.x) * 0.5f * static_cast<float>(column);
    const float y = rect.y + padding + (innerH - textSize.y) * 0.5f * static_cast<float>(row);
    return {x, y};
}

GuiSkin GuiSkin::standard() {
    GuiSkin s;
    s.label.alignment = GuiAlign::UpperLeft;
    s.label.wordWrap = true;

    s.button.alignment = GuiAlign::MiddleCenter;
    s.button.background = {0.25f, 0.25f, 0.27f, 0.9f};
    s.button.hoverBackground = {0.35f, 0.35f, 0.38f, 0.95f};
    s.button.activeBackground = {0.18f, 0.18f, 0.2f, 1.0f};
    s.button.padding = 4.0f;

    s.box.alignment = GuiAlign::UpperCenter;
    s.box.background = {0.0f, 0.0f, 0.0f, 0.55f};
    s.box.padding = 4.0f;
    return s;
}

Gui::Gui() : skin_(GuiSkin::standard()) {}

void Gui::beginPass(const InputFrame& input) {
    assert(!inPass_ && "Gui::beginPass called twice without endPass");
    inPass_ = true;
    screenSize_ = input.screenSize;
    // Reset on each pass, so a change to skin_ does not carry over into the next one.
    skin_ = GuiSkin::standard();
    passBegan(input);
}

void Gui::endPass() {
    assert(inPass_ && "Gui::endPass called outside a GUI pass");
    // Runs while inPass_ is still true, so the pass counts as open until this returns.
    passEnded();
    inPass_ = false;
}

void Gui::checkInPass() const {
    // An assert only: with NDEBUG defined, a control outside a pass goes straight on to its draw
    // function.
    assert(inPass_ && "GUI controls are drawn from onGuiPass hooks only");
}

void Gui::label(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
    checkInPass();
    drawLabel(rect, text, style);
}

bool Gui::button(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
    checkInPass();
    return drawButton(rect, text, style);
}

void Gui::box(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
    checkInPass();
    drawBox(rect, text, style);
}

void Gui::texture(const GuiRect& rect, const TextureRef& texture, GuiScaleMode mode,
                  glm::vec4 tint) {
    checkInPass();
    drawTexture(rect, texture, mode, tint);
}

glm::ivec2 Gui::textureSize(const TextureRef& texture) const {
    return textureSizes_ ? textureSizes_(texture) : glm::ivec2(0);
}

GuiTexturePlacement placeTexture(const GuiRect& rect, glm::ivec2 texSize, GuiScaleMode mode) {
    GuiTexturePlacement p{rect, {0.0f, 0.0f, 1.0f, 1.0f}};
    // Sizes of zero or less fall back to a plain stretch, which also keeps the aspect divisions
    // below from dividing by zero.
    if (mode == GuiScaleMode::StretchToFill || texSize.x <= 0 || texSize.y <= 0 ||
        rect.width <= 0 || rect.height <= 0)
        return p;
    const float texAspect = static_cast<float>(texSize.x) / static_cast<float>(texSize.y);
    const float rectAspect = rect.width / rect.height;
    if (mode == GuiScaleMode::ScaleToFit) {
        // The wider shape decides which side is filled. A 400x100 texture in a 100x100 rectangle
        // becomes 100x25, moved down by 37.5.
        if (texAspect > rectAspect) {
            const float h = rect.width / texAspect;
            p.screen = {rect.x, rect.y + (rect.height - h) * 0.5f, rect.width, h};
        } else {
            const float w = rect.height * texAspect;
            p.screen = {rect.x + (rect.width - w) * 0.5f, rect.y, w, rect.height};
        }
        return p;
    }
    // Crop: keep the middle of the texture that has the rectangle's aspect.
    if (texAspect > rectAspect) {
        // For the same 400x100 texture in a square, keep is 0.25 and u runs from 0.375 to 0.625,
        // while the screen rectangle stays whole.
        const float keep = rectAspect / texAspect;
        p.uv = {(1.0f - keep) * 0.5f, 0.0f, (1.0f + keep) * 0.5f, 1.0f};
    } else {
        const float keep = texAspect / rectAspect;
        p.uv = {0.0f, (1.0f - keep) * 0.5f, 1.0f, (1.0f + keep) * 0.5f};
    }
    return p;
}

}  // namespace sw
