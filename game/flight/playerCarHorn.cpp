#include "game/flight/playerCarHorn.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/engine.h"
#include "game/flight/ground_ray.h"
#include "game/state/keys.h"
#include "game/state/names.h"
#include "kit/contact_damage.h"

namespace sw::game {

void playerCarHorn::onStart() {
    prefs().setInt(keys::kTargetInLine, 0);
}

namespace {
// The HUD's bullets and missiles by their tags, the kit's rounds by their contact damage.
bool isProjectile(SceneObject& o) {
    return o.tag() == tags::kBullet || o.tag() == tags::kMissile || o.get<kit::ContactDamage>();
}
}  // namespace

// The line sees through the player's own rounds: a burst in flight must not hide the
// target it is homing on.
std::optional<RaycastHit> playerCarHorn::firstPastProjectiles() {
    return firstHitThat(scene(), object().position(), object().forward(), kRange,
                        [](const RaycastHit& hit) {
                            SceneObject* struck = hit.object.get();
                            return !struck || !isProjectile(*struck);
                        });
}

void playerCarHorn::onFrame() {
    const auto found = firstPastProjectiles();
    if (!found) return;  // empty sky: the last answer stands
    hit = *found;
    SceneObject* struck = hit.object.get();
    if (struck && struck->tag() == tags::kTarget) {
        target = struck;
        prefs().setInt(keys::kTargetInLine, 1);
        line_.assign(struck->name()).append(" target in range");
        log(line_);
        if (!flag && !routineRunning("play")) startRoutine("play", play());
    } else {
        flag = false;
        target = nullptr;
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
