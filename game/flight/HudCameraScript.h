#pragma once
// On the HUD camera of every level: resets the chosen aircraft and the scene flag at its
// start, publishes the mission's elapsed whole seconds every frame, and turns a touch on
// its own object into a throttle command (1 while it goes down, 0 when it comes up). It
// also carries the time-bar record, whose reward band gameCalculation() picks; nothing in
// the game calls it.

#include "engine/camera/camera.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "engine/interaction/touches.h"
#include "engine/physics/raycast_hit.h"
#include "engine/runtime/behaviour.h"

namespace sw::game {

class HudCameraScript : public Behaviour {
  public:
    static constexpr float kTimeBarStart = 0.5229497f;

    Ref<Camera> HudCamera;
    // References a scene may fill; no step of this script reads them.
    ObjectRef pauseButton, cameraButton, raceButton, racepressed, breakButton, breakpressed,
        handbreak, handbreakpressed, gearButton, timeBar, lifesNumber, levelStrip, controls, help,
        Vehicle, Vehicle1, Vehicle2, Vehicle3, Vehicle4;
    AudioClipRef adio;
    bool isPause = false;
    bool gameOver = false;
    float mytime = 0.0f;
    float timeBarValue = 0.0f;
    float totalTime = 0.0f;
    int earning = 0;
    Touch touch;
    ObjectRef settingsss;

    void onStart() override;
    void onFrame() override;

    // Maps timeBarValue to the reward band; an empty bar is the game's end.
    void gameCalculation();
    void setConsumeLifeFlag() { consumeLifeFlag = true; }
    // Kept for scenes to bind to controls or animations; they do nothing.
    void playBreakSound() {}
    void playBusSound() {}
    void stopBusSound() {}
    void gameOverFunction() {}
    void BusStopFunction() {}

    static void describe(Fields<HudCameraScript>& f);

  private:
    RaycastHit hit;
    Ray myRay;
    Ray ray;
    bool consumeLifeFlag = false;
    int myTouchCount = kTouchLatchStart;
};

}  // namespace sw::game
