#include "game/flight/projectile_flight.h"

#include <glm/geometric.hpp>

#include "engine/math/math.h"
#include "engine/physics/colliders.h"
#include "engine/runtime/engine.h"
#include "game/state/keys.h"

namespace sw::game {

namespace {
constexpr double kArmingDistance = 20.0;
constexpr float kStepPerFrame = 10.0f;
}  // namespace

double flyProjectile(Behaviour& projectile, TaggedObject& found, bool moves) {
    SceneObject& self = projectile.object();
    SceneObject* target = found.get(projectile.scene());
    double distance = -1.0;
    if (target) {
        distance = glm::distance(self.position(), target->position());
        if (!self.parent() && distance < kArmingDistance)
            if (auto* collider = self.get<Collider>()) collider->setEnabled(true);
    }
    if (!moves) return distance;
    if (target && projectile.prefs().getInt(keys::kTargetInLine) == 1)
        self.setRotation(rotationFacing(target->position() - self.position()));
    self.setPosition(self.position() + self.forward() * kStepPerFrame);
    return distance;
}

}  // namespace sw::game
