#include "game/flight/FirstFlightPrompts.h"

#include <array>
#include <string_view>

#include "engine/core/scene.h"
#include "engine/interaction/touches.h"
#include "engine/runtime/engine.h"
#include "game/flight/ground_ray.h"
#include "game/state/keys.h"
#include "game/state/names.h"

namespace sw::game {

namespace {
struct Lesson {
    std::string_view text;
    std::string_view english;
};

constexpr std::array kLessons{
    Lesson{"把油门杆推到最上面", "Push the throttle lever all the way up"},
    Lesson{"冲过跑道尽头的线，飞机就听你指挥了",
           "Roll past the line at the runway's end to take control"},
    Lesson{"在左下方向下拖动手指，拉起机头", "Drag down in the lower left to pull the nose up"},
    Lesson{"左右拖动手指，把机头对准一个目标", "Drag sideways to swing the nose onto a target"},
    Lesson{"按开火按钮射击", "Tap the fire button to shoot"},
    Lesson{"点导弹按钮，再按开火发射一枚导弹",
           "Tap the missile button, then fire to launch a missile"},
};

constexpr int kLessonCount = static_cast<int>(kLessons.size());
constexpr float kFullThrottle = 60.0f;
constexpr float kClimbedOut = 40.0f;  // units above the ground
constexpr int kRackSize = 6;
}  // namespace

bool FirstFlightPrompts::done(int lesson) {
    switch (lesson) {
        case 0:
            return prefs().getFloat(keys::kThrottle) >= kFullThrottle;
        case 1:
            return prefs().getInt(keys::kOnrunway) == 0;
        case 2: {
            const SceneObject* aircraft = scene().findWithTag(tags::kPlayer);
            if (!aircraft) return false;
            const auto ground = firstHitThat(scene(), aircraft->position(), {0.0f, -1.0f, 0.0f},
                                             kClimbedOut, isGround);
            return !ground;
        }
        case 3:
            return prefs().getInt(keys::kTargetInLine) == 1;
        case 4:
            return scene().findWithTag(tags::kBullet) != nullptr;
        default:
            return prefs().getInt(keys::kMissile) < kRackSize;
    }
}

bool FirstFlightPrompts::skipped() {
    const Camera* camera = hudCamera.get();
    const SceneObject* button = skipButton.get();
    if (!camera || !button) return false;
    bool tapped = false;
    scanTouches(*camera, input().touches, {.button = button}, [&](const TouchVisit& t) {
        if (t.began && t.onButton) tapped = true;
    });
    return tapped;
}

void FirstFlightPrompts::show(bool visible) {
    for (Component* label :
         {static_cast<Component*>(prompt.get()), static_cast<Component*>(english.get())})
        if (label) label->object().setActive(visible);
    if (SceneObject* button = skipButton.get()) button->setActive(visible);
}

void FirstFlightPrompts::onFrame() {
    const SceneObject* shown = hud.get();
    if (!shown || !shown->activeInHierarchy() || step >= kLessonCount) return;
    if (skipped()) step = kLessonCount;
    while (step < kLessonCount && done(step)) ++step;
    if (step >= kLessonCount) {
        show(false);
        return;
    }
    const Lesson& lesson = kLessons[static_cast<std::size_t>(step)];
    // Assigned into the labels' own strings: a lesson shown for many frames allocates once.
    if (TextLabel3D* text = prompt.get()) text->text.assign(lesson.text);
    if (TextLabel3D* text = english.get()) text->text.assign(lesson.english);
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
