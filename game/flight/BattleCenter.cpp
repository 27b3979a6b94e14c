/*
 * Registers the fixed-floor switch as a named field.
 */
#include "game/flight/BattleCenter.h"

namespace sw::game {

void BattleCenter::describe(Fields<BattleCenter>& f) {
    f.add("FixedFloor", &BattleCenter::FixedFloor);
}

}  // namespace sw::game
