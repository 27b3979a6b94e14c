#pragma once
// Stands its object on the ground as the level starts: straight down from high above its
// x and z, the first ground met (the terrain's height field or the airfield's runway,
// whatever else stands in between) is where its origin goes, `height` above it. Level
// authors place targets and scenery by x and z; the hills decide the rest.

#include "engine/runtime/behaviour.h"

namespace sw::game {

class GroundSnap : public Behaviour {
  public:
    float height = 0.0f;  // of the object's origin above the ground

    void onStart() override;

    static void describe(Fields<GroundSnap>& f);
};

}  // namespace sw::game
