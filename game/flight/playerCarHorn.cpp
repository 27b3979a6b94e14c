#include "game/flight/playerCarHorn.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/engine.h"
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
    const glm::vec3 direction = object().forward();
    glm::vec3 from = object().position();
    float range = kRange;
    for (int pass = 0; pass < kMaxProjectilesSeen && range > 0.0f; ++pass) {
        auto found = raycast(scene(), from, direction, range);
        if (!found) return found;
        SceneObject* struck = found->object.get();
        if (!struck || !isProjectile(*struck)) return found;
        // Just past the round's surface, so the next cast does not find it again.
        constexpr float kPast = 0.01f;
        from = found->point + direction * kPast;
        range -= found->distance + kPast;
    }
    return std::nullopt;
}

void playerCarHorn::onFrame() {
    const auto found = firstPastProjectiles();
    if (!found) return;  // empty sky: the last answer stands
    hit = *found;
    SceneObject* struck = hit.object.get();
    if (struck && struck->tag() == tags::kTarget) {
        target = struck;
        prefs().setInt(keys::kTargetInLine, 1);
        log(struck->name() + " target in range");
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
