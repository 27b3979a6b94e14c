#pragma once
// On a target: shows its explosion effect when a bullet or a missile strikes it. Whether
// the target goes is up to its damage manager.

#include "engine/core/ref.h"
#include "engine/runtime/behaviour.h"

namespace sw::game {

class whatifdestroyed : public Behaviour {
  public:
    ObjectRef explosion;

    void onStart() override;
    void onContact(const Contact& contact) override;

    static void describe(Fields<whatifdestroyed>& f);
};

}  // namespace sw::game
