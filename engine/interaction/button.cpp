#include "engine/interaction/button.h"

#include "engine/camera/camera.h"
#include "engine/runtime/engine.h"
#include "engine/physics/physics_world.h"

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
    const Ray ray = camera.screenPointToRay(screenPoint);
    return camera.scene().system<PhysicsWorld>().raycast(ray.origin, ray.direction);
}

std::optional<RaycastHit> pointerHit(const Camera& camera) {
    return hitThrough(camera, camera.engine().input().pointer.position);
}

std::optional<RaycastHit> touchHit(const Camera& camera, const Touch& touch) { return hitThrough(camera, touch.position); }

bool pointerReleasedOn(const Camera& camera, const ButtonTarget& target) {
    return camera.engine().input().pointer.released && target.matches(pointerHit(camera));
}

bool pointerPressedOn(const Camera& camera, const ButtonTarget& target) {
    return camera.engine().input().pointer.pressed && target.matches(pointerHit(camera));
}

}  // namespace sw
