/*
 * Finds an object by name, picks a camera that shows its layer, and projects the object's centre
 * to pixels. Each step that fails writes its reason to error and returns nothing; on success error
 * is left as it was.
 */
#include "engine/interaction/screen_point.h"

#include <fmt/format.h>

#include "engine/camera/camera.h"
#include "engine/camera/camera_list.h"
#include "engine/physics/colliders.h"
#include "engine/runtime/engine.h"

namespace sw {

std::optional<glm::vec2> screenPointOfObject(Scene& scene, const std::string& name,
                                             std::string& error) {
    const SceneObject* object = scene.find(name);
    if (!object) {
        error = fmt::format("no active object named '{}'", name);
        return std::nullopt;
    }
    const Camera* camera = nullptr;
    // The strict comparison keeps the earlier camera on a tie: of depths 0, 5 and 5, the second is
    // chosen.
    if (const CameraList* list = scene.findSystem<CameraList>())
        for (const Camera* c : list->cameras())
            if (c->seesLayer(object->layer()) && (!camera || c->depth > camera->depth)) camera = c;
    if (!camera) {
        error = fmt::format("no enabled camera shows layer {} of '{}'", object->layer(), name);
        return std::nullopt;
    }
    const Collider* collider = object->get<Collider>();
    if (!collider) collider = object->getInChildren<Collider>();
    const glm::vec3 center = collider ? collider->worldCenter() : object->position();

    const glm::vec2 screen = scene.hasEngine() ? scene.engine().screenSize() : camera->screenSize();
    const glm::vec3 point = camera->worldToScreenPoint(center, screen);
    // Depth is tested before the bounds, since a point behind the camera can still project to x
    // and y that lie on the screen.
    if (point.z <= 0.0f) {
        error = fmt::format("'{}' is behind camera '{}'", name, camera->object().name());
        return std::nullopt;
    }
    // The edges count as on the screen: at width 800, x 800 passes and 801 fails.
    if (point.x < 0.0f || point.y < 0.0f || point.x > screen.x || point.y > screen.y) {
        error = fmt::format("'{}' is off the screen at ({:.0f}, {:.0f}) through camera '{}'", name,
                            point.x, point.y, camera->object().name());
        return std::nullopt;
    }
    return glm::vec2(point);
}

}  // namespace sw
