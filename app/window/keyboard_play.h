#pragma once
// Turns held keys into fingers on the screen areas of KeyboardControls (see there), so a
// desktop player flies with the same touch model as a phone player. Call update() once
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

    void update(const HeldKeys& keys, const KeyboardControls& controls, glm::vec2 screen,
                float seconds, InputTracker& input);

  private:
    bool steering_ = false, lever_ = false, fire_ = false;
    glm::vec2 steeringAt_{0.0f};
    float leverHeight_ = 0.0f;  // 0 bottom to 1 top of the lever area
};

}  // namespace sw::app
