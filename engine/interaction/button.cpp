/*
 * Turns a screen point into a ray, the ray into the first collider hit, and tests that hit against
 * a button. The single-camera calls all end in hitAlong, which passes the raycast no layer mask.
 * hitThroughCameras casts once per camera instead, with that camera's own mask.
 */
#include "engine/interaction/button.h"

#include <vector>

#include "engine/camera/camera.h"
#include "engine/camera/camera_list.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/engine.h"

namespace sw {

bool ButtonTarget::matches(const RaycastHit& hit) const {
    const SceneObject* o = hit.object.get();
    if (!o) return false;
    switch (by_) {
        case By::Object:
            return object_ && hit.object == object_;
        case By::Name:
            return o->name() == text_;
        case By::Tag:
            return o->tag() == text_;
    }
    return false;
}

std::optional<RaycastHit> hitThrough(const Camera& camera, glm::vec2 screenPoint) {
    return hitAlong(camera, camera.screenPointToRay(screenPoint));
}

std::optional<RaycastHit> hitAlong(const Camera& camera, const Ray& ray) {
    return camera.scene().system<PhysicsWorld>().raycast(ray.origin, ray.direction);
}

std::optional<RaycastHit> pointerHit(const Camera& camera) {
    return hitThrough(camera, camera.engine().input().pointer.position);
}

std::optional<RaycastHit> hitThroughCameras(Scene& scene, glm::vec2 screenPoint) {
    const CameraList* list = scene.findSystem<CameraList>();
    if (!list) return std::nullopt;
    std::vector<Camera*> cameras;
    list->byDepth(cameras);
    const glm::vec2 screen = scene.engine().screenSize();
    // Walked backwards because the highest depth stands last in the list.
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        const Camera& camera = **it;
        const glm::vec4 rect = camera.pixelRect(screen);
        const glm::vec2 p = screenPoint;
        // The rect holds x, y, width and height, edges included: with x 100 and width 200, a point
        // at 300 is tested and one at 301 skips this camera.
        if (p.x < rect.x || p.y < rect.y || p.x > rect.x + rect.z || p.y > rect.y + rect.w)
            continue;
        const Ray ray = camera.screenPointToRay(p, screen);
        // A miss here falls through to the next camera down.
        auto hit =
            raycast(scene, ray.origin, ray.direction, PhysicsWorld::kUnlimited, camera.layerMask());
        if (hit) return hit;
    }
    return std::nullopt;
}

}  // namespace sw
