#pragma once
// The multi-touch rule for buttons held by fingers. Each frame the touches are examined
// in index order, each cast through a camera; a touch whose ray hits nothing is passed
// over. A touch that begins on a hit (any collider) records its index; a touch that
// ends acts only if its index equals the recorded one. So a finger that began elsewhere
// and ends on a button does nothing, and a second finger that lands on any collider
// takes the record from the first.
//
// Scripts keep one latch per button script:
//
//     latch.scan(*hudCamera, input().touches, [&](const TouchHit& t) {
//         if (t.began && button.matches(t.hit)) press();
//         if (t.endedHere && button.matches(t.hit)) release();
//     });

#include <cstddef>
#include <vector>

#include "engine/input/input.h"
#include "engine/interaction/button.h"

namespace sw {

struct TouchHit {
    int index = 0;
    const Touch& touch;
    const RaycastHit& hit;
    bool began = false;
    bool endedHere = false;  // ended, and its index is the recorded one
};

class TouchLatch {
public:
    // The game's scripts start with index 1 recorded, before any touch began.
    explicit TouchLatch(int recorded = 1) : recorded_(recorded) {}
    int recorded() const { return recorded_; }

    template <class OnHit>
    void scan(const Camera& camera, const std::vector<Touch>& touches, OnHit&& onHit) {
        for (std::size_t i = 0; i < touches.size(); ++i) {
            const Touch& touch = touches[i];
            const std::optional<RaycastHit> hit = touchHit(camera, touch);
            if (!hit) continue;
            const int index = static_cast<int>(i);
            const bool began = touch.phase == TouchPhase::Began;
            if (began) recorded_ = index;
            const bool endedHere = touch.phase == TouchPhase::Ended && index == recorded_;
            onHit(TouchHit{index, touch, *hit, began, endedHere});
        }
    }

    // True if a touch ended on the target this frame and its index is the recorded one.
    bool endedOn(const Camera& camera, const std::vector<Touch>& touches, const ButtonTarget& target) {
        bool ended = false;
        scan(camera, touches, [&](const TouchHit& t) { ended = ended || (t.endedHere && target.matches(t.hit)); });
        return ended;
    }

private:
    int recorded_;
};

}  // namespace sw
