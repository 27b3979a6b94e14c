#pragma once
// A tap toggle for a backdrop: the pointer going down on this object's collider hides BG,
// the next one shows it again.

#include "engine/core/ref.h"
#include "engine/runtime/behaviour.h"

namespace sw::game {

class VisibleBG : public Behaviour {
  public:
    bool myCheck = true;  // BG shown
    ObjectRef BG;

    void onFrame() override;

    static void describe(Fields<VisibleBG>& f);
};

}  // namespace sw::game
