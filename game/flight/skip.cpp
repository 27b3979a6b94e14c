#include "game/flight/skip.h"

#include "engine/audio/audio_source.h"
#include "engine/runtime/engine.h"
#include "engine/interaction/button.h"
#include "game/state/keys.h"

namespace sw::game {

void skip::onStart() {
    prefs().setInt(keys::kHorn, 0);
    prefs().setFloat(keys::kThrottle, 0.0f);
    prefs().setInt(keys::kDest, 0);
}

void skip::onFrame() {
    const Camera* camera = Camra.get();
    if (!camera) return;
    for (const Touch& t : input().touches) {
        if (t.phase != TouchPhase::Began) continue;
        const auto found = touchHit(*camera, t);
        const SceneObject* struck = found ? found->object.get() : nullptr;
        if (!struck || struck->name() != kButton) continue;
        prefs().setInt(keys::kDest, 1);
        if (auto* source = object().get<AudioSource>()) source->playOneShot(adio);
    }
}

void skip::describe(Fields<skip>& f) {
    f.add("Camra", &skip::Camra).add("adio", &skip::adio);
}

}  // namespace sw::game
