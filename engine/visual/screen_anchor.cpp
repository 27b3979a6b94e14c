/*
 * Turns a named point of the view into a local position and writes it to the object. Enabling
 * places it at once; after that each frame compares the screen size with the one last placed for
 * and places again on a difference. A change to the fields alone therefore shows only at the next
 * resize or call of place().
 */
#include "engine/visual/screen_anchor.h"

#include "engine/camera/camera.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/runtime/engine.h"

namespace sw {

namespace {
// How much taller than its own size the nearest camera above the object draws its view.
float viewWidening(const SceneObject& o, float aspect) {
    // The search starts at the parent, so a camera on the object itself does not count.
    for (const SceneObject* up = o.parent(); up; up = up->parent())
        if (const auto* camera = up->get<Camera>()) return camera->widening(aspect);
    return 1.0f;
}
}  // namespace

glm::vec3 ScreenAnchor::placed(glm::vec3 local, float aspect, float widening) const {
    // With aspect 2, halfHeight 6 and widening 1, half is (12, 6); lowerLeft gives (-12, -6), and
    // an offset of (1, 1) makes it (-11, -5).
    const glm::vec2 half = glm::vec2(aspect, 1.0f) * halfHeight * widening;
    // anchorFraction runs 0 to 1 from the left and from the bottom: -half to +half here.
    const glm::vec2 point = (anchorFraction(anchorPoint()) * 2.0f - 1.0f) * half + offset;
    if (horizontal) local.x = point.x;
    if (vertical) local.y = point.y;
    return local;
}

void ScreenAnchor::place() {
    const glm::vec2 screen = scene().hasEngine() ? engine().screenSize() : InputFrame{}.screenSize;
    // Guards the division below; placedFor_ stays as it was, so onFrame places the object once a
    // usable size comes.
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    placedFor_ = screen;
    const float aspect = screen.x / screen.y;
    object().setLocalPosition(
        placed(object().localPosition(), aspect, viewWidening(object(), aspect)));
}

void ScreenAnchor::onEnable() {
    place();
}

void ScreenAnchor::onFrame() {
    const glm::vec2 screen = scene().hasEngine() ? engine().screenSize() : InputFrame{}.screenSize;
    if (screen != placedFor_) place();
}

void ScreenAnchor::describe(Fields<ScreenAnchor>& f) {
    f.add("anchor", &ScreenAnchor::anchor)
        .add("offset", &ScreenAnchor::offset)
        .add("halfHeight", &ScreenAnchor::halfHeight)
        .add("horizontal", &ScreenAnchor::horizontal)
        .add("vertical", &ScreenAnchor::vertical);
}

}  // namespace sw
