/*
 * Starts, advances and ends the tweens held in the slots. Starting fills a slot, each frame adds
 * the game time passed and writes one coordinate, and finishing empties it.
 */
#include "engine/tween/tweener.h"

#include <cmath>

#include "engine/runtime/engine.h"

namespace sw {

void Tweener::start(Axis axis, float target, float seconds, Ease ease, TweenLoop loop) {
    SceneObject& o = object();
    const int i = static_cast<int>(axis);
    // Written as a negation so that NaN also lands here. Emptying the slot keeps an older tween
    // from overwriting the value next frame.
    if (!(seconds > 0.0f)) {
        glm::vec3 p = o.position();
        p[i] = target;
        o.setPosition(p);
        slots_[i].reset();
        return;
    }
    Running r;
    r.from = o.position()[i];
    r.to = target;
    r.seconds = seconds;
    r.lastSeen = now();
    r.curve = easeFunction(ease);
    r.loop = loop;
    slots_[i] = r;
}

void Tweener::stopAll() {
    for (auto& s : slots_) s.reset();
}

void Tweener::onEnable() {
    const double t = now();
    // Moves the time stamp up to now, so the next step leaves out the time spent disabled.
    for (auto& s : slots_)
        if (s) s->lastSeen = t;
}

void Tweener::onFrame() {
    const double t = now();
    for (int i = 0; i < 3; ++i) {
        std::optional<Running>& slot = slots_[i];
        if (!slot) continue;
        Running& r = *slot;
        const double step = t - r.lastSeen;
        r.lastSeen = t;
        if (step <= 0.0) continue;
        r.elapsed += step;

        float value;
        bool done = false;
        if (r.loop == TweenLoop::None) {
            done = r.elapsed + kEndTolerance >= r.seconds;
            value = done ? r.to : r.curve(static_cast<float>(r.elapsed / r.seconds), r.from, r.to);
        } else {
            const double cycles = r.elapsed / r.seconds;
            double phase = cycles - std::floor(cycles);
            // Odd cycles run backwards: with 2 seconds per cycle, 2.5 elapsed is 1.25 cycles,
            // phase 0.25, turned into 0.75.
            if (r.loop == TweenLoop::PingPong && static_cast<long long>(cycles) % 2 == 1)
                phase = 1.0 - phase;
            value = r.curve(static_cast<float>(phase), r.from, r.to);
        }
        SceneObject& o = object();
        // Read afresh so that the other two coordinates keep whatever others wrote.
        glm::vec3 p = o.position();
        p[i] = value;
        o.setPosition(p);
        if (done) slot.reset();
    }
}

double Tweener::now() const {
    return engine().clock().gameTime();
}

}  // namespace sw
