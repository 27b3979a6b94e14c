#pragma once
// On the HUD camera's object: the left-handed option mirrors the flight HUD. While it is
// on, every control kept to the view by a ScreenAnchor below this object (the lever and
// its track, the weapon and fire buttons, the weapon slots, the pause, camera and gear
// buttons, the altitude readout, the first flight's skip button) keeps to the mirror image
// of its written place, left for right, and a text among them reads from the mirrored
// side; turned off, each goes back to its written place. The controls still answer: their
// colliders go with them, and the player's controller mirrors its touch areas to match
// (PlayerController.h). It follows the option from frame to frame, so the pause menu's
// options panel turns it over the flight.

#include "engine/runtime/behaviour.h"

namespace sw::game {

class HandedHud : public Behaviour {
  public:
    void onStart() override;
    void onFrame() override;

    static void describe(Fields<HandedHud>& f);

  private:
    void follow();
    void mirror();
    bool mirrored_ = false;
};

}  // namespace sw::game
