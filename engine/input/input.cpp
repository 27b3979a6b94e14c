/*
 * Collects raw touch, mouse, key and focus events and turns them into one consistent state per
 * frame. Event methods only update the tracker's fields; beginFrame() drops finished fingers,
 * builds the frame and clears the one-frame flags. Those flags stay set until then, so a press and
 * release between two frames still shows. fingers_ and fingerIndex_ must change together, as each
 * index is a position in the vector.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace sw {

InputTracker::Finger* InputTracker::finger(int id) {
    const auto it = fingerIndex_.find(id);
    return it == fingerIndex_.end() ? nullptr : &fingers_[it->second];
}

const InputTracker::Finger* InputTracker::finger(int id) const {
    const auto it = fingerIndex_.find(id);
    return it == fingerIndex_.end() ? nullptr : &fingers_[it->second];
}

void InputTracker::fingerDown(int id, glm::vec2 position) {
    if (Finger* f = finger(id)) {
        if (!f->upPending) {
            f->position = position;  // a second "down" for a finger already down is a move
            return;
        }
        f->replaced = true;  // dropped by the next frame, unseen
    }
    // The size before the push is the new entry's index. If finger 7 sits at index 0, lifted, and
    // comes down again, the old entry stays at 0 and the id now leads to 1.
    fingerIndex_[id] = fingers_.size();
    fingers_.push_back(Finger{id, position, position, true, false});
}

void InputTracker::fingerMove(int id, glm::vec2 position) {
    // Moves after a lift are ignored, so the Ended touch keeps the position it was lifted at.
    if (Finger* f = finger(id); f && !f->upPending) f->position = position;
}

void InputTracker::fingerUp(int id) {
    // The entry stays in place until beginFrame() has reported it as Ended.
    if (Finger* f = finger(id)) f->upPending = true;
}

std::optional<glm::vec2> InputTracker::fingerPosition(int id) const {
    const Finger* f = finger(id);
    if (f && !f->upPending) return f->position;
    return std::nullopt;
}

void InputTracker::mouseDown(glm::vec2 position) {
    mouseUsed_ = true;
    mousePosition_ = position;
    // Only a change from up to down counts as a press; a repeated down event just moves the
    // pointer.
    if (!mouseHeld_) mousePressed_ = true;
    mouseHeld_ = true;
}

void InputTracker::mouseMove(glm::vec2 position) {
    mouseUsed_ = true;
    mousePosition_ = position;
}

void InputTracker::mouseUp(glm::vec2 position) {
    mouseUsed_ = true;
    mousePosition_ = position;
    if (mouseHeld_) mouseReleased_ = true;
    mouseHeld_ = false;
}

void InputTracker::cancelTouches() {
    fingers_.clear();
    fingerIndex_.clear();
    // With mouseHeld_ cleared, the later mouseUp() registers no release.
    mouseHeld_ = mousePressed_ = mouseReleased_ = false;
}

void InputTracker::keyDown(Key key) {
    int k = static_cast<int>(key);
    // Repeated down events for a key that is already held do not count as new presses.
    if (!keyDown_[k]) keyWentDown_[k] = true;
    keyDown_[k] = true;
}

void InputTracker::keyUp(Key key) {
    // keyWentDown_ is left alone, so a key tapped between frames still reads as pressed, though
    // not held.
    keyDown_[static_cast<int>(key)] = false;
}

void InputTracker::loseFocus() {
    if (focused_) focusWentAway_ = true;
    focused_ = false;
}

const InputFrame& InputTracker::beginFrame() {
    // Fingers reported Ended last frame are gone now, and so are those lifted and put down
    // again since (their id has a new entry, further on).
    for (const Finger& f : fingers_)
        if (f.endedReported && !f.replaced) fingerIndex_.erase(f.id);
    // Erasing shifts the entries behind, so every index is written again. No id is left twice,
    // because the older entry of a pair is marked replaced and goes here.
    if (std::erase_if(fingers_, [](const Finger& f) { return f.endedReported || f.replaced; }) > 0)
        for (std::size_t i = 0; i < fingers_.size(); ++i) fingerIndex_[fingers_[i].id] = i;

    frame_.touches.clear();
    for (Finger& f : fingers_) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        if (f.began) {
            t.phase = TouchPhase::Began;
            f.began = false;
        } else {
            // Measured from the last reported position, so several moves in one frame add up: from
            // x 10 to 12 to 14 gives 4. A touch that has just begun keeps a zero delta.
            t.delta = f.position - f.lastReported;
            if (f.upPending) {
                t.phase = TouchPhase::Ended;
                f.endedReported = true;
            } else
                t.phase = (t.delta.x != 0.0f || t.delta.y != 0.0f) ? TouchPhase::Moved
                                                                   : TouchPhase::Stationary;
        }
        f.lastReported = f.position;
        frame_.touches.push_back(t);
    }
    // A finger that went down and up between two frames shows Began now and Ended next
    // frame, so no tap is lost.

    PointerState& p = frame_.pointer;
    if (mouseUsed_) {
        p.position = mousePosition_;
        p.held = mouseHeld_;
        p.pressed = mousePressed_;
        p.released = mouseReleased_;
    } else if (!frame_.touches.empty()) {
        // The front entry is the finger that went down earliest among those still tracked.
        const Touch& t = frame_.touches.front();
        p.position = t.position;
        p.pressed = t.phase == TouchPhase::Began;
        p.released = t.phase == TouchPhase::Ended;
        p.held = t.phase != TouchPhase::Ended;
    } else {
        // The position is not reset and stays where the pointer last was.
        p.pressed = p.released = p.held = false;
    }
    mousePressed_ = mouseReleased_ = false;
    // A held button keeps the pointer with the mouse through frames without mouse events.
    mouseUsed_ = mouseHeld_;  // a released mouse hands the pointer back to touch 0

    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        frame_.keyPressed[k] = keyWentDown_[k];
        frame_.keyHeld[k] = keyDown_[k];
        keyWentDown_[k] = false;
    }
    frame_.focused = focused_;
    frame_.focusLost = focusWentAway_;
    focusWentAway_ = false;
    // The reference is to a member that the next call overwrites, so a caller that needs an older
    // frame must copy it.
    return frame_;
}

}  // namespace sw
