#pragma once
// A tap toggle for a camera's animation: the pointer going down on this object's collider
// stops the animation of camAnim's object, and the next one plays its default clip again.

#include "engine/core/ref.h"
#include "engine/runtime/behaviour.h"

namespace sw::game {

class StopCAM : public Behaviour {
  public:
    bool myCheck = true;  // the animation runs
    Ref<Component> camAnim;

    void onFrame() override;

    static void describe(Fields<StopCAM>& f);
};

}  // namespace sw::game
