#pragma once
// Flies a bullet (see projectile_flight.h) and removes it ten seconds after it was made.

#include "engine/runtime/behaviour.h"
#include "game/flight/projectile_flight.h"

namespace sw::game {

class bullet_go : public Behaviour {
  public:
    static constexpr int kLifetimeSeconds = 10;
    int count = 0;       // whole seconds lived
    double distt = 0.0;  // to the target, last frame

    void onStart() override;
    void onFrame() override;

    static void describe(Fields<bullet_go>& f);

  private:
    ProjectileSight sight_;
};

}  // namespace sw::game
