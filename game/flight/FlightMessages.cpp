/*
 * Times the praise and raises the crash message by polling the prefs each frame; a kill is seen as
 * a drop in the count of targets left since the frame before.
 */
#include "game/flight/FlightMessages.h"

#include "engine/core/scene.h"
#include "engine/runtime/engine.h"
#include "game/flight/GameUI.h"
#include "game/state/keys.h"
#include "game/state/names.h"

namespace sw::game {

void FlightMessages::onStart() {
    // Taken from the prefs so that the first frame does not mistake the starting count for a kill.
    targetsLeft_ = prefs().getInt(keys::kTargetsRemaining);
    overlay_ = scene().findOfType<GameUI>();
}

void FlightMessages::onFrame() {
    const double now = time().gameTime();
    SceneObject* shown = praise.get();
    // A kill shows the praise (its damage manager does) and starts its time.
    const int left = prefs().getInt(keys::kTargetsRemaining);
    // A kill at game time 10 keeps the praise until 12.5 with the default setting; another at 11
    // moves the end to 13.5.
    if (left < targetsLeft_) praiseUntil_ = now + praiseSeconds;
    targetsLeft_ = left;
    const bool crashed = prefs().getString(keys::kGameOver) == outcome::kCrash;
    if (shown && shown->activeSelf() && (crashed || now >= praiseUntil_)) shown->setActive(false);
    const GameUI* overlay = overlay_.get();
    const bool overlaySaysIt = overlay && overlay->Mode == GameUI::kGameOver;
    if (SceneObject* message = crashMessage.get();
        message && crashed && !overlaySaysIt && !message->activeSelf())
        message->setActive(true);
}

void FlightMessages::describe(Fields<FlightMessages>& f) {
    f.add("praise", &FlightMessages::praise)
        .add("praiseSeconds", &FlightMessages::praiseSeconds)
        .add("crashMessage", &FlightMessages::crashMessage);
}

}  // namespace sw::game
