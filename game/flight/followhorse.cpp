#include "game/flight/followhorse.h"

#include "engine/audio/audio_source.h"
#include "engine/runtime/engine.h"
#include "engine/math/math.h"
#include "game/flight/vehicle_slot.h"
#include "game/state/keys.h"

namespace sw::game {

namespace {
// Bytes in the UTF-8 sequence that starts at s[at]; a stray or cut-off byte counts alone.
std::size_t sequenceLength(std::string_view s, std::size_t at) {
    const auto lead = static_cast<unsigned char>(s[at]);
    const std::size_t n = lead < 0x80             ? 1
                          : (lead & 0xE0) == 0xC0 ? 2
                          : (lead & 0xF0) == 0xE0 ? 3
                          : (lead & 0xF8) == 0xF0 ? 4
                                                  : 1;
    if (at + n > s.size()) return 1;
    for (std::size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(s[at + i]) & 0xC0) != 0x80) return 1;
    return n;
}

std::size_t characterCount(std::string_view s) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < s.size(); at += sequenceLength(s, at)) ++count;
    return count;
}

std::string_view characterAt(std::string_view s, std::size_t index) {
    std::size_t at = 0;
    for (; at < s.size() && index > 0; --index) at += sequenceLength(s, at);
    return at < s.size() ? s.substr(at, sequenceLength(s, at)) : std::string_view();
}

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
    if (count >= static_cast<int>(characterCount(brief))) {
        // Every typewriter of this script stops, also one a quick turn started beside it.
        cancelScheduled();
        if (source) source->stop();
        return;
    }
    if (TextLabel3D* label = breff.get())
        label->text += characterAt(brief, static_cast<std::size_t>(count));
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
