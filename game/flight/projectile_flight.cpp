/*
 * Advances a projectile by one frame: pick a target, measure the distance, arm the collider, then
 * turn and move. The caller keeps the ProjectileSight between frames, since it caches the lookups,
 * and decides through `moves` whether the projectile travels at all.
 */
#include "game/flight/projectile_flight.h"

#include <glm/geometric.hpp>

#include "engine/math/math.h"
#include "engine/physics/colliders.h"
#include "engine/runtime/engine.h"
#include "game/flight/playerCarHorn.h"
#include "game/state/keys.h"

namespace sw::game {

namespace {
constexpr double kArmingDistance = 20.0;

// The target the aiming line holds; the scene's first one when there is no line.
SceneObject* targetOf(Behaviour& projectile, ProjectileSight& sight) {
    // The flag records that the search was made, not that it succeeded, so a scene without an
    // aiming line is searched only once.
    if (!sight.lookedForLine) {
        sight.aimingLine = projectile.scene().findOfType<playerCarHorn>();
        sight.lookedForLine = true;
    }
    if (playerCarHorn* line = sight.aimingLine.get())
        if (SceneObject* held = line->target.get()) return held;
    return sight.firstTarget.get(projectile.scene());
}
}  // namespace

double flyProjectile(Behaviour& projectile, ProjectileSight& sight, bool moves) {
    SceneObject& self = projectile.object();
    SceneObject* target = targetOf(projectile, sight);
    double distance = -1.0;
    if (target) {
        distance = glm::distance(self.position(), target->position());
        if (!self.parent() && distance < kArmingDistance)
            if (auto* collider = self.get<Collider>()) collider->setEnabled(true);
    }
    if (!moves) return distance;
    // When the flag is not 1 the last heading stays and the projectile flies straight on.
    if (target && projectile.prefs().getInt(keys::kTargetInLine) == 1)
        self.setRotation(rotationFacing(target->position() - self.position()));
    // Comes after the turn, so forward() is already the new heading.
    self.setPosition(self.position() +
                     self.forward() * (kProjectileSpeed * projectile.time().frameTime()));
    return distance;
}

}  // namespace sw::game
