#pragma once
// Flies an enemy aircraft through its flight model's autopilot: patrols a circle around
// its battle position, chases the player once near and fires when the player is in a
// narrow cone ahead. With attackFromBehind it works round to the player's tail first (from
// in front, or closer than 100 behind, it heads for a point 300 behind the player), fires
// only from the rear half and eases off its boost there, so it closes slowly. It keeps
// clear of the ground: it climbs away while it is lower than minAltitude over the ground,
// or would be lower than half that within a second. Tuned to be beatable: it does not lead
// its aim and fires only at its launcher's rate.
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
    bool attackFromBehind = false;
    float minAltitude = 40.0f;      // above the ground below
    Ref<BattlePoint> battleCenter;  // the scene's first when none is set

    void onStart() override;
    void onFrame() override;

    static void describe(Fields<AIPilot>& f);

  private:
    // The goal, or a climb away from the ground when it comes too close.
    glm::vec3 clearOfTheGround(glm::vec3 goal) const;
    glm::vec3 chase(const SceneObject& target, float distance, bool behind) const;
    bool mayFireAt(const SceneObject& target, float distance, bool behind) const;

    AutopilotControls* controls_ = nullptr;
    glm::vec3 battlePosition_{0.0f};
    float patrolAngle_ = 0.0f;
};

}  // namespace sw::kit
