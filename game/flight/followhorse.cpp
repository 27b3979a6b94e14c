/*
 * Runs the tour on two clocks: a repeating schedule types the line through printBrief, while
 * onFrame moves the camera and decides when to go on. Both work on count and brief, which
 * lineTyped compares. turnTo resets them for each target, and skipme ends the tour by switching
 * this object off.
 */
#include "game/flight/followhorse.h"

#include <glm/geometric.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/utf8.h"
#include "engine/math/math.h"
#include "engine/runtime/engine.h"
#include "game/flight/briefing_view.h"
#include "game/flight/vehicle_slot.h"
#include "game/state/keys.h"
#include "game/text/strings.h"

namespace sw::game {

namespace {
// A target's name is its template's Chinese name, which the string table knows.
std::string briefFor(const SceneObject* target, Language language) {
    std::string line(say(TextId::BriefingLine, language));
    if (target) line += inLanguage(target->name(), language);
    return line;
}
}  // namespace

void followhorse::onStart() {
    prefs().setInt(keys::kTargetsRemaining, static_cast<int>(targetsArray.size()));
    prefs().setInt(keys::kCam, 0);
    if (!targetsArray.empty()) turnTo(0);
    // When the saved choice maps to no slot, temp keeps the value it had.
    if (const auto slot = vehicleSlot(prefs().getInt(keys::kVehicle))) temp = *slot;
}

void followhorse::startTyping() {
    // Repeats until printBrief cancels it, one tick past the last character.
    scheduleRepeating([this] { printBrief(); }, kTypingDelay, kTypingInterval);
}

bool followhorse::lineTyped() const {
    // count is the index of the last character typed, so a line of 5 is complete at count 4; the
    // tick that makes it 5 only ends the schedule.
    return count + 1 >= static_cast<int>(utf8Length(brief));
}

// next must be a valid index into targetsArray, which is not checked here: onStart calls this only
// for a filled list, and onFrame only when a later entry exists.
void followhorse::turnTo(int next) {
    index = next;
    target = targetsArray[static_cast<std::size_t>(index)];
    brief = briefFor(target.get(), language(prefs()));
    // One before the first character, because printBrief increments before it types.
    count = -1;
    if (TextLabel3D* label = breff.get()) label->text.clear();
    startTyping();
    // The view is searched once per target, from where the camera is now, and kept as an offset,
    // so it moves along with a target that moves.
    if (const SceneObject* shown = target.get())
        viewOffset_ = briefingViewOffset(scene(), *shown, object().position());
    shownFor_ = 0.0;
}

void followhorse::printBrief() {
    ++count;
    auto* source = object().get<AudioSource>();
    if (source) source->playOneShot(adio);
    // Length and position are counted in UTF-8 characters, not bytes, so a Chinese character is
    // added whole.
    if (count >= static_cast<int>(utf8Length(brief))) {
        cancelScheduled();
        if (source) source->stop();
        return;
    }
    if (TextLabel3D* label = breff.get())
        label->text += utf8Character(brief, static_cast<std::size_t>(count));
}

// An index outside a list, or an empty reference, shows nothing from that list; the rest of the
// hand-over still happens.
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
    // Checked before the target, so a skip still works when the target shown has been destroyed.
    if (prefs().getInt(keys::kDest) == 1) {
        skipme();
        return;
    }
    const SceneObject* shown = target.get();
    if (!shown) return;  // a target destroyed during the tour holds the camera still

    const float dt = time().frameTime();
    // The goal is raised above the ground as well as the step below. Otherwise the camera could be
    // held up short of a goal it may not reach, and the arrival test would fail.
    const glm::vec3 view = keptAboveGround(scene(), shown->position() + viewOffset_);
    // The blend weight is the frame time capped at 1, so a frame of 3 seconds does not carry the
    // camera past the view.
    const glm::vec3 at =
        keptAboveGround(scene(), blend(object().position(), view, std::min(dt, 1.0f)));
    object().setPosition(at);

    // The dwell adds up only in frames where both conditions hold: at 0.02 s a frame, 1.5 s takes
    // about 75 of them.
    if (lineTyped() && glm::distance(at, view) < kArrival) {
        shownFor_ += dt;
        if (shownFor_ >= kLineDwell) {
            // With three targets, index 0 and 1 move on and index 2 hands over.
            if (index < static_cast<int>(targetsArray.size()) - 1) {
                turnTo(index + 1);
            } else {
                skipme();
                return;
            }
        }
    }
    // Read again because turnTo may have changed the target above; the camera then faces the new
    // one in this same frame.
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
