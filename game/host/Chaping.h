#pragma once
// On the results screen: asks the host for its end-of-mission advert as soon as the
// object is made.

#include "engine/runtime/behaviour.h"

namespace sw::game {

class Chaping : public Behaviour {
  public:
    void onCreate() override;
};

}  // namespace sw::game
