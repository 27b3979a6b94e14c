/*
 * Solves for the flight time at which a round and a steadily moving target are at the same place,
 * then returns the target's place at that time.
 */
#include "game/aids/lead_point.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace sw::game {

glm::vec3 leadPoint(glm::vec3 shooter, glm::vec3 target, glm::vec3 targetVelocity,
                    float roundSpeed) {
    // |offset + velocity·t| = speed·t, a quadratic in the flight time t.
    const glm::vec3 offset = target - shooter;
    const float a = glm::dot(targetVelocity, targetVelocity) - roundSpeed * roundSpeed;
    const float b = 2.0f * glm::dot(offset, targetVelocity);
    const float c = glm::dot(offset, offset);
    float t = -1.0f;
    // Round and target are equally fast, so the equation is linear: it has a positive solution
    // only when the target is closing.
    if (std::abs(a) < 1e-6f) {
        if (b < 0.0f) t = -c / b;
    } else {
        const float d = b * b - 4.0f * a * c;
        if (d >= 0.0f) {
            const float root = std::sqrt(d);
            const float t1 = (-b - root) / (2.0f * a);
            const float t2 = (-b + root) / (2.0f * a);
            const float first = std::min(t1, t2);
            t = first > 0.0f ? first : std::max(t1, t2);
        }
    }
    // Also catches the starting -1, left when no solution was found.
    if (!(t > 0.0f)) return target;
    return target + targetVelocity * t;
}

}  // namespace sw::game
