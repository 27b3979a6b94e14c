/*
 * Tracks the player's aircraft with the barrel and fires when the barrel is close to the aim. Each
 * frame goes from the reach test to the lead point, then to a turn limited by the turn rate, and
 * last to the launcher, so the shot is judged on the barrel's new direction.
 */
#include "game/flight/FlakGun.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/math/math.h"
#include "engine/physics/rigid_body.h"
#include "engine/runtime/engine.h"
#include "game/flight/DamageManager.h"

namespace sw::game {

void FlakGun::onStart() {
    damage_ = object().get<DamageManager>();
}

// The elevation is the arcsine of the direction's share along the gun's up: an aircraft 100 units
// out and 100 up gives 0.707, or 45 degrees. A distance of zero is refused because it would be
// divided by.
bool FlakGun::inReach(const SceneObject& aircraft) const {
    const glm::vec3 to = aircraft.position() - object().position();
    const float distance = glm::length(to);
    if (distance > range || distance <= 0.0f) return false;
    const float elevation = glm::degrees(std::asin(glm::dot(to / distance, object().up())));
    return elevation >= minElevation;
}

glm::vec3 FlakGun::leadPoint(const SceneObject& aircraft, glm::vec3 from) const {
    const RigidBody* body = aircraft.get<RigidBody>();
    const glm::vec3 velocity = body ? body->velocity() : glm::vec3(0.0f);
    // A round's flight to the aircraft tells where it will be; the flight to there, better.
    glm::vec3 point = aircraft.position();
    // For an aircraft 300 units off crossing at 60, with rounds at 300, the first pass gives one
    // second and 60 units of lead, the second about 61. Needs a roundSpeed other than zero.
    for (int pass = 0; pass < 2; ++pass)
        point = aircraft.position() + velocity * (glm::distance(point, from) / roundSpeed);
    return point;
}

void FlakGun::onFrame() {
    const float dt = time().frameTime();
    if (dt <= 0.0f) return;  // paused
    if (const DamageManager* damage = damage_.get(); damage && damage->dead()) return;
    SceneObject* aircraft = aircraft_.get(scene());
    SceneObject* turning = barrel.get();
    kit::Launcher* gun = launcher.get();
    if (!aircraft || !turning || !gun || !inReach(*aircraft)) return;

    const glm::vec3 aim = leadPoint(*aircraft, turning->position()) - turning->position();
    // The clamp keeps rounding from pushing the dot product past 1, where acos gives no number.
    const float off = glm::degrees(
        std::acos(std::clamp(glm::dot(turning->forward(), glm::normalize(aim)), -1.0f, 1.0f)));
    const float swing = turnRate * dt;
    const glm::quat onAim = rotationFacing(aim, object().up());
    // At 90 degrees a second and a 0.02 second frame the swing is 1.8 degrees, so a barrel 9
    // degrees off goes a fifth of the way. The first branch also keeps a barrel already on aim
    // from dividing by zero.
    turning->setRotation(off <= swing ? onAim
                                      : blendRotation(turning->rotation(), onAim, swing / off));
    // What is left after this frame's turn counts: 3.5 degrees off less 1.8 leaves 1.7, and the
    // gun fires.
    if (off - swing <= kOnTargetDegrees) gun->shoot(&object());
}

void FlakGun::describe(Fields<FlakGun>& f) {
    f.add("range", &FlakGun::range)
        .add("minElevation", &FlakGun::minElevation)
        .add("turnRate", &FlakGun::turnRate)
        .add("roundSpeed", &FlakGun::roundSpeed)
        .add("barrel", &FlakGun::barrel)
        .add("launcher", &FlakGun::launcher);
}

}  // namespace sw::game
