#pragma once
// The HUD's messages over the flight: the praise a destroyed target shows ("干得好！")
// goes again after a few seconds, and comes back, for as long again, at each later kill;
// when the player's aircraft is destroyed the crash message shows, for the seconds
// before the results open, and the praise goes. A level with the old combat overlay
// leaves the crash to the overlay's own game-over screen, which would sit on top of it.

#include "engine/core/ref.h"
#include "engine/runtime/behaviour.h"

namespace sw::game {

class GameUI;

class FlightMessages : public Behaviour {
  public:
    ObjectRef praise;
    float praiseSeconds = 2.5f;
    ObjectRef crashMessage;

    void onStart() override;
    void onFrame() override;

    static void describe(Fields<FlightMessages>& f);

  private:
    Ref<GameUI> overlay_;
    int targetsLeft_ = 0;
    double praiseUntil_ = 0.0;
};

}  // namespace sw::game
