/*
 * Tests the press flag first, so the ray through the cameras is cast only on a frame with a press.
 */
#include "game/flight/pointer_down.h"

#include "engine/interaction/button.h"
#include "engine/runtime/engine.h"

namespace sw::game {

bool pointerWentDownOn(const SceneObject& object) {
    Scene& scene = object.scene();
    const PointerState& pointer = scene.engine().input().pointer;
    return pointer.pressed &&
           ButtonTarget(&object).matches(hitThroughCameras(scene, pointer.position));
}

}  // namespace sw::game
