#include "game/flight/playerCarHorn.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/engine.h"
#include "game/state/keys.h"
#include "game/state/names.h"

namespace sw::game {

void playerCarHorn::onStart() {
    prefs().setInt(keys::kTargetInLine, 0);
}

void playerCarHorn::onFrame() {
    const auto found = raycast(scene(), object().position(), object().forward(), kRange);
    if (!found) return;  // empty sky: the last answer stands
    hit = *found;
    SceneObject* struck = hit.object.get();
    if (struck && struck->tag() == tags::kTarget) {
        prefs().setInt(keys::kTargetInLine, 1);
        log(struck->name() + " target in range");
        if (!flag && !routineRunning("play")) startRoutine("play", play());
    } else {
        flag = false;
        prefs().setInt(keys::kTargetInLine, 0);
        log("No target");
    }
}

Routine playerCarHorn::play() {
    co_await seconds(2);
    if (AudioSource* source = object().get<AudioSource>()) source->playOneShot(sound_targetInRange);
    flag = true;
    stopRoutine("play");
}

void playerCarHorn::describe(Fields<playerCarHorn>& f) {
    f.add("sound_targetInRange", &playerCarHorn::sound_targetInRange)
        .add("flag", &playerCarHorn::flag);
}

}  // namespace sw::game
