/*
 * Lists the fields of the visual components by name, pairing each text name with a member pointer,
 * and works out where a UiText sits on the screen. The names are strings, so renaming a member
 * does not change them.
 */
#include "engine/visual/mesh_renderer.h"
#include "engine/visual/sprite_renderer.h"
#include "engine/visual/text_label_3d.h"
#include "engine/visual/ui_text.h"

namespace sw {

void SpriteRenderer::describe(Fields<SpriteRenderer>& f) {
    f.add("texture", &SpriteRenderer::texture)
        .add("color", &SpriteRenderer::color)
        .add("size", &SpriteRenderer::size)
        .add("flipX", &SpriteRenderer::flipX)
        .add("flipY", &SpriteRenderer::flipY)
        .add("order", &SpriteRenderer::order);
}

void MeshRenderer::describe(Fields<MeshRenderer>& f) {
    f.add("mesh", &MeshRenderer::mesh)
        .add("material", &MeshRenderer::material)
        .add("texture", &MeshRenderer::texture)
        .add("color", &MeshRenderer::color)
        .add("decal", &MeshRenderer::decal);
}

void TextLabel3D::describe(Fields<TextLabel3D>& f) {
    f.add("text", &TextLabel3D::text)
        .add("fontSize", &TextLabel3D::fontSize)
        .add("characterSize", &TextLabel3D::characterSize)
        .add("color", &TextLabel3D::color)
        .add("anchor", &TextLabel3D::anchor)
        .add("alignment", &TextLabel3D::alignment);
}

// The anchor is a fraction of the screen and the offset is added unscaled: anchor (0.5, 0.5) on an
// 800 by 600 screen with offset (10, -20) puts the corner at (410, 280). The size is passed on
// unscaled too.
glm::vec4 UiText::rectOn(glm::vec2 screen) const {
    const glm::vec2 corner = screenAnchor * screen + offset;
    return {corner.x, corner.y, size.x, size.y};
}

void UiText::describe(Fields<UiText>& f) {
    f.add("text", &UiText::text)
        .add("screenAnchor", &UiText::screenAnchor)
        .add("offset", &UiText::offset)
        .add("size", &UiText::size)
        .add("fontSize", &UiText::fontSize)
        .add("color", &UiText::color)
        .add("alignment", &UiText::alignment);
}

}  // namespace sw
