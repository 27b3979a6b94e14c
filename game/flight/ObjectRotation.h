#pragma once
// A steady spin about the object's own axes, speed degrees a second about each axis
// switched on, x first, then y, then z.

#include "engine/runtime/behaviour.h"

namespace sw::game {

class ObjectRotation : public Behaviour {
  public:
    float speed = 0.0f;
    bool x = false, y = false, z = false;

    void onFrame() override;

    static void describe(Fields<ObjectRotation>& f);
};

}  // namespace sw::game
