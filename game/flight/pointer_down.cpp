#include "game/flight/pointer_down.h"

#include <vector>

#include "engine/camera/camera.h"
#include "engine/camera/camera_list.h"
#include "engine/runtime/engine.h"
#include "engine/physics/physics_world.h"

namespace sw::game {

bool pointerWentDownOn(const SceneObject& object) {
    Scene& scene = object.scene();
    const PointerState& pointer = scene.engine().input().pointer;
    if (!pointer.pressed) return false;
    const CameraList* list = scene.findSystem<CameraList>();
    if (!list) return false;
    std::vector<Camera*> cameras;
    list->byDepth(cameras);
    const glm::vec2 screen = scene.engine().screenSize();
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        const Camera& camera = **it;
        const glm::vec4 rect = camera.pixelRect(screen);
        const glm::vec2 p = pointer.position;
        if (p.x < rect.x || p.y < rect.y || p.x > rect.x + rect.z || p.y > rect.y + rect.w)
            continue;
        const Ray ray = camera.screenPointToRay(p, screen);
        const auto hit =
            raycast(scene, ray.origin, ray.direction, PhysicsWorld::kUnlimited, camera.layerMask());
        if (hit) return hit->object.get() == &object;
    }
    return false;
}

}  // namespace sw::game
