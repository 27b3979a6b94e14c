/*
 * Turns the height of a HUD lever into a stored throttle setting. Each frame clamps the lever,
 * stores the setting for its height, tells the keyboard again if the lever has shifted across the
 * screen, and then applies touch drags. The object's own world height holds the lever's state
 * between frames.
 */
#include "game/flight/touchThrottle.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/keyboard_controls.h"
#include "engine/interaction/touches.h"
#include "engine/runtime/engine.h"
#include "game/state/keys.h"

namespace sw::game {

void touchThrottle::onStart() {
    prefs().setInt(keys::kHorn, 0);
    prefs().setFloat(keys::kThrottle, 0.0f);
    tellKeyboard();
}

void touchThrottle::tellKeyboard() {
    const Camera* camera = hudCamera.get();
    // Without a camera told_ stays false, so onFrame tries again once there is one.
    if (!camera) return;
    glm::vec3 low = object().position(), high = low;
    low.y = kBottom;
    high.y = kTop;
    const glm::vec3 a = camera->worldToScreenPoint(low), b = camera->worldToScreenPoint(high);
    constexpr float kWidth = 40.0f;
    // The smaller y and the absolute height keep the rectangle valid whichever way screen y runs.
    scene().system<KeyboardControls>().lever = {a.x - kWidth / 2, std::min(a.y, b.y), kWidth,
                                                std::abs(b.y - a.y)};
    toldForX_ = a.x;
    told_ = true;
}

float touchThrottle::bandFor(float y, bool onRunway) {
    // Band edges as written, not sums, so a lever at exactly 31.7061 is in the bottom band.
    if (y <= 31.7061f) return onRunway ? 0.0f : 15.0f;
    // Unlike the edge above, this one and the next belong to the band over them: exactly 32.7061
    // gives 45, not 30.
    if (y < 32.7061f) return 30.0f;
    if (y < 33.7061f) return 45.0f;
    return 60.0f;
}

void touchThrottle::onFrame() {
    glm::vec3 p = object().position();
    // Drags are not clamped where they are applied, so last frame's overshoot is pulled back here
    // before the height is read.
    if (p.y <= kBottom) {
        p.y = kBottom;
        object().setPosition(p);
    } else if (p.y >= kTop) {
        p.y = kTop;
        object().setPosition(p);
    }
    // The band is read before this frame's drag, so the throttle follows a frame late.
    prefs().setFloat(keys::kThrottle, bandFor(p.y, prefs().getInt(keys::kOnrunway) != 0));

    const Camera* camera = hudCamera.get();
    if (!camera) return;
    if (!told_ || camera->worldToScreenPoint(object().position()).x != toldForX_) tellKeyboard();
    scanTouches(*camera, input().touches, {.button = &object()}, [&](const TouchVisit& t) {
        touch = t.touch;
        hit = *t.hit;
        if (!t.onButton) return;
        if (t.began) {
            // Stays 1 after the finger lifts; this class clears it only in onStart.
            prefs().setInt(keys::kHorn, 1);
        } else if (t.touch.phase == TouchPhase::Moved) {
            // Read afresh for each touch, since an earlier one in this scan may have moved the
            // lever. A vertical delta of 5 moves it 0.5 units, half a band.
            const float y = object().position().y;
            if (y >= 29.7061f && y <= kTop)
                object().setPosition(object().position() +
                                     object().up() * (0.1f * t.touch.delta.y));
        }
    });
}

void touchThrottle::describe(Fields<touchThrottle>& f) {
    f.add("hudCamera", &touchThrottle::hudCamera);
}

}  // namespace sw::game
