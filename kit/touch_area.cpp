#include "kit/touch_area.h"

namespace sw::kit {

void TouchArea::updateSlide(glm::vec2 p) {
    // Divides by the far edge, not the width: the boost's 0..1 runs from the left screen
    // edge to the middle for the lower-left quarter.
    slide_ = {(p.x - rect_.x) / (rect_.x + rect_.width),
              (p.y - rect_.y) / (rect_.y + rect_.height)};
}

glm::vec2 TouchArea::drag(const InputFrame& input, bool smoothing, std::span<const int> taken) {
    const auto isTaken = [taken](int id) {
        for (int t : taken)
            if (t == id) return true;
        return false;
    };
    // The followed finger is gone once it is lifted or taken.
    bool followedHere = false;
    for (const Touch& t : input.touches)
        if (t.fingerId == finger_ && t.phase != TouchPhase::Ended && !isTaken(t.fingerId))
            followedHere = true;
    if (!followedHere) finger_ = kNoFinger;

    glm::vec2 result{0.0f};
    const float screenHeight = input.screenSize.y;
    for (const Touch& t : input.touches) {
        if (!rect_.contains(t.position) || isTaken(t.fingerId)) continue;
        updateSlide(t.position);
        const glm::vec2 point{t.position.x, screenHeight - t.position.y};
        // A finger going down takes the drag over; a resting one does when none is followed.
        if (t.phase == TouchPhase::Began ||
            (finger_ == kNoFinger && t.phase != TouchPhase::Ended)) {
            finger_ = t.fingerId;
            previous_ = current_ = point;
            result = glm::vec2(0.0f);
            continue;
        }
        if (t.fingerId != finger_) continue;
        current_ = point;
        result = current_ - previous_;
        previous_ = smoothing ? previous_ + (current_ - previous_) * 0.5f : current_;
    }
    return result;
}

bool TouchArea::press(const InputFrame& input) {
    bool pressed = false;
    for (const Touch& t : input.touches) {
        if (!rect_.contains(t.position)) continue;
        updateSlide(t.position);
        if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Stationary) pressed = true;
    }
    return pressed;
}

}  // namespace sw::kit
