/*
 * Publishes flight state through the preferences, where other code can read it. The start stores
 * the aircraft and scene flag, and each frame stores the elapsed time and scans the touches for a
 * press or release of this object, which becomes the throttle value. The time-bar fields stand
 * apart: the start fills them and gameCalculation() reads timeBarValue.
 */
#include "game/flight/HudCameraScript.h"

#include "engine/interaction/touches.h"
#include "engine/runtime/engine.h"
#include "game/state/keys.h"

namespace sw::game {

void HudCameraScript::onStart() {
    prefs().setInt(keys::kVehicle, 1);
    prefs().setInt(keys::kScenee, 0);
    consumeLifeFlag = true;
    // Replaces any value the scene gave. From this start, about 0.52, gameCalculation() would pick
    // the 150 band.
    timeBarValue = kTimeBarStart;
    totalTime = mytime;
}

void HudCameraScript::onFrame() {
    // The cast drops the fraction, so 59.9 seconds is stored as 59. It stands before the camera
    // test, so the time is published even without a HUD camera.
    prefs().setInt(keys::kClosecalls, static_cast<int>(time().sinceSceneLoad()));

    const Camera* camera = HudCamera.get();
    if (!camera) return;
    // The latch is a member because the scan needs it kept from one frame to the next.
    const TouchScan scan{.button = &object(),
                         .flags = kTouchVisitMisses | kTouchEndOnButtonOnly,
                         .latch = &myTouchCount};
    scanTouches(*camera, input().touches, scan, [&](const TouchVisit& t) {
        touch = t.touch;
        myRay = t.ray;
        // The flags ask for touches that miss as well, so hit may be empty. A miss still updates
        // touch and myRay, while the hit field keeps the last real one.
        if (!t.hit) return;
        hit = *t.hit;
        // The scan also visits touches on other objects, so a press counts only when it is on this
        // button.
        if (t.began && t.onButton) prefs().setFloat(keys::kThrottle, 1.0f);
        if (t.endedHere) prefs().setFloat(keys::kThrottle, 0.0f);
    });
}

void HudCameraScript::gameCalculation() {
    // Four tests, each overwriting the last: the band edges 0.5 and 0.3 go to the lower band.
    if (timeBarValue <= 0.0f) gameOver = true;
    // Above 0.9 or below 0 no band matches and earning keeps its last value. At exactly 0 the game
    // is over and earning is still set to 90. gameOver is raised here but not cleared.
    if (timeBarValue >= 0.5f && timeBarValue <= 0.9f) earning = 150;
    if (timeBarValue >= 0.3f && timeBarValue <= 0.5f) earning = 120;
    if (timeBarValue >= 0.0f && timeBarValue <= 0.3f) earning = 90;
}

void HudCameraScript::describe(Fields<HudCameraScript>& f) {
    f.add("HudCamera", &HudCameraScript::HudCamera)
        .add("pauseButton", &HudCameraScript::pauseButton)
        .add("cameraButton", &HudCameraScript::cameraButton)
        .add("raceButton", &HudCameraScript::raceButton)
        .add("racepressed", &HudCameraScript::racepressed)
        .add("breakButton", &HudCameraScript::breakButton)
        .add("breakpressed", &HudCameraScript::breakpressed)
        .add("handbreak", &HudCameraScript::handbreak)
        .add("handbreakpressed", &HudCameraScript::handbreakpressed)
        .add("gearButton", &HudCameraScript::gearButton)
        .add("timeBar", &HudCameraScript::timeBar)
        .add("lifesNumber", &HudCameraScript::lifesNumber)
        .add("levelStrip", &HudCameraScript::levelStrip)
        .add("controls", &HudCameraScript::controls)
        .add("help", &HudCameraScript::help)
        .add("Vehicle", &HudCameraScript::Vehicle)
        .add("Vehicle1", &HudCameraScript::Vehicle1)
        .add("Vehicle2", &HudCameraScript::Vehicle2)
        .add("Vehicle3", &HudCameraScript::Vehicle3)
        .add("Vehicle4", &HudCameraScript::Vehicle4)
        .add("adio", &HudCameraScript::adio)
        .add("isPause", &HudCameraScript::isPause)
        .add("gameOver", &HudCameraScript::gameOver)
        .add("mytime", &HudCameraScript::mytime)
        .add("timeBarValue", &HudCameraScript::timeBarValue)
        .add("totalTime", &HudCameraScript::totalTime)
        .add("earning", &HudCameraScript::earning)
        .add("settingsss", &HudCameraScript::settingsss);
}

}  // namespace sw::game
