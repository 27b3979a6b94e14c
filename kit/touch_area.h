#pragma once
// Reads the touches inside one screen rectangle: a drag query (how far the fingers there
// moved, smoothed), a press query (a finger there went down or rests there), and a slide
// value (where in the rectangle the last finger was). Rectangles are in pixels from the
// bottom-left corner; the drag points are kept with y measured from the top.
//
// The drag follows one finger, the last to go down inside (or, when that one is lifted,
// the next one found resting or moving there): a thumb held still on a lever inside the
// same rectangle neither steers nor spoils the steering finger's reading. Fingers the
// caller names as taken (by a button under them) are left out.

#include <glm/vec2.hpp>
#include <span>

#include "engine/input/input.h"

namespace sw::kit {

struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(glm::vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

class TouchArea {
  public:
    TouchArea() = default;
    // The slide value starts at the rectangle's corner, as the game's boost reads it.
    explicit TouchArea(ScreenRect rect) : rect_(rect), slide_(rect.x, rect.y) {}

    // The movement of the followed finger, if it is inside and had not just begun (current
    // point minus the previous one, which then moves halfway towards the current); (0, 0)
    // otherwise. A finger moving v pixels a frame reads about 2v; once it stops the value
    // halves every frame. Without smoothing the previous point jumps to the current one.
    glm::vec2 drag(const InputFrame& input, bool smoothing = true, std::span<const int> taken = {});
    // A touch inside has just begun or is stationary (a moving one does not count).
    bool press(const InputFrame& input);

    glm::vec2 slide() const { return slide_; }
    const ScreenRect& rect() const { return rect_; }

  private:
    void updateSlide(glm::vec2 position);

    ScreenRect rect_;
    glm::vec2 slide_{0.0f};
    glm::vec2 previous_{0.0f};
    glm::vec2 current_{0.0f};
    static constexpr int kNoFinger = -1000;
    int finger_ = kNoFinger;  // the finger the drag follows
};

}  // namespace sw::kit
