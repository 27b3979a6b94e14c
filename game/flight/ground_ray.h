#pragma once
// A ray cast that looks past what does not count: the first hit along the ray that
// `counts` accepts, however many others stand in front of it. The ground snap looks for
// the terrain and the runway; the built-in pilot for anything it could fly into.

#include <functional>
#include <optional>

#include "engine/physics/raycast_hit.h"

namespace sw {
class Scene;
}

namespace sw::game {

std::optional<RaycastHit> firstHitThat(Scene& scene, glm::vec3 from, glm::vec3 direction,
                                       float range,
                                       const std::function<bool(const RaycastHit&)>& counts);

// The level's ground: the terrain's height field or the airfield's runway.
bool isGround(const RaycastHit& hit);
// What an aircraft crashes into: the ground and everything tagged as the world's.
bool isObstacle(const RaycastHit& hit);

}  // namespace sw::game
