/*
 * Joins the pointer's press and release flags for the frame with a raycast through one camera at
 * the pointer's position.
 */
#include "engine/interaction/pointer.h"

#include "engine/camera/camera.h"
#include "engine/runtime/engine.h"

namespace sw {

namespace {
const PointerState& pointerOf(const Camera& camera) {
    return camera.engine().input().pointer;
}
}  // namespace

CameraPointer pointerThrough(const Camera& camera) {
    const PointerState& pointer = pointerOf(camera);
    const Ray ray = camera.screenPointToRay(pointer.position);
    // The ray is cast once and returned with its hit, so both describe the same pointer position.
    return {ray, hitAlong(camera, ray), pointer.pressed, pointer.released};
}

// These two cast only on the frame the button changed.
bool pointerPressedOn(const Camera& camera, const ButtonTarget& button) {
    return pointerOf(camera).pressed && button.matches(pointerHit(camera));
}

bool pointerReleasedOn(const Camera& camera, const ButtonTarget& button) {
    return pointerOf(camera).released && button.matches(pointerHit(camera));
}

}  // namespace sw
