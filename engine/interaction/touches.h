#pragma once
// Touches on 3D buttons, the way the in-flight HUD scripts read them. Each frame the
// touches are visited in index order, each cast through a camera; a touch whose ray hits
// nothing is passed over (or visited without a hit, if asked). With a latch (the script's own int,
// so a scene can set it), a touch that begins on a hit (any collider) records its index, and a
// touch that ends is `endedHere` only if its index equals the recorded one. So a finger that began
// on nothing and ends on a button does nothing, and a second finger that lands on any collider
// takes the record from the first. A hit's object is always there: a collider leaves the world with
// its object.
//
// Without a latch a scan still tells which touches began on a hit, for a lever that
// follows its own touches or a slot chosen by the touch that lands on it. The variants are
// flags on one scan rather than copies of the loop:
//
//     scanTouches(*hudCamera, input().touches,
//                 {.button = &object(), .flags = kTouchEndOnButtonOnly, .latch = &myTouchCount},
//                 [&](const TouchVisit& t) {
//                     if (t.began && t.onButton) press();
//                     if (t.endedHere) release();
//                 });

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "engine/interaction/button.h"

namespace sw {

using TouchFlags = unsigned;
enum TouchFlag : TouchFlags {
    kTouchNone = 0,
    // Visit touches whose ray hits nothing too (with no hit), for scripts that keep every
    // touch and ray they look at.
    kTouchVisitMisses = 1u << 0,
    // A latched end counts only over the scan's button (the script's own object).
    kTouchEndOnButtonOnly = 1u << 1,
};

// The index the game's scripts hold before any touch began.
inline constexpr int kTouchLatchStart = 1;

struct TouchScan {
    ButtonTarget button;  // what onButton compares with; none by default
    TouchFlags flags = kTouchNone;
    int* latch = nullptr;  // the recorded index; with none, no touch is endedHere
};

struct TouchVisit {
    int index = 0;
    const Touch& touch;
    const Ray& ray;
    const RaycastHit* hit = nullptr;  // null only for a miss visited under kTouchVisitMisses
    bool onButton = false;            // the hit is on the scan's button
    bool began = false;               // began on a hit this frame (and took the latch)
    bool endedHere = false;           // ended on a hit, its index the recorded one
};

template <class Visit>
void scanTouches(const Camera& camera, const std::vector<Touch>& touches, const TouchScan& scan,
                 Visit&& visit) {
    for (std::size_t i = 0; i < touches.size(); ++i) {
        const Touch& touch = touches[i];
        const int index = static_cast<int>(i);
        const Ray ray = camera.screenPointToRay(touch.position);
        const std::optional<RaycastHit> hit = hitAlong(camera, ray);
        if (!hit) {
            if (scan.flags & kTouchVisitMisses) visit(TouchVisit{index, touch, ray});
            continue;
        }
        const bool onButton = scan.button.matches(*hit);
        const bool began = touch.phase == TouchPhase::Began;
        if (began && scan.latch) *scan.latch = index;
        const bool endedHere = touch.phase == TouchPhase::Ended && scan.latch &&
                               index == *scan.latch &&
                               (onButton || !(scan.flags & kTouchEndOnButtonOnly));
        visit(TouchVisit{index, touch, ray, &*hit, onButton, began, endedHere});
    }
}

}  // namespace sw
