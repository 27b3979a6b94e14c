/*
 * Flies an aircraft by choosing one goal point per frame and handing it to the autopilot controls
 * on the same object. The goal is a chase point while the tagged target is within engage range,
 * otherwise a point on a patrol circle. It is then raised to the battle floor, and last the ground
 * check may replace it with a climb, so avoiding the ground outranks the rest. Firing is judged
 * apart from steering and can happen during such a climb.
 */
#include "kit/ai_pilot.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/runtime/engine.h"
#include "kit/autopilot.h"
#include "kit/contact_damage.h"
#include "kit/weapon_system.h"

namespace sw::kit {

void AIPilot::onStart() {
    for (const auto& c : object().components())
        if (auto* found = dynamic_cast<AutopilotControls*>(c.get())) controls_ = found;
    // The starting place serves as patrol centre until a BattlePoint supplies one.
    battlePosition_ = object().position();
    if (!battleCenter) battleCenter = scene().findOfType<BattlePoint>();
    if (controls_) controls_->engageAutopilot();
}

namespace {

constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};
constexpr float kLookAheadSeconds = 1.0f;
constexpr float kProbeFromAbove = 1000.0f;  // the ground under a point may be above it
constexpr int kMaxSkips = 8;
constexpr float kTailDistance = 300.0f;  // where it heads for, behind the target
constexpr float kEaseOffShare = 0.6f;    // of the fire range: closer behind, it eases off
constexpr float kTooClose = 100.0f;

// The height of the first standing thing below `point` (seen from high above it), past
// aircraft and rounds in flight; lowest() when there is none.
float groundBelow(Scene& scene, glm::vec3 point) {
    glm::vec3 from = point + glm::vec3(0.0f, kProbeFromAbove, 0.0f);
    // From 1000 above the point this reaches 2000 below it.
    float range = 3.0f * kProbeFromAbove;
    for (int pass = 0; pass < kMaxSkips && range > 0.0f; ++pass) {
        const auto hit = raycast(scene, from, kDown, range);
        if (!hit) break;
        const SceneObject* o = hit->object.get();
        if (!o || (!o->get<RigidBody>() && !o->get<ContactDamage>())) return hit->point.y;
        constexpr float kPast = 0.01f;
        // Starting just past the hit keeps the next ray from meeting the same surface again.
        from = hit->point + kDown * kPast;
        range -= hit->distance + kPast;
    }
    // So low a value makes both height tests in clearOfTheGround false, so no ground found means
    // no climb.
    return std::numeric_limits<float>::lowest();
}

}  // namespace

glm::vec3 AIPilot::clearOfTheGround(glm::vec3 goal) const {
    const glm::vec3 position = object().position();
    const RigidBody* body = object().get<RigidBody>();
    // Half the clearance is enough one second ahead: with minAltitude 40, flying at 60 over flat
    // ground and sinking at 45 a second gives 15, under 20, and starts the climb.
    const glm::vec3 ahead =
        position + (body ? body->velocity() : glm::vec3(0.0f)) * kLookAheadSeconds;
    const bool low = position.y < groundBelow(scene(), position) + minAltitude ||
                     ahead.y < groundBelow(scene(), ahead) + minAltitude * 0.5f;
    if (!low) return goal;
    // A steep climb straight on: the autopilot pitches hardest at a goal high above the nose.
    glm::vec3 level = object().forward();
    level.y = 0.0f;
    // A nose pointing straight up or down leaves no level part, and normalizing zero would give
    // NaN.
    level = glm::length(level) > 0.0f ? glm::normalize(level) : glm::vec3(0.0f, 0.0f, 1.0f);
    return position + level * 100.0f + glm::vec3(0.0f, 150.0f, 0.0f);
}

glm::vec3 AIPilot::chase(const SceneObject& target, float distance, bool behind) const {
    // In front, or about to ram it from behind: round again to its tail.
    if (attackFromBehind && (!behind || distance < kTooClose))
        return target.position() - target.forward() * kTailDistance;
    return target.position() + target.forward() * 20.0f;
}

bool AIPilot::mayFireAt(const SceneObject& target, float distance, bool behind) const {
    // Excluding zero distance also protects the division below.
    if (distance > fireRange || distance <= 0.0f || (attackFromBehind && !behind)) return false;
    const glm::vec3 to = (target.position() - object().position()) / distance;
    // The angle is measured from the nose to either side, so 10 degrees allows a cone 20 wide.
    return glm::dot(to, object().forward()) >= std::cos(glm::radians(fireConeDegrees));
}

void AIPilot::onFrame() {
    if (!controls_) return;
    const BattlePoint* centre = battleCenter.get();
    // Read every frame to follow a moving centre; if the centre goes away, its last position stays
    // in use.
    if (centre) battlePosition_ = centre->object().position();
    const glm::vec3 position = object().position();
    SceneObject* target = scene().findWithTag(targetTag);
    const float distance = target ? glm::distance(target->position(), position) : 0.0f;
    // Negative means behind: for a target at the origin facing +z, a pilot at z = -50 gives -50.
    const bool behind = target && glm::dot(position - target->position(), target->forward()) < 0.0f;

    glm::vec3 goal;
    if (target && distance < engageRange) {
        goal = chase(*target, distance, behind);
    } else {
        patrolAngle_ += 0.15f * time().frameTime();
        goal = battlePosition_ + glm::vec3(std::cos(patrolAngle_) * patrolRadius, patrolHeight,
                                           std::sin(patrolAngle_) * patrolRadius);
    }
    // Has to come before clearOfTheGround, whose climb goal must not be altered afterwards.
    if (centre && centre->holdsFloor()) goal.y = std::max(goal.y, battlePosition_.y);
    controls_->setPositionTarget(clearOfTheGround(goal));
    controls_->setFollowTarget(true);
    // With a fire range of 500, boosting stops within 300 behind the target, so that it is not
    // overrun.
    if (!(attackFromBehind && behind && distance < fireRange * kEaseOffShare)) controls_->boost();

    if (target && mayFireAt(*target, distance, behind))
        if (WeaponSystem* weapons = controls_->weapons()) weapons->fireCurrent();
}

void AIPilot::describe(Fields<AIPilot>& f) {
    f.add("targetTag", &AIPilot::targetTag)
        .add("patrolRadius", &AIPilot::patrolRadius)
        .add("patrolHeight", &AIPilot::patrolHeight)
        .add("engageRange", &AIPilot::engageRange)
        .add("fireRange", &AIPilot::fireRange)
        .add("fireConeDegrees", &AIPilot::fireConeDegrees)
        .add("attackFromBehind", &AIPilot::attackFromBehind)
        .add("minAltitude", &AIPilot::minAltitude)
        .add("battleCenter", &AIPilot::battleCenter);
}

}  // namespace sw::kit
