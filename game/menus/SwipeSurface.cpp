/*
 * Turns one frame of touches into a possible step: gesture scans them through hudCamera, stores
 * the movements of the touch it follows, and when that touch ends passes their difference through
 * swipeDirection to the subclass's decided. The movements and the latch persist between calls, so
 * gesture has to run on each frame of a touch.
 */
#include "game/menus/SwipeSurface.h"

#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tween.h"
#include "game/state/keys.h"

namespace sw::game {

// At limit 1 a dx of 10 gives +1, -10 gives -1 and 9.9 gives 0. At limit 0 only +1 is possible, at
// 2 only -1, and any other limit gives 0.
int SwipeSurface::swipeDirection(int limit, float dx) {
    const bool next = dx >= kFlick && (limit == 0 || limit == 1);
    if (next) return +1;
    const bool previous = dx <= -kFlick && (limit == 1 || limit == 2);
    return previous ? -1 : 0;
}

void SwipeSurface::slideBarsIn() {
    for (const ObjectRef* bar : {&header, &footer})
        if (SceneObject* o = bar->get())
            tween(*o, {.x = 0.0f, .easeType = "easeOutBack", .loopType = 0, .time = 1.0f});
}

void SwipeSurface::gesture(bool ownSurfaceOnly) {
    const Camera* camera = hudCamera.get();
    if (!camera) return;
    const TouchScan scan{
        .button = ownSurfaceOnly ? ButtonTarget(&object()) : ButtonTarget(),
        .flags = kTouchVisitMisses | (ownSurfaceOnly ? kTouchEndOnButtonOnly : kTouchNone),
        .latch = &myTouchCount};
    scanTouches(*camera, input().touches, scan, [&](const TouchVisit& t) {
        touch = t.touch;
        myRay = t.ray;
        // Misses still update touch and myRay, but hit keeps the last collider struck.
        if (!t.hit) return;
        hit = *t.hit;
        const bool records = !ownSurfaceOnly || t.onButton;
        switch (t.touch.phase) {
            case TouchPhase::Began:  // the scan took the latch
                if (records) start_pos = t.touch.delta;
                break;
            case TouchPhase::Moved:
                myTouchCount = t.index;
                if (records) end_pos = t.touch.delta;
                break;
            case TouchPhase::Stationary:
                myTouchCount = t.index;
                if (records) start_pos = end_pos = glm::vec2(0.0f);
                break;
            case TouchPhase::Ended:
                if (t.endedHere)
                    decided(swipeDirection(prefs().getInt(keys::kLimit), end_pos.x - start_pos.x));
                break;
        }
    });
}

}  // namespace sw::game
