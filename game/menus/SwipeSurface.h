#pragma once
// The flick rule the two browsing screens share (touchme1 on the aircraft screen, swipeme
// on the mission-type screen). Touches are scanned through hudCamera with the multi-touch
// latch (engine/interaction/touches.h): the touch that last began, moved or rested on a
// collider holds myTouchCount, and only that touch decides when it ends. The decision
// looks at the touch's movement in its last moving frame, not at the whole distance: a
// flick of 10 pixels or more to the right steps to the next entry, to the left to the
// previous one, as far as "limit" (the screen's index) allows. A finger that rests before
// lifting clears both movements, so it steps nothing; the movements are never reset at the
// end of a touch, so a quick tap after a flick repeats the flick.
//
// Both also slide the screen's header and footer into place at scene start.

#include <glm/vec2.hpp>

#include "engine/camera/camera.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "engine/interaction/touches.h"
#include "engine/physics/raycast_hit.h"
#include "engine/runtime/behaviour.h"

namespace sw::game {

class SwipeSurface : public Behaviour {
  public:
    static constexpr float kFlick = 10.0f;  // pixels in one frame

    Touch touch;
    Ref<Camera> hudCamera;
    ObjectRef header, footer;

    // +1 next, -1 previous, 0 nothing, for a movement dx at the screen's index `limit`.
    static int swipeDirection(int limit, float dx);

  protected:
    // A member of this class as a field of the script T, for T::describe.
    template <class T, class M>
    static M T::*field(M SwipeSurface::*member) {
        return static_cast<M T::*>(member);
    }

    void slideBarsIn();
    // One frame of the gesture. With ownSurfaceOnly, only touches on the script's own
    // collider record movements and decide; any collider still takes the latch.
    void gesture(bool ownSurfaceOnly);
    // A touch that ended and decided: +1 next, -1 previous, 0 nothing.
    virtual void decided(int direction) = 0;

    int myTouchCount = kTouchLatchStart;

  private:
    RaycastHit hit;
    Ray myRay;
    glm::vec2 start_pos{0.0f};
    glm::vec2 end_pos{0.0f};
};

}  // namespace sw::game
