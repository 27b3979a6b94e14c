/*
 * Supplies the empty death reaction that derived handlers override.
 */
#include "game/flight/FlightOnDead.h"

namespace sw::game {

void FlightOnDead::OnDead(SceneObject*) {}

}  // namespace sw::game
