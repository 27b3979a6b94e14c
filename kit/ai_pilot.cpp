#include "kit/ai_pilot.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/physics/physics_world.h"
#include "engine/runtime/engine.h"
#include "kit/autopilot.h"
#include "kit/weapon_system.h"

namespace sw::kit {

void AIPilot::onStart() {
    for (const auto& c : object().components())
        if (auto* found = dynamic_cast<AutopilotControls*>(c.get())) controls_ = found;
    battlePosition_ = object().position();
    if (!battleCenter) battleCenter = scene().findOfType<BattlePoint>();
    if (controls_) controls_->engageAutopilot();
}

void AIPilot::onFrame() {
    if (!controls_) return;
    const BattlePoint* centre = battleCenter.get();
    if (centre) battlePosition_ = centre->object().position();
    const glm::vec3 position = object().position();
    SceneObject* target = scene().findWithTag(targetTag);
    const float distance = target ? glm::distance(target->position(), position) : 0.0f;

    glm::vec3 goal;
    if (target && distance < engageRange) {
        goal = target->position() + target->forward() * 20.0f;
    } else {
        patrolAngle_ += 0.15f * time().frameTime();
        goal = battlePosition_ + glm::vec3(std::cos(patrolAngle_) * patrolRadius, patrolHeight,
                                           std::sin(patrolAngle_) * patrolRadius);
    }
    if (centre && centre->holdsFloor()) goal.y = std::max(goal.y, battlePosition_.y);
    // Keep clear of the ground below and just ahead.
    const glm::vec3 probe = glm::normalize(object().forward() + glm::vec3(0.0f, -1.0f, 0.0f));
    for (glm::vec3 dir : {glm::vec3(0.0f, -1.0f, 0.0f), probe}) {
        auto hit = raycast(scene(), position, dir, minAltitude * 2.0f);
        if (hit && hit->object.get() != target && hit->distance < minAltitude * 1.5f)
            goal.y = std::max(goal.y, position.y + minAltitude * 2.0f);
    }
    controls_->setPositionTarget(goal);
    controls_->setFollowTarget(true);
    controls_->boost();

    if (!target || distance > fireRange || distance <= 0.0f) return;
    const glm::vec3 to = (target->position() - position) / distance;
    const float cosCone = std::cos(glm::radians(fireConeDegrees));
    if (glm::dot(to, object().forward()) >= cosCone)
        if (WeaponSystem* weapons = controls_->weapons()) weapons->fireCurrent();
}

void AIPilot::describe(Fields<AIPilot>& f) {
    f.add("targetTag", &AIPilot::targetTag)
        .add("patrolRadius", &AIPilot::patrolRadius)
        .add("patrolHeight", &AIPilot::patrolHeight)
        .add("engageRange", &AIPilot::engageRange)
        .add("fireRange", &AIPilot::fireRange)
        .add("fireConeDegrees", &AIPilot::fireConeDegrees)
        .add("minAltitude", &AIPilot::minAltitude)
        .add("battleCenter", &AIPilot::battleCenter);
}

}  // namespace sw::kit
