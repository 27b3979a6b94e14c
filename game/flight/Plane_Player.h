#pragma once
// Marks the player's aircraft in a scene; it has no fields and does nothing (the marker
// the game's rules look for is PlayerManager).

#include "engine/runtime/behaviour.h"

namespace sw::game {

class Plane_Player : public Behaviour {};

}  // namespace sw::game
