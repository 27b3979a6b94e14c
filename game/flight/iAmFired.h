#pragma once
// Flies a released missile (see projectile_flight.h); one still on the rack (it has a
// parent) waits. A released missile flies until something removes it.

#include "engine/runtime/behaviour.h"
#include "game/flight/projectile_flight.h"

namespace sw::game {

class iAmFired : public Behaviour {
  public:
    double dist = 0.0;  // to the target, last frame

    void onFrame() override;

  private:
    ProjectileSight sight_;
};

}  // namespace sw::game
