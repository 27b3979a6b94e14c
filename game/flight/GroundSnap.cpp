#include "game/flight/GroundSnap.h"

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "game/flight/ground_ray.h"

namespace sw::game {

namespace {
constexpr float kAbove = 10000.0f;  // higher than any ground
}  // namespace

void GroundSnap::onStart() {
    glm::vec3 at = object().position();
    const auto ground =
        firstHitThat(scene(), {at.x, kAbove, at.z}, {0.0f, -1.0f, 0.0f}, 2.0f * kAbove, isGround);
    if (!ground) return;  // no ground here: the object stays where it was put
    at.y = ground->point.y + height;
    object().setPosition(at);
    scene().system<PhysicsWorld>().resetSweep(object());
}

void GroundSnap::describe(Fields<GroundSnap>& f) {
    f.add("height", &GroundSnap::height);
}

}  // namespace sw::game
