#pragma once
// The death handler of a target: pays the player who destroyed it. Enemy aircraft (tag
// "Fighter") count for the score but pay no coins.

#include "game/flight/FlightOnDead.h"

namespace sw::game {

class EnemyDead : public FlightOnDead {
  public:
    static constexpr int kCoinsPerTarget = 250;
    int ScoreAdd = 250;  // score step for the game manager

    void onStart() override;
    void OnDead(SceneObject* killer) override;

    static void describe(Fields<EnemyDead>& f);
};

}  // namespace sw::game
