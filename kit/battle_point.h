#pragma once
// Where the kit's AI aircraft fight: a marker the game places in a level. An AI pilot
// without one assigned takes the first of its scene, circles its position as it moves
// and, while the marker holds the floor, never aims below its height.

#include "engine/runtime/behaviour.h"

namespace sw::kit {

class BattlePoint : public Behaviour {
  public:
    virtual bool holdsFloor() const = 0;
};

}  // namespace sw::kit
