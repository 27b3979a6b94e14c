#include "engine/visual/screen_anchor.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/runtime/engine.h"

namespace sw {

glm::vec3 ScreenAnchor::placed(glm::vec3 local, float aspect) const {
    const glm::vec2 half{halfHeight * aspect, halfHeight};
    // anchorFraction runs 0 to 1 from the left and from the bottom: -half to +half here.
    const glm::vec2 point = (anchorFraction(anchorPoint()) * 2.0f - 1.0f) * half + offset;
    if (horizontal) local.x = point.x;
    if (vertical) local.y = point.y;
    return local;
}

void ScreenAnchor::place() {
    const glm::vec2 screen = scene().hasEngine() ? engine().screenSize() : InputFrame{}.screenSize;
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    placedFor_ = screen;
    object().setLocalPosition(placed(object().localPosition(), screen.x / screen.y));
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
