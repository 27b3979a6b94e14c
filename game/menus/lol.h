#pragma once
// Hides its object three seconds (of game time) after each time the object is shown.
// Hiding it earlier cancels the wait, so the next showing gets a fresh three seconds.

#include "engine/runtime/behaviour.h"

namespace sw::game {

class lol : public Behaviour {
  public:
    void onEnable() override;
    Routine wait();
};

}  // namespace sw::game
