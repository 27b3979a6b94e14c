/*
 * Records the camera's size and field of view at start, then derives both each frame from those
 * values and the window's present shape. Starting from the recorded values keeps the widening from
 * adding up over frames.
 */
#include "game/menus/MenuCameraFit.h"

#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/camera/camera.h"
#include "engine/core/scene_object.h"

namespace sw::game {

void MenuCameraFit::onStart() {
    if (const Camera* camera = object().get<Camera>()) {
        baseSize = camera->orthographicSize;
        baseFov = camera->fieldOfView;
    }
}

void MenuCameraFit::onFrame() {
    Camera* camera = object().get<Camera>();
    if (!camera) return;
    const float aspect = camera->aspect(camera->screenSize());
    // A 4:3 window gives 1.25, while 16:9 gives about 0.94 and is raised to 1; an aspect of zero
    // also leaves the view as designed.
    const float widen = aspect > 0.0f ? std::max(1.0f, designAspect / aspect) : 1.0f;
    camera->orthographicSize = baseSize * widen;
    // The visible height follows the tangent of half the angle, so the tangent is scaled, not the
    // angle: 60 degrees widened by 1.25 becomes about 71.6.
    camera->fieldOfView =
        glm::degrees(2.0f * std::atan(std::tan(glm::radians(baseFov) * 0.5f) * widen));
}

void MenuCameraFit::describe(Fields<MenuCameraFit>& f) {
    f.add("designAspect", &MenuCameraFit::designAspect);
}

}  // namespace sw::game
