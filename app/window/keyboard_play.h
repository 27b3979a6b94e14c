#pragma once
// Turns held keys into fingers on the screen areas of KeyboardControls (see there), so a
// desktop player flies with the same touch model as a phone player. The steering finger
// moves up the screen for the up arrow: a push forward, nose down; the down arrow pulls the
// nose up. Call update() once
// a frame before the engine samples its input.

#include "engine/gui/keyboard_controls.h"
#include "engine/input/input.h"

namespace sw::app {

struct HeldKeys {
    bool up = false, down = false, left = false, right = false;
    bool leverUp = false, leverDown = false;
    bool fire = false;
};

class KeyboardPlay {
  public:
    // Finger ids well above the mouse's (0) and the touch screen's.
    static constexpr int kSteeringFinger = 1001, kLeverFinger = 1002, kFireFinger = 1003;
    // The steering stick goes from the centre to full deflection in this long while an
    // arrow is held, and from full back to the centre in this long once it is let go.
    static constexpr float kStickRampSeconds = 0.25f, kStickReturnSeconds = 0.1f;

    void update(const HeldKeys& keys, const KeyboardControls& controls, glm::vec2 screen,
                float seconds, InputTracker& input);

  private:
    bool steering_ = false, lever_ = false, fire_ = false;
    glm::vec2 steeringAt_{0.0f};
    glm::vec2 stick_{0.0f};     // -1 to 1 on each axis; the finger moves at steeringSpeed times it
    float leverHeight_ = 0.0f;  // 0 bottom to 1 top of the lever area
};

}  // namespace sw::app
