/*
 * Answers two questions about a point, both on x and z alone: whether it lies beyond the square,
 * and which way leads back.
 */
#include "game/flight/WorldEdge.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace sw::game {

// A point right on the edge counts as inside: with size 1000 around the origin, x = 500 is in and
// 501 is out.
bool WorldEdge::outside(glm::vec3 point) const {
    const float half = 0.5f * size;
    return size > 0.0f &&
           (std::abs(point.x - centre.x) > half || std::abs(point.z - centre.z) > half);
}

glm::vec3 WorldEdge::homeward(glm::vec3 point) const {
    const glm::vec3 towards{centre.x - point.x, 0.0f, centre.z - point.z};
    // At the centre itself there is no direction to normalize, so +z stands in and nothing is
    // divided by zero.
    const float length = glm::length(towards);
    return length > 0.0f ? towards / length : glm::vec3(0.0f, 0.0f, 1.0f);
}

void WorldEdge::describe(Fields<WorldEdge>& f) {
    f.add("centre", &WorldEdge::centre)
        .add("size", &WorldEdge::size)
        .add("turnRate", &WorldEdge::turnRate)
        .add("warning", &WorldEdge::warning);
}

}  // namespace sw::game
