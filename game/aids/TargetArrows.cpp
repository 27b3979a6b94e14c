/*
 * Assigns pooled arrows to the live targets that are off the screen. Each frame pointAtTargets
 * collects the rectangles of the HUD's controls, sights each tagged target and asks arrowSpot for
 * a place; arrowAt then supplies the arrow to put there. The arrows in use fill the pool from
 * index 0 without gaps, so onAfterFrame can hide the rest by count alone.
 */
#include "game/aids/TargetArrows.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene.h"
#include "engine/runtime/engine.h"
#include "engine/visual/sprite_renderer.h"
#include "game/aids/HudControls.h"
#include "game/aids/aid_switch.h"
#include "game/aids/arrow_spot.h"
#include "game/flight/DamageManager.h"
#include "game/state/keys.h"
#include "game/state/names.h"

namespace sw::game {

void TargetArrows::onAfterFrame() {
    std::size_t used = 0;
    const Camera* hud = hudCamera.get();
    const Camera* world = mainCamera(scene());
    if (aidShown(prefs(), keys::kAidTargetArrowsOff) && hud && world)
        used = pointAtTargets(*hud, *world);
    // With the aid off or a camera absent, used stays 0 and the whole pool is hidden.
    for (std::size_t i = used; i < pool_.size(); ++i)
        if (SceneObject* a = pool_[i].get(); a && a->activeSelf()) a->setActive(false);
}

std::size_t TargetArrows::pointAtTargets(const Camera& hud, const Camera& world) {
    const SceneObject* pattern = arrow.get();
    const auto view = HudView::of(hud);
    if (!pattern || !view) return 0;
    const auto* sprite = pattern->get<SpriteRenderer>();
    const glm::vec2 size =
        sprite ? sprite->size * glm::vec2(pattern->lossyScale()) : glm::vec2(0.0f);
    if (const auto* list = hud.object().get<HudControls>())
        list->covers(*view, controls_);
    else
        controls_.clear();
    // The arrows share the pattern's depth before the HUD camera.
    const float depth = hud.object().inverseTransformPoint(pattern->position()).z;

    targets_.clear();
    scene().findAllWithTag(tags::kTarget, targets_);
    std::size_t used = 0;
    for (const SceneObject* target : targets_) {
        const auto* damage = target->get<DamageManager>();
        if (damage && damage->dead()) continue;
        const Sighting seen = view->sight(world, target->position());
        if (seen.onScreen) continue;
        // Measured from the view's +x, the way the unturned pattern points: a target straight
        // above gives 90 degrees.
        const float angle = std::atan2(seen.point.y, seen.point.x);
        // The box the turned arrow covers.
        const float c = std::abs(std::cos(angle)), sn = std::abs(std::sin(angle));
        // An arrow 1 by 0.5 turned 90 degrees covers 0.5 by 1.
        const glm::vec2 covers{c * size.x + sn * size.y, sn * size.x + c * size.y};
        const auto spot =
            arrowSpot(seen.point, {view->halfSize(), covers * 0.5f, margin}, controls_);
        // A target without a clear spot takes no arrow and leaves used as it is, so the next
        // target gets that index.
        SceneObject* a = spot ? arrowAt(used) : nullptr;
        if (!a) continue;
        ++used;
        a->setPosition(view->toWorld(*spot, depth));
        a->setRotation(hud.object().rotation() *
                       glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f)));
        // Switched on after it is placed and turned, so it does not show at its old spot.
        if (!a->activeSelf()) a->setActive(true);
    }
    return used;
}

// Expects i to be at most the pool's size, as the caller's count ensures, so a new copy lands at
// index i. A slot whose object is gone gets a new copy in place.
SceneObject* TargetArrows::arrowAt(std::size_t i) {
    if (i < pool_.size())
        if (SceneObject* a = pool_[i].get()) return a;
    const SceneObject* pattern = arrow.get();
    if (!pattern) return nullptr;
    SceneObject& copy = scene().instantiate(*pattern, pattern->parent());
    if (i < pool_.size()) {
        pool_[i] = &copy;
    } else {
        pool_.emplace_back(&copy);
    }
    return &copy;
}

void TargetArrows::describe(Fields<TargetArrows>& f) {
    f.add("hudCamera", &TargetArrows::hudCamera)
        .add("arrow", &TargetArrows::arrow)
        .add("margin", &TargetArrows::margin);
}

}  // namespace sw::game
