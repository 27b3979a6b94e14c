#pragma once
// The arcade flight model of every aircraft, the player's and the computer's. No lift or
// drag: each physics step turns the body towards a target rotation built from accumulated
// pitch, yaw and roll increments and sets its velocity along the nose. The player's speed
// is the throttle lever's setting (so a steady throttle T settles at 2·T units a second);
// a computer-flown aircraft keeps its own `Speed`. The player's also runs the take-off
// rule — "onrunway" stays 1 until the aircraft is 200 units past the airport. Every
// aircraft publishes the mission's elapsed seconds. A pilot who flies past the level's
// WorldEdge is turned back towards its centre.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/runtime/behaviour.h"
#include "game/named_object.h"
#include "game/state/names.h"
#include "kit/autopilot.h"
#include "kit/weapon_system.h"

namespace sw::game {

class DamageManager;
class WorldEdge;

class FlightSystem : public Behaviour, public kit::AutopilotControls {
  public:
    float Speed = 50.0f;
    float SpeedMax = 60.0f;
    float RotationSpeed = 50.0f;
    float SpeedPitch = 2.0f;
    float SpeedRoll = 3.0f;
    float SpeedYaw = 1.0f;
    float DampingTarget = 10.0f;
    bool AutoPilot = false;
    bool SimpleControl = false;
    bool FollowTarget = false;
    glm::vec3 PositionTarget{0.0f};
    Ref<DamageManager> DamageManage;
    Ref<kit::WeaponSystem> WeaponControl;
    float roll = 0.0f, pitch = 0.0f, yaw = 0.0f;
    glm::vec2 LimitAxisControl{2.0f, 1.0f};
    bool FixedX = false, FixedY = false, FixedZ = false;
    float Mess = 30.0f;
    bool DirectVelocity = true;
    float DampingVelocity = 5.0f;

    void onStart() override;
    void onPhysicsStep() override;

    // `response` scales the roll and pitch rates the held axis asks for (the player's
    // sensitivities), so it counts at full deflection too.
    void AxisControl(glm::vec2 axis, glm::vec2 response = {1.0f, 1.0f});
    void TurnControl(float turn);
    void SpeedUp(float delta);
    void SpeedUp();

    float moveSpeed() const { return MoveSpeed; }

    // --- what the kit's AI pilot drives
    void engageAutopilot() override { AutoPilot = true; }
    void setFollowTarget(bool follow) override { FollowTarget = follow; }
    void setPositionTarget(glm::vec3 point) override { PositionTarget = point; }
    glm::vec3 positionTarget() const override { return PositionTarget; }
    float commandedSpeed() const override { return Speed; }
    kit::WeaponSystem* weapons() const override { return WeaponControl.get(); }
    void boost() override { SpeedUp(); }

    static void describe(Fields<FlightSystem>& f);

  private:
    float MoveSpeed = 10.0f;
    glm::vec3 positionTarget_{0.0f};
    glm::quat mainRot{1.0f, 0.0f, 0.0f, 0.0f};
    TaggedObject airport_{tags::kAirport};
    Ref<WorldEdge> edge_;
    bool edgeLooked_ = false;
    bool pastEdge_ = false;

    void turnBackAtTheEdge(float step);
    bool player_ = false;  // carries the player marker
};

}  // namespace sw::game
