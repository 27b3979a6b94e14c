#pragma once
// Where a round fired now meets a target moving at a steady velocity: the point the guns
// must be laid on. Rounds fly straight at their own speed from where they are fired.

#include <glm/vec3.hpp>

namespace sw::game {

// The target's place when the round reaches it; the target's place now when no round of
// that speed can catch it.
glm::vec3 leadPoint(glm::vec3 shooter, glm::vec3 target, glm::vec3 targetVelocity,
                    float roundSpeed);

}  // namespace sw::game
