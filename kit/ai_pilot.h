#pragma once
// Flies an enemy aircraft through its flight model's autopilot: patrols a circle around
// its battle position, chases the player once near, fires when the player is in a narrow
// cone ahead, and pulls up when the ground comes close. Tuned to be beatable: it leads its
// aim little and fires only at its launcher's rate.
//
// The battle position is where the aircraft started, unless the scene has a battle point
// (kit/battle_point.h): then it follows that point every frame and, while the point holds
// the floor, never aims lower than it.

#include <glm/vec3.hpp>
#include <string>

#include "engine/core/ref.h"
#include "engine/runtime/behaviour.h"
#include "kit/battle_point.h"

namespace sw::kit {

class AutopilotControls;

class AIPilot : public Behaviour {
  public:
    std::string targetTag = "Player";
    float patrolRadius = 500.0f;
    float patrolHeight = 150.0f;  // above the battle position
    float engageRange = 900.0f;   // chases inside this distance
    float fireRange = 600.0f;
    float fireConeDegrees = 6.0f;
    float minAltitude = 40.0f;      // above the ground below
    Ref<BattlePoint> battleCenter;  // the scene's first when none is set

    void onStart() override;
    void onFrame() override;

    static void describe(Fields<AIPilot>& f);

  private:
    AutopilotControls* controls_ = nullptr;
    glm::vec3 battlePosition_{0.0f};
    float patrolAngle_ = 0.0f;
};

}  // namespace sw::kit
