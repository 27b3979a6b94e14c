#pragma once
// Marks a computer-flown aircraft in a scene; it has no fields and does nothing.

#include "engine/runtime/behaviour.h"

namespace sw::game {

class Plane_AI : public Behaviour {};

}  // namespace sw::game
