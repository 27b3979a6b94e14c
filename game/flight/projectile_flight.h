#pragma once
// What bullets and missiles share: each frame they look for the target, arm their
// collider once free and within 20 units of it, home on it while the aiming line holds a
// target, and fly along their nose at 600 units a second (10 units a frame at 60 frames a
// second), so they fly the same at any frame rate.

#include "engine/core/ref.h"
#include "engine/runtime/behaviour.h"
#include "game/named_object.h"
#include "game/state/names.h"

namespace sw::game {

class playerCarHorn;

// A projectile's own finders: the aiming line, found once, and the scene's first target
// (tags::kTarget) for a scene without an aiming line or before it found anything, so a
// flight does not search the scene every frame.
struct ProjectileSight {
    Ref<playerCarHorn> aimingLine;
    bool lookedForLine = false;
    TaggedObject firstTarget{tags::kTarget};
};

inline constexpr float kProjectileSpeed = 600.0f;  // units a second

// Returns the distance to the target (or a negative value when there is none).
double flyProjectile(Behaviour& projectile, ProjectileSight& sight, bool moves);

}  // namespace sw::game
