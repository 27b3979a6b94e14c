/*
 * Resets three stored values at start, then turns a touch on the button into a stored request and
 * a click.
 */
#include "game/flight/skip.h"

#include "engine/audio/audio_source.h"
#include "engine/interaction/touches.h"
#include "engine/runtime/engine.h"
#include "game/state/keys.h"

namespace sw::game {

void skip::onStart() {
    prefs().setInt(keys::kHorn, 0);
    prefs().setFloat(keys::kThrottle, 0.0f);
    // A request left from an earlier briefing would otherwise still stand and end this one at
    // once.
    prefs().setInt(keys::kDest, 0);
}

void skip::onFrame() {
    const Camera* camera = Camra.get();
    if (!camera) return;
    const TouchScan scan{.button = ButtonTarget::named(kButton)};
    scanTouches(*camera, input().touches, scan, [&](const TouchVisit& t) {
        // Only the start of a touch counts, so holding a finger on the button does not repeat the
        // click.
        if (!t.began || !t.onButton) return;
        prefs().setInt(keys::kDest, 1);
        if (auto* source = object().get<AudioSource>()) source->playOneShot(adio);
    });
}

void skip::describe(Fields<skip>& f) {
    f.add("Camra", &skip::Camra).add("adio", &skip::adio);
}

}  // namespace sw::game
