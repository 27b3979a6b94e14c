#pragma once
// The object the host grants coins through: its AddCoinMethod message adds 500 to the
// balance (the coin screens show the balance afresh every frame, so a grant shows at
// once). AddCoin and AddCoin2 are the coin offers for a control of the scene to bind.

#include "engine/runtime/behaviour.h"

namespace sw::game {

class addQian : public Behaviour {
  public:
    static constexpr int kGrant = 500;

    void AddCoin();
    void AddCoin2();
    void AddCoinMethod();

    static void describe(Fields<addQian>& f);
};

}  // namespace sw::game
