#pragma once
// Marks the player's aircraft (damage pays only when its killer carries one) and adds the
// aircraft's cockpit cameras to the chase camera's cycle.

#include "engine/core/ref.h"
#include "engine/runtime/behaviour.h"
#include "kit/cockpit_indicator.h"

namespace sw::game {

class PlayerController;

class PlayerManager : public Behaviour {
  public:
    Ref<PlayerController> PlayerControl;
    Ref<kit::CockpitIndicator> Indicate;

    void onCreate() override;
    void onStart() override;
};

}  // namespace sw::game
