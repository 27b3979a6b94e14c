#include "game/flight/followhorse.h"

#include "engine/audio/audio_source.h"
#include "engine/core/utf8.h"
#include "engine/math/math.h"
#include "engine/runtime/engine.h"
#include "game/flight/vehicle_slot.h"
#include "game/state/keys.h"

namespace sw::game {

namespace {
std::string briefFor(const SceneObject* target) {
    return std::string(followhorse::kBriefLine) + (target ? target->name() : std::string());
}
}  // namespace

void followhorse::onStart() {
    prefs().setInt(keys::kTargetsRemaining, static_cast<int>(targetsArray.size()));
    target = targetsArray.empty() ? ObjectRef() : targetsArray.front();
    prefs().setInt(keys::kCam, 0);
    brief = briefFor(target.get());
    startTyping();
    if (const auto slot = vehicleSlot(prefs().getInt(keys::kVehicle))) temp = *slot;
}

void followhorse::startTyping() {
    scheduleRepeating([this] { printBrief(); }, kTypingDelay, kTypingInterval);
}

void followhorse::printBrief() {
    ++count;
    auto* source = object().get<AudioSource>();
    if (source) source->playOneShot(adio);
    if (count >= static_cast<int>(utf8Length(brief))) {
        // Every typewriter of this script stops, also one a quick turn started beside it.
        cancelScheduled();
        if (source) source->stop();
        return;
    }
    if (TextLabel3D* label = breff.get())
        label->text += utf8Character(brief, static_cast<std::size_t>(count));
}

void followhorse::skipme() {
    const auto show = [](const std::vector<ObjectRef>& list, int at) {
        if (at >= 0 && at < static_cast<int>(list.size()))
            if (SceneObject* o = list[static_cast<std::size_t>(at)].get()) o->setActive(true);
    };
    if (SceneObject* hud = hudcam.get()) hud->setActive(true);
    show(fighter, temp);
    show(fighterCamera, temp);
    object().setActive(false);
}

void followhorse::onFrame() {
    if (prefs().getInt(keys::kDest) == 1) skipme();
    const SceneObject* shown = target.get();
    if (!shown) return;  // a target destroyed during the tour holds the camera still

    const float dt = time().frameTime();
    const glm::vec3 above = shown->position() + kWorldUp * kHeightAbove;
    object().setPosition(blend(object().position(), above, std::min(dt, 1.0f)));

    if (std::abs(object().position().x - shown->position().x) < kArrivalX) {
        if (index < static_cast<int>(targetsArray.size()) - 1) {
            ++index;
            target = targetsArray[static_cast<std::size_t>(index)];
            brief = briefFor(target.get());
            count = -1;
            if (TextLabel3D* label = breff.get()) label->text.clear();
            startTyping();
        } else {
            skipme();
        }
    }
    if (const SceneObject* looked = target.get())
        object().setRotation(rotationFacing(looked->position() - object().position()));
}

void followhorse::describe(Fields<followhorse>& f) {
    f.add("target", &followhorse::target)
        .add("fighter", &followhorse::fighter)
        .add("hudcam", &followhorse::hudcam)
        .add("fighterCamera", &followhorse::fighterCamera)
        .add("targetsArray", &followhorse::targetsArray)
        .add("index", &followhorse::index)
        .add("temp", &followhorse::temp)
        .add("brief", &followhorse::brief)
        .add("breff", &followhorse::breff)
        .add("adio", &followhorse::adio)
        .add("count", &followhorse::count);
}

}  // namespace sw::game
