/*
 * Keeps the dialog's starting local position and restores it once the dialog rests at or below
 * awayBelow, then deactivates its own object.
 */
#include "game/menus/PanelReturn.h"

#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"

namespace sw::game {

void PanelReturn::onStart() {
    if (const SceneObject* d = dialog.get()) home = d->localPosition();
}

void PanelReturn::onFrame() {
    SceneObject* d = dialog.get();
    // Waiting for the tween to end keeps the slide from moving the dialog again after it is
    // restored.
    if (!d || d->position().y > awayBelow || isTweening(*d, Axis::Y)) return;
    d->setLocalPosition(home);
    object().setActive(false);
}

void PanelReturn::describe(Fields<PanelReturn>& f) {
    f.add("dialog", &PanelReturn::dialog).add("awayBelow", &PanelReturn::awayBelow);
}

}  // namespace sw::game
