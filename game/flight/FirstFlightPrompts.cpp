/*
 * Walks a new player through a fixed list of lessons, one step at a time. Each frame it tests the
 * current lesson against the prefs and the scene, which other code keeps up to date, moves on if
 * it is done, and writes the next one into the labels. The step only rises, so a lesson once
 * passed does not come back when its condition stops holding.
 */
#include "game/flight/FirstFlightPrompts.h"

#include <array>
#include <string_view>

#include "engine/core/scene.h"
#include "engine/interaction/touches.h"
#include "engine/runtime/engine.h"
#include "game/flight/fixedCamera.h"
#include "game/flight/ground_ray.h"
#include "game/state/keys.h"
#include "game/state/names.h"
#include "game/state/player_settings.h"
#include "game/text/strings.h"

namespace sw::game {

namespace {
// The order must match the cases in done(), which tests a lesson by its index here; the last one
// falls to the default case.
constexpr std::array kLessons{TextId::LessonLever, TextId::LessonRunway, TextId::LessonClimb,
                              TextId::LessonAim,   TextId::LessonShoot,  TextId::LessonMissile};

constexpr int kLessonCount = static_cast<int>(kLessons.size());
constexpr float kFullThrottle = 60.0f;
constexpr float kClimbedOut = 40.0f;  // units above the ground
}  // namespace

bool FirstFlightPrompts::done(int lesson) {
    switch (lesson) {
        case 0:
            return prefs().getFloat(keys::kThrottle) >= kFullThrottle;
        case 1:
            // FlightSystem sets this to 1 at its start and to 0 once the aircraft is far enough
            // past the airport.
            return prefs().getInt(keys::kOnrunway) == 0;
        case 2: {
            const SceneObject* aircraft = scene().findWithTag(tags::kPlayer);
            if (!aircraft) return false;
            // The ray reaches only kClimbedOut units down, so finding no ground means the climb is
            // done: at 30 units up it hits and the lesson stays, at 45 it does not and the lesson
            // passes.
            const auto ground = firstHitThat(scene(), aircraft->position(), {0.0f, -1.0f, 0.0f},
                                             kClimbedOut, isGround);
            return !ground;
        }
        case 3:
            return prefs().getInt(keys::kTargetInLine) == 1;
        case 4:
            return scene().findWithTag(tags::kBullet) != nullptr;
        default:
            // One missile gone from a full rack is enough.
            return prefs().getInt(keys::kMissile) < fixedCamera::kRackSize;
    }
}

bool FirstFlightPrompts::skipped() {
    const Camera* camera = hudCamera.get();
    const SceneObject* button = skipButton.get();
    if (!camera || !button) return false;
    bool tapped = false;
    // Only a touch that begins on the button counts; a finger sliding onto it does not skip the
    // lessons.
    scanTouches(*camera, input().touches, {.button = button}, [&](const TouchVisit& t) {
        if (t.began && t.onButton) tapped = true;
    });
    return tapped;
}

void FirstFlightPrompts::show(bool visible) {
    // The two labels are cast to their common base so that one loop can serve both; a label that
    // is not set is passed over.
    for (Component* label :
         {static_cast<Component*>(prompt.get()), static_cast<Component*>(english.get())})
        if (label) label->object().setActive(visible);
    if (SceneObject* button = skipButton.get()) button->setActive(visible);
}

void FirstFlightPrompts::onFrame() {
    const SceneObject* shown = hud.get();
    // Once the lessons are over this returns early, so the labels are no longer touched.
    if (!shown || !shown->activeInHierarchy() || step >= kLessonCount) return;
    // Skipping jumps past the last lesson, and the check below hides the prompt in the same frame.
    // Otherwise the loop passes every lesson in a row that is already done, so none of those
    // flashes up.
    if (skipped()) step = kLessonCount;
    while (step < kLessonCount && done(step)) ++step;
    if (step >= kLessonCount) {
        show(false);
        return;
    }
    TextId lesson = kLessons[static_cast<std::size_t>(step)];
    // The climb is taught where the steering quarter is.
    if (lesson == TextId::LessonClimb && options::kLeftHanded.read(prefs()) == 1)
        lesson = TextId::LessonClimbLeftHanded;
    const Language shownIn = language(prefs());
    // Assigned into the labels' own strings: a lesson shown for many frames allocates once.
    if (TextLabel3D* line = prompt.get()) line->text.assign(say(lesson, shownIn));
    // The English beneath is for a player reading the game in Chinese.
    if (TextLabel3D* line = english.get())
        line->text.assign(shownIn == Language::Chinese ? text(lesson).en : std::string_view());
    // Shown only after both texts are set, so a label does not appear with an old line.
    show(true);
}

void FirstFlightPrompts::describe(Fields<FirstFlightPrompts>& f) {
    f.add("hud", &FirstFlightPrompts::hud)
        .add("hudCamera", &FirstFlightPrompts::hudCamera)
        .add("prompt", &FirstFlightPrompts::prompt)
        .add("english", &FirstFlightPrompts::english)
        .add("skipButton", &FirstFlightPrompts::skipButton)
        .add("step", &FirstFlightPrompts::step);
}

}  // namespace sw::game
