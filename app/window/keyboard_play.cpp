#include "app/window/keyboard_play.h"

#include <algorithm>

namespace sw::app {

namespace {
bool inside(const KeyArea& a, glm::vec2 p) {
    return p.x >= a.x && p.x <= a.x + a.width && p.y >= a.y && p.y <= a.y + a.height;
}

float approach(float value, float target, float step) {
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}
}  // namespace

void KeyboardPlay::update(const HeldKeys& keys, const KeyboardControls& controls, glm::vec2 screen,
                          float seconds, InputTracker& input) {
    // Steering: the arrows deflect a stick that ramps up while they are held and eases back
    // to the centre when they are let go; the finger moves at the stick's deflection, so a
    // tap nudges and a held key swings. At the area's edge the finger is lifted and goes
    // back to the centre on the next frame, as a thumb would; it lifts too once the stick
    // has come back to the centre.
    const glm::vec2 dir{(keys.right ? 1.0f : 0.0f) - (keys.left ? 1.0f : 0.0f),
                        (keys.up ? 1.0f : 0.0f) - (keys.down ? 1.0f : 0.0f)};
    const glm::vec2 move = stick_ * controls.steeringSpeed * seconds;
    for (int axis = 0; axis < 2; ++axis) {
        const bool pushing = dir[axis] != 0.0f && stick_[axis] * dir[axis] >= 0.0f;
        stick_[axis] = approach(stick_[axis], dir[axis],
                                seconds / (pushing ? kStickRampSeconds : kStickReturnSeconds));
    }
    const KeyArea steer = controls.steeringOn(screen);
    if (dir != glm::vec2(0.0f) || move != glm::vec2(0.0f)) {
        if (!steering_) {
            steeringAt_ = steer.centre();
            input.fingerDown(kSteeringFinger, steeringAt_);
            steering_ = true;
        } else {
            const glm::vec2 next = steeringAt_ + move;
            if (inside(steer, next)) {
                steeringAt_ = next;
                input.fingerMove(kSteeringFinger, steeringAt_);
            } else {
                input.fingerUp(kSteeringFinger);
                steering_ = false;
            }
        }
    } else if (steering_) {
        input.fingerUp(kSteeringFinger);
        steering_ = false;
    }

    // Lever: the finger goes down where the lever was left and slides with the keys.
    const float leverDir = (keys.leverUp ? 1.0f : 0.0f) - (keys.leverDown ? 1.0f : 0.0f);
    const KeyArea lever = controls.leverOn(screen);
    auto leverPoint = [&] {
        return glm::vec2(lever.centre().x, lever.y + leverHeight_ * lever.height);
    };
    if (leverDir != 0.0f) {
        if (!lever_) {
            input.fingerDown(kLeverFinger, leverPoint());
            lever_ = true;
        } else {
            leverHeight_ =
                std::clamp(leverHeight_ + leverDir * controls.leverSpeed * seconds, 0.0f, 1.0f);
            input.fingerMove(kLeverFinger, leverPoint());
        }
    } else if (lever_) {
        input.fingerUp(kLeverFinger);
        lever_ = false;
    }

    if (keys.fire && !fire_) input.fingerDown(kFireFinger, controls.fireOn(screen).centre());
    if (!keys.fire && fire_) input.fingerUp(kFireFinger);
    fire_ = keys.fire;
}

}  // namespace sw::app
