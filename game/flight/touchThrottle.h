#pragma once
// The throttle lever on the HUD: dragged up and down through four one-unit bands, it
// writes 0 (on the runway) or 15, 30, 45 or 60 to "throttle" every frame.

#include "engine/camera/camera.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "engine/physics/raycast_hit.h"
#include "engine/runtime/behaviour.h"

namespace sw::game {

class touchThrottle : public Behaviour {
  public:
    static constexpr float kBottom = 30.7061f;  // world height of the lever's lowest stop
    static constexpr float kTop = 34.7061f;

    Ref<Camera> hudCamera;
    RaycastHit hit;
    Ray myRay;
    Touch touch;

    void onStart() override;
    void onFrame() override;

    // The setting for a lever height (already clamped), on the runway or past it.
    static float bandFor(float height, bool onRunway);

    static void describe(Fields<touchThrottle>& f);

  private:
    // Desktop players move the lever with W/S: the keyboard is told where its travel is
    // whenever the lever's place across the screen changes (a resize, the left-handed HUD).
    void tellKeyboard();
    float toldForX_ = 0.0f;
    bool told_ = false;
};

}  // namespace sw::game
