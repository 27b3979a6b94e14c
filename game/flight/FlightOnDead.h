#pragma once
// The base of the death handlers: a damage manager calls OnDead on its object's handler
// just before the object dies. The base does nothing.

#include "engine/runtime/behaviour.h"

namespace sw::game {

class FlightOnDead : public Behaviour {
  public:
    virtual void OnDead(SceneObject* killer);
};

}  // namespace sw::game
