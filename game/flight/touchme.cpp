/*
 * Handles touches for one HUD button and watches the stored outcome for a crash. onFrame runs the
 * crash watch first, then scans the touches through the button's camera and hands presses to
 * pressed() and releases to released(). The touch latch in myTouchCount and the gear state in temp
 * carry over from frame to frame.
 */
#include "game/flight/touchme.h"

#include "engine/animation/animation.h"
#include "engine/interaction/touches.h"
#include "engine/runtime/engine.h"
#include "engine/visual/sprite_renderer.h"
#include "game/flight/FlightView.h"
#include "game/state/keys.h"
#include "game/state/names.h"

namespace sw::game {

namespace {
constexpr float kDimmed = 0.3f;
}  // namespace

void touchme::onFrame() {
    // The outcome can stay at crash for many frames, so temp1 is cleared to start the routine
    // once. This stands before the camera check, so the watch works without a camera too.
    if (temp1 && prefs().getString(keys::kGameOver) == outcome::kCrash) {
        startRoutine("waitanddest", waitanddest());
        temp1 = false;
    }

    const Camera* camera = fixedCam.get();
    if (!camera) return;
    const TouchScan scan{.button = &object(),
                         .flags = kTouchVisitMisses | kTouchEndOnButtonOnly,
                         .latch = &myTouchCount};
    scanTouches(*camera, input().touches, scan, [&](const TouchVisit& t) {
        touch = t.touch;
        myRay = t.ray;
        // A touch over empty space still updates touch and myRay, while hit keeps the last thing
        // struck.
        if (!t.hit) return;
        hit = *t.hit;
        if (SceneObject* struck = hit.object.get(); struck && t.began) pressed(*struck);
        if (t.endedHere) released();
    });
}

void touchme::pressed(SceneObject& struck) {
    // The struck object can be any collider the touch began on, so the pause and the dimming need
    // this check.
    if (&struck == &object()) {
        if (object().name() == names::kPauseButton) clock().setTimeScale(0.0f);
        tint(kDimmed);
    }
    // By name, whichever button carries this copy: every copy that knows the gear button
    // flips its own gear state on the same tap.
    if (SceneObject* button = gear.get(); button && struck.name() == button->name()) toggleGear();
}

void touchme::released() {
    tint(1.0f);
    if (object().name() != names::kCameraButton) return;
    if (SceneObject* camera = flightCamera_.get(scene()))
        if (FlightView* view = camera->get<FlightView>()) view->SwitchCameras();
}

// Needs a live gear reference, which pressed() checks just before the call.
void touchme::toggleGear() {
    SceneObject* button = gear.get();
    if (SceneObject* model = fighter_.get(scene()))
        if (Animation* animation = model->get<Animation>())
            animation->play(temp ? "frontwheelin" : "frontwheelout");
    if (SceneObject* up = button->child(1)) up->setActive(temp);
    if (SceneObject* down = button->child(0)) down->setActive(!temp);
    // Flipped last because the steps above read the old state: with temp true they play
    // "frontwheelin", show child 1 and hide child 0, and then temp becomes false.
    temp = !temp;
}

void touchme::tint(float alpha) {
    // Replaces the whole colour, so a sprite with a tint of its own turns white here.
    if (auto* sprite = object().get<SpriteRenderer>()) sprite->color = {1.0f, 1.0f, 1.0f, alpha};
}

Routine touchme::waitanddest() {
    co_await seconds(kCrashToResults);
    engine().loadScene(scenes::kGameOver);
}

void touchme::describe(Fields<touchme>& f) {
    f.add("myTouchCount", &touchme::myTouchCount)
        .add("fixedCam", &touchme::fixedCam)
        .add("gear", &touchme::gear)
        .add("temp", &touchme::temp)
        .add("temp1", &touchme::temp1);
}

}  // namespace sw::game
