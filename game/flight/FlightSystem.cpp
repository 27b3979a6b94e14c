/*
 * Steers an aircraft by keeping a wanted rotation, mainRot, and letting the body follow it. Pilot
 * input arrives through AxisControl, TurnControl and SpeedUp, which only change the stored roll,
 * pitch, yaw and MoveSpeed; the physics step then turns these into rotation and velocity. With
 * AutoPilot on, the wanted rotation comes from PositionTarget instead. Throttle and take-off state
 * pass through the prefs.
 */
#include "game/flight/FlightSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/math/math.h"
#include "engine/physics/rigid_body.h"
#include "engine/runtime/engine.h"
#include "game/flight/DamageManager.h"
#include "game/flight/PlayerManager.h"
#include "game/flight/WorldEdge.h"
#include "game/state/keys.h"

namespace sw::game {

namespace {
constexpr float kRunwayLength = 200.0f;  // past the airport, the take-off run is over
}

void FlightSystem::onStart() {
    // The take-off gate and the throttle lever are the player's; a computer-flown
    // aircraft keeps its own speed.
    player_ = object().get<PlayerManager>() != nullptr;
    if (player_) prefs().setInt(keys::kOnrunway, 1);
    DamageManage = object().get<DamageManager>();
    WeaponControl = object().get<kit::WeaponSystem>();
    // Starts from the attitude the aircraft was placed in; otherwise the first steps would turn it
    // towards no rotation at all.
    mainRot = object().rotation();
    if (RigidBody* body = object().get<RigidBody>()) body->mass = Mess;
}

void FlightSystem::onPhysicsStep() {
    prefs().setInt(keys::kTimee, static_cast<int>(std::trunc(time().sinceSceneLoad())));
    RigidBody* body = object().get<RigidBody>();
    if (!body) return;
    const float step = time().frameTime();
    if (player_) {
        // Overwrites Speed on each step, so a value set on the player's aircraft has no lasting
        // effect.
        Speed = prefs().getFloat(keys::kThrottle);
        // Measured along the world's z axis only: with the airport at z 50, the run ends once the
        // aircraft is beyond 250. Turning back does not set the flag to 1 again.
        if (const SceneObject* airport = airport_.get(scene()))
            if (object().position().z > airport->position().z + kRunwayLength)
                prefs().setInt(keys::kOnrunway, 0);
    }

    // With AutoPilot on and no target to follow, neither branch below changes this, and the
    // aircraft flies on along its nose.
    glm::quat rotation = body->rotation();
    if (!AutoPilot) {
        // Post-multiplied, so the increments act in the aircraft's own axes.
        mainRot = mainRot * eulerToRotation({pitch, yaw, -roll});
        if (SimpleControl) {
            glm::vec3 e = rotationToEuler(mainRot);
            // Pinned at one degree, not zero.
            if (FixedX) e.x = 1.0f;
            if (FixedY) e.y = 1.0f;
            if (FixedZ) e.z = 1.0f;
            mainRot = blendRotation(mainRot, eulerToRotation(e), 2.0f * step);
        }
        // Must come after the stick's increments and before the body turns, so that the pull home
        // acts in this same step.
        turnBackAtTheEdge(step);
        rotation = blendRotation(rotation, mainRot, step * RotationSpeed);
        body->setRotation(rotation);
    } else if (FollowTarget) {
        // The followed point glides towards PositionTarget, so a sudden change of target does not
        // jerk the nose round.
        positionTarget_ = blend(positionTarget_, PositionTarget, step * DampingTarget);
        glm::vec3 local = object().inverseTransformPoint(positionTarget_);
        // Only the direction is wanted; the length test avoids dividing by zero when the aircraft
        // is on the point itself.
        const float length = glm::length(local);
        const glm::vec3 r = length > 0.0f ? local / length : glm::vec3(0.0f);
        mainRot = rotationFacing(positionTarget_ - object().position());
        rotation = blendRotation(rotation, mainRot, step * RotationSpeed * 0.01f);
        // Banks the aircraft into the turn.
        rotation = rotation * eulerToRotation({-2.0f * r.y, 0.0f, -10.0f * r.x});
        body->setRotation(rotation);
    }

    // MoveSpeed is added on top of Speed and drifts back to it below. With Speed 50 and MoveSpeed
    // boosted to 60 the aircraft does 110, then eases down to 100.
    const glm::vec3 targetVelocity = forwardOf(rotation) * (Speed + MoveSpeed);
    body->setVelocity(DirectVelocity
                          ? targetVelocity
                          : blend(body->velocity(), targetVelocity, step * DampingVelocity));
    // Only yaw fades by itself. Roll and pitch change in AxisControl alone, so the pilot's code
    // has to go on calling it with a centred stick for them to die away.
    yaw = blend(yaw, 0.0f, step);
    MoveSpeed = blend(MoveSpeed, Speed, step);
}

void FlightSystem::turnBackAtTheEdge(float step) {
    // Looked for once in flight, when the whole level is in the scene.
    if (!edgeLooked_) edge_ = scene().findOfType<WorldEdge>(), edgeLooked_ = true;
    const WorldEdge* edge = edge_.get();
    // A level without an edge does not limit the flight.
    if (!edge) return;
    const bool outside = edge->outside(object().position());
    // The warning is switched only on crossing the edge, not on each step.
    if (outside != pastEdge_) {
        pastEdge_ = outside;
        if (SceneObject* warning = edge->warning.get()) warning->setActive(outside);
    }
    // The stick's increments still add up in mainRot; this pull outweighs them.
    if (outside)
        mainRot = blendRotation(mainRot, rotationFacing(edge->homeward(object().position())),
                                std::min(1.0f, step * edge->turnRate));
}

void FlightSystem::AxisControl(glm::vec2 axis, glm::vec2 response) {
    if (SimpleControl) LimitAxisControl.y = LimitAxisControl.x;  // stays widened
    const float dt = time().frameTime();
    // The axis is clamped before the response scales it: an axis of 3 with limit 2, SpeedRoll 3
    // and response 0.5 aims for a roll of 3. The blend eases towards that over time instead of
    // jumping.
    roll = blend(
        roll, std::clamp(axis.x, -LimitAxisControl.x, LimitAxisControl.x) * SpeedRoll * response.x,
        dt);
    pitch = blend(
        pitch,
        std::clamp(axis.y, -LimitAxisControl.y, LimitAxisControl.y) * SpeedPitch * response.y, dt);
}

void FlightSystem::TurnControl(float turn) {
    // Adds up over the frames while the physics step pulls yaw back to zero, so a held turn
    // settles at a steady rate.
    yaw += time().frameTime() * turn * SpeedYaw;
}

void FlightSystem::SpeedUp(float delta) {
    if (!(delta >= 0.0f)) return;  // negative or not a number
    // A delta of 0.5 in a 0.02 second frame closes a tenth of the gap to SpeedMax. The boost lasts
    // only while calls keep coming, as the physics step draws MoveSpeed back to Speed.
    MoveSpeed = blend(MoveSpeed, SpeedMax, delta * 10.0f * time().frameTime());
}

void FlightSystem::SpeedUp() {
    // The same as a delta of 1.
    MoveSpeed = blend(MoveSpeed, SpeedMax, 10.0f * time().frameTime());
}

void FlightSystem::describe(Fields<FlightSystem>& f) {
    // DamageManage and WeaponControl need no entry, as onStart fills them from the object.
    f.add("Speed", &FlightSystem::Speed)
        .add("SpeedMax", &FlightSystem::SpeedMax)
        .add("RotationSpeed", &FlightSystem::RotationSpeed)
        .add("SpeedPitch", &FlightSystem::SpeedPitch)
        .add("SpeedRoll", &FlightSystem::SpeedRoll)
        .add("SpeedYaw", &FlightSystem::SpeedYaw)
        .add("DampingTarget", &FlightSystem::DampingTarget)
        .add("AutoPilot", &FlightSystem::AutoPilot)
        .add("SimpleControl", &FlightSystem::SimpleControl)
        .add("FollowTarget", &FlightSystem::FollowTarget)
        .add("PositionTarget", &FlightSystem::PositionTarget)
        .add("roll", &FlightSystem::roll)
        .add("pitch", &FlightSystem::pitch)
        .add("yaw", &FlightSystem::yaw)
        .add("LimitAxisControl", &FlightSystem::LimitAxisControl)
        .add("FixedX", &FlightSystem::FixedX)
        .add("FixedY", &FlightSystem::FixedY)
        .add("FixedZ", &FlightSystem::FixedZ)
        .add("Mess", &FlightSystem::Mess)
        .add("DirectVelocity", &FlightSystem::DirectVelocity)
        .add("DampingVelocity", &FlightSystem::DampingVelocity);
}

}  // namespace sw::game
