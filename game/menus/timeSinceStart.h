#pragma once
// Publishes the game time (scaled by the time scale) once every per-frame hook of the
// frame has run.

#include "engine/runtime/behaviour.h"

namespace sw::game {

class timeSinceStart : public Behaviour {
  public:
    static float SinceTime;
    void onAfterFrame() override;
};

}  // namespace sw::game
