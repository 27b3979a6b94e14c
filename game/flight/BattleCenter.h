#pragma once
// The point of a level around which the enemy fighters fight. They follow it wherever it
// is moved; while FixedFloor holds, none of them dives below its height.

#include "kit/battle_point.h"

namespace sw::game {

class BattleCenter : public kit::BattlePoint {
  public:
    bool FixedFloor = true;

    bool holdsFloor() const override { return FixedFloor; }

    static void describe(Fields<BattleCenter>& f);
};

}  // namespace sw::game
