/*
 * Brings world points and HUD objects into one set of units, measured from the centre of the HUD
 * camera's view, so that they can be compared directly. sight projects a point through the world
 * camera and scales the result to the HUD's half-size. toView and toWorld go through the HUD
 * camera's transform, and cover builds on toView to give an object's rectangle. A view comes from
 * `of`, which yields none for a screen without area.
 */
#include "game/aids/hud_view.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera/camera.h"
#include "engine/core/scene_object.h"
#include "engine/physics/colliders.h"
#include "engine/visual/sprite_renderer.h"
#include "engine/visual/text_label_3d.h"

namespace sw::game {

namespace {
constexpr float kNearlyZero = 1e-4f;

// The characters of the text's longest line, and its lines.
glm::vec2 textExtent(const std::string& s) {
    float widest = 0.0f, line = 0.0f, lines = 1.0f;
    for (const char c : s) {
        if (c == '\n') {
            line = 0.0f;
            // Counts UTF-8 characters, not bytes, by passing over continuation bytes (10xxxxxx):
            // "速度" is six bytes but two characters. "ab\ncde" gives 3 by 2.
            lines += 1.0f;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            widest = std::max(widest, line += 1.0f);
        }
    }
    return {widest, lines};
}

// The first rectangle is taken whole, so the union does not stretch to the origin.
void add(std::optional<HudRect>& into, const HudRect& r) {
    if (!into) {
        into = r;
        return;
    }
    into->lo = glm::min(into->lo, r.lo);
    into->hi = glm::max(into->hi, r.hi);
}
}  // namespace

std::optional<HudView> HudView::of(const Camera& hud) {
    const glm::vec2 screen = hud.screenSize();
    if (screen.x <= 0.0f || screen.y <= 0.0f) return std::nullopt;
    const float aspect = hud.aspect(screen);
    const float halfHeight = hud.halfHeight(aspect);
    return HudView(hud, screen, {halfHeight * aspect, halfHeight});
}

Sighting HudView::sight(const Camera& world, glm::vec3 point) const {
    const SceneObject& eye = world.object();
    // The conjugate undoes the eye's unit rotation, which leaves the point in the camera's axes
    // with z ahead.
    const glm::vec3 local = glm::conjugate(eye.rotation()) * (point - eye.position());
    const float aspect = world.aspect(screen_);
    // The view's half-extent one unit ahead (perspective) or anywhere (orthographic).
    const glm::vec2 reach =
        world.orthographic
            ? glm::vec2(world.halfHeight(aspect) * aspect, world.halfHeight(aspect))
            : glm::vec2(world.halfFovTangent(aspect) * aspect, world.halfFovTangent(aspect));
    // With a reach of (1, 0.5), a point at (2, 0.5, 4) gives (2, 1); divided by its depth of 4
    // that is (0.5, 0.25), halfway to the right edge.
    const glm::vec2 across = glm::vec2(local) / reach;
    if (world.orthographic || local.z > kNearlyZero) {
        const glm::vec2 ndc = world.orthographic ? across : across / local.z;
        // A point nearer than the near plane still gets its direction, but does not count as on
        // the screen.
        const bool inFront = world.orthographic || local.z >= world.nearClip;
        const bool within = std::abs(ndc.x) <= 1.0f && std::abs(ndc.y) <= 1.0f;
        return {inFront && within, ndc * half_};
    }
    // Behind the eye the side it lies on is the side to turn to; right behind, turn down.
    if (glm::length(across) < kNearlyZero) return {false, {0.0f, -half_.y}};
    // Not divided by z, since a negative z would swap left and right: -2 across at z -4 would
    // become +0.5. Only the direction of this point has meaning, not its length.
    return {false, across * half_};
}

glm::vec2 HudView::toView(glm::vec3 world) const {
    return glm::vec2(hud_->object().inverseTransformPoint(world));
}

glm::vec3 HudView::toWorld(glm::vec2 at, float depth) const {
    return hud_->object().transformPoint({at, depth});
}

// Joins the boxes of the sprite, collider and label that are present and enabled. Sizes come from
// the scale alone; the object's rotation is not counted.
HudRect HudView::cover(const SceneObject& o) const {
    const glm::vec2 centre = toView(o.position());
    const glm::vec2 scale = glm::vec2(o.lossyScale());
    std::optional<HudRect> r;
    if (const auto* sprite = o.get<SpriteRenderer>(); sprite && sprite->enabled())
        add(r, HudRect::around(centre, sprite->size * scale));
    if (const auto* box = o.get<BoxCollider>(); box && box->enabled())
        add(r,
            HudRect::around(centre + glm::vec2(box->center) * scale, glm::vec2(box->size) * scale));
    if (const auto* label = o.get<TextLabel3D>();
        label && label->enabled() && !label->text.empty()) {
        // Takes each character as characterSize wide and each line as characterSize high: 8
        // characters at 0.3 and scale 1 come to 2.4 by 0.3.
        const glm::vec2 size = textExtent(label->text) * label->characterSize * scale;
        // A fraction of 0 puts the low corner at the object's position, 0.5 the middle.
        const glm::vec2 lo = centre - anchorFraction(label->anchorPoint()) * size;
        add(r, {lo, lo + size});
    }
    // With nothing to measure, the object covers just its own point.
    return r.value_or(HudRect{centre, centre});
}

}  // namespace sw::game
