/*
 * Places the marker sprite on the lead point of the target held in the aiming line. Each frame
 * onAfterFrame checks the preferences, then place finds the target, estimates its velocity,
 * projects the lead point into the HUD's view and moves the marker there. Any failed step returns
 * false, which hides the sprite. The aiming line and the target's last position are kept between
 * frames.
 */
#include "game/aids/LeadMarker.h"

#include "engine/core/scene.h"
#include "engine/runtime/engine.h"
#include "engine/visual/sprite_renderer.h"
#include "game/aids/HudControls.h"
#include "game/aids/aid_switch.h"
#include "game/aids/hud_view.h"
#include "game/aids/lead_point.h"
#include "game/flight/DamageManager.h"
#include "game/flight/playerCarHorn.h"
#include "game/flight/projectile_flight.h"
#include "game/state/keys.h"

namespace sw::game {

void LeadMarker::onAfterFrame() {
    const bool wanted =
        aidShown(prefs(), keys::kAidLeadMarkerOff) && prefs().getInt(keys::kTargetInLine) == 1;
    // place runs only when the marker is wanted, so the target's travel is not sampled while the
    // aid is off or nothing is in line.
    showPart(object().get<SpriteRenderer>(), wanted && place());
}

const SceneObject* LeadMarker::heldTarget(const SceneObject& aircraft) {
    const playerCarHorn* line = aimingLine_.get();
    // The line found earlier is kept while it is active and still belongs to this aircraft;
    // otherwise the aircraft's children are searched again.
    if (!line || !line->isActiveAndEnabled() || !line->object().isDescendantOf(aircraft)) {
        aimingLine_ = aircraft.getInChildren<playerCarHorn>();
        line = aimingLine_.get();
    }
    const SceneObject* target = line ? line->target.get() : nullptr;
    if (!target) return nullptr;
    const auto* damage = target->get<DamageManager>();
    return damage && damage->dead() ? nullptr : target;
}

glm::vec3 LeadMarker::velocityOf(const SceneObject& target) {
    const double now = time().gameTime();
    if (tracked_.get() != &target) {
        // A new target has no earlier position to measure from, so it starts at zero velocity.
        tracked_ = &target;
        velocity_ = glm::vec3(0.0f);
    } else if (now > lastSeenAt_) {
        // Moving 3 units in 0.02 seconds gives 150 units a second. When game time has not advanced
        // the last velocity stands, which also avoids dividing by zero.
        velocity_ = (target.position() - lastSeen_) / static_cast<float>(now - lastSeenAt_);
    }
    lastSeen_ = target.position();
    lastSeenAt_ = now;
    return velocity_;
}

bool LeadMarker::place() {
    const SceneObject* aircraft = player_.get(scene());
    const SceneObject* target = aircraft ? heldTarget(*aircraft) : nullptr;
    const Camera* hud = hudCamera.get();
    const Camera* world = mainCamera(scene());
    const auto* sprite = object().get<SpriteRenderer>();
    if (!target || !hud || !world || !sprite) return false;
    const auto view = HudView::of(*hud);
    if (!view) return false;
    const glm::vec3 meet =
        leadPoint(aircraft->position(), target->position(), velocityOf(*target), kProjectileSpeed);
    const Sighting seen = view->sight(*world, meet);
    if (!seen.onScreen) return false;
    const HudRect box =
        HudRect::around(seen.point, sprite->size * glm::vec2(object().lossyScale()));
    if (const auto* controls = hud->object().get<HudControls>();
        controls && !controls->clear(*view, box))
        return false;
    // Keeps the marker's own distance from the HUD camera, so only its place across the view
    // changes.
    const float depth = hud->object().inverseTransformPoint(object().position()).z;
    object().setPosition(view->toWorld(seen.point, depth));
    return true;
}

void LeadMarker::describe(Fields<LeadMarker>& f) {
    f.add("hudCamera", &LeadMarker::hudCamera);
}

}  // namespace sw::game
