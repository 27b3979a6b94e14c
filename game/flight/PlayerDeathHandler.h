#pragma once
// The death handler of the player's aircraft: tells the game manager the game is over
// (the legacy overlay, where a scene has one, shows its game-over screen), then does what
// every death handler does. It derives from the game's FlightOnDead, so it lives with the
// game's scripts rather than in the kit.

#include "game/flight/FlightOnDead.h"

namespace sw::game {

class PlayerDeathHandler : public FlightOnDead {
  public:
    void OnDead(SceneObject* killer) override;
};

}  // namespace sw::game
