#include "game/flight/GroundSnap.h"

#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "game/state/names.h"

namespace sw::game {

namespace {
constexpr float kAbove = 10000.0f;  // higher than any ground
constexpr int kMostThingsInTheWay = 16;

bool isGround(const RaycastHit& hit) {
    const SceneObject* o = hit.object.get();
    return o && (dynamic_cast<const HeightFieldCollider*>(hit.collider.get()) ||
                 o->tag() == tags::kAirport);
}
}  // namespace

void GroundSnap::onStart() {
    glm::vec3 at = object().position();
    glm::vec3 from{at.x, kAbove, at.z};
    float range = 2.0f * kAbove;
    for (int pass = 0; pass < kMostThingsInTheWay && range > 0.0f; ++pass) {
        const auto hit = raycast(scene(), from, {0.0f, -1.0f, 0.0f}, range);
        if (!hit) return;  // no ground here: the object stays where it was put
        if (isGround(*hit)) {
            at.y = hit->point.y + height;
            object().setPosition(at);
            scene().system<PhysicsWorld>().resetSweep(object());
            return;
        }
        // Just past what stood in the way (another target, a tree, this object itself).
        constexpr float kPast = 0.01f;
        from = hit->point + glm::vec3(0.0f, -kPast, 0.0f);
        range -= hit->distance + kPast;
    }
}

void GroundSnap::describe(Fields<GroundSnap>& f) {
    f.add("height", &GroundSnap::height);
}

}  // namespace sw::game
