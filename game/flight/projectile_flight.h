#pragma once
// What bullets and missiles share: each frame they look for the target, arm their
// collider once free and within 20 units of it, home on it while the aiming line holds a
// target, and fly 10 units along their nose (per frame, not per second).

#include "engine/runtime/behaviour.h"

namespace sw::game {

// Returns the distance to the target (or a negative value when there is none).
double flyProjectile(Behaviour& projectile, bool moves);

}  // namespace sw::game
