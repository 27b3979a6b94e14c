/*
 * Plays a parsed script into an InputTracker, frame by frame. sceneOpened() starts the script's
 * sections in order and notes the frame each began on, and apply() feeds in the events that are
 * due by the given frame. next_ marks the next event to play and section_ the number of sections
 * begun; an event waits until its section has begun. The first failure is kept in error_ and ends
 * the playback for good.
 */
#include <cassert>
#include <cmath>

#include "engine/core/quote.h"
#include "engine/replay/replay.h"

namespace sw {

void ReplayPlayer::sceneOpened(std::string_view name, std::uint64_t frame) {
    // Sections begin in order, each once the events before it have all played.
    const bool earlierPlayed = finished() || script_.events[next_].section > section_;
    if (!earlierPlayed || section_ >= script_.scenes.size()) return;
    // Another scene in between is ignored: the section goes on waiting for its own name.
    if (script_.scenes[section_] != name) return;
    ++section_;
    sectionStart_ = frame;
}

// Section 0 needs no scene, so its events can play from the start. The caller checks next_ against
// the list's size first.
bool ReplayPlayer::nextSectionBegun() const {
    return script_.events[next_].section <= section_;
}

bool ReplayPlayer::apply(std::uint64_t frame, InputTracker& input, const ReplayResolver& resolve,
                         std::string& error) {
    assert((!lastApplied_ || frame >= *lastApplied_) && "replay frames must not go back");
    if (!error_.empty()) {
        error = error_;
        return false;
    }
    lastApplied_ = frame;

    // With a section begun at frame 100, its event for frame 20 plays at 120. Events due on
    // skipped frames play late, in order, on the next call.
    for (; next_ < script_.events.size() && nextSectionBegun() &&
           sectionStart_ + script_.events[next_].frame <= frame;
         ++next_) {
        const ReplayEvent& e = script_.events[next_];
        // The names and reasons come from the script and the scene: escaped, the line
        // stays one line and sends no control bytes to the terminal.
        const auto fail = [&](const std::string& what) {
            error_ = script_.fileName + ":" + std::to_string(e.line) + ": " + escapeControls(what);
            error = error_;
            return false;
        };
        glm::vec2 position = e.position;
        if (!e.object.empty()) {
            std::string why;
            std::optional<glm::vec2> found;
            // Calling an empty std::function would throw, hence the test.
            if (resolve)
                found = resolve(e.object, why);
            else
                why = "no scene to look it up in";
            if (!found)
                return fail("cannot place @" + e.object + ": " +
                            (why.empty() ? "no such object" : why));
            position = *found;
        }
        if (e.action == ReplayAction::TouchDrag) {
            const std::optional<glm::vec2> at = input.fingerPosition(e.touchId);
            // continue still advances next_, so the event is spent, not retried.
            if (!at) continue;  // a finger that is not down does not move
            // The parser bounds the offset alone; the sum with the finger's place can still pass
            // the limit, for instance after several drags.
            position += *at;
            // Not NaN either: it fails every comparison.
            if (!(std::fabs(position.x) <= kReplayMaxMagnitude &&
                  std::fabs(position.y) <= kReplayMaxMagnitude))
                return fail("touch drag takes finger " + std::to_string(e.touchId) + " " +
                            replayOutOfRange());
        }

        switch (e.action) {
            case ReplayAction::TouchDown:
                input.fingerDown(e.touchId, position);
                break;
            case ReplayAction::TouchMove:
            case ReplayAction::TouchDrag:
                input.fingerMove(e.touchId, position);
                break;
            case ReplayAction::TouchUp:
                input.fingerUp(e.touchId);
                break;
            case ReplayAction::MouseDown:
                input.mouseDown(position);
                break;
            case ReplayAction::MouseMove:
                input.mouseMove(position);
                break;
            case ReplayAction::MouseUp:
                input.mouseUp(position);
                break;
            case ReplayAction::KeyTap:
                input.keyDown(e.key);
                input.keyUp(e.key);
                break;
            case ReplayAction::KeyHold:
                input.keyDown(e.key);
                break;
            case ReplayAction::KeyRelease:
                input.keyUp(e.key);
                break;
            case ReplayAction::Tilt:
                input.tilt(e.tilt);
                break;
            case ReplayAction::FocusLost:
                input.loseFocus();
                break;
            case ReplayAction::FocusGained:
                input.gainFocus();
                break;
        }
    }
    return true;
}

}  // namespace sw
