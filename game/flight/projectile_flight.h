#pragma once
// What bullets and missiles share: each frame they look for the target, arm their
// collider once free and within 20 units of it, home on it while the aiming line holds a
// target, and fly 10 units along their nose (per frame, not per second).

#include "engine/runtime/behaviour.h"
#include "game/named_object.h"
#include "game/state/names.h"

namespace sw::game {

// `target` is the projectile's own finder of the first target (tags::kTarget), so a
// flight does not search the scene every frame. Returns the distance to the target (or a
// negative value when there is none).
double flyProjectile(Behaviour& projectile, TaggedObject& target, bool moves);

}  // namespace sw::game
