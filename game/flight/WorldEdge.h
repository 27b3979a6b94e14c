#pragma once
// The edge of a level's world: a square around its centre, seen from above. An aircraft
// flown past it is turned back: the flight model levels it off and swings its nose round
// to the centre, over the pilot's stick, until it is back inside; while it is outside,
// the warning object (if any) shows. The square sits well inside the terrain, so the
// turn never takes an aircraft past the ground's edge into the fog.

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace sw::game {

class WorldEdge : public Component {
  public:
    glm::vec3 centre{0.0f};  // x and z count; the edge has no height
    float size = 0.0f;       // the square's edge length; 0 or less: no edge
    float turnRate = 1.5f;   // how fast the nose swings round, in blends a second
    ObjectRef warning;

    bool outside(glm::vec3 point) const;
    // Level, from the point towards the centre.
    glm::vec3 homeward(glm::vec3 point) const;

    static void describe(Fields<WorldEdge>& f);
};

}  // namespace sw::game
