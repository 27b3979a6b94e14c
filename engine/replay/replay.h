#pragma once
// Replay scripts drive a headless run frame by frame: a text file of timed input events
// (touches, mouse, keys, tilt, the window's focus) that a ReplayPlayer feeds into an InputTracker.
// A position may name a scene object ("@Play button") instead of giving pixels; the engine turns
// the name into a screen point when the event is played. A line "scene <name>" starts a
// section whose frames count from the first frame of the next opening of that scene, once
// every earlier event has played, so a script can follow a road whose screens take as long
// as they take. The format is described in README.md.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

namespace sw {

inline constexpr std::size_t kReplayMaxBytes = 16u << 20;
inline constexpr std::size_t kReplayMaxLineLength = 4096;
// Every number of a script but its frames (coordinates, movements, tilts) is at most this
// far from 0: room for any screen and far off it, while the sums, differences and squares
// the input and the game make of them stay far from a float's limits.
inline constexpr float kReplayMaxMagnitude = 1e6f;
// How an error says a number went past kReplayMaxMagnitude.
inline std::string replayOutOfRange() {
    return "out of range (at most " + std::to_string(static_cast<int>(kReplayMaxMagnitude)) +
           " either way)";
}

enum class ReplayAction {
    TouchDown,
    TouchMove,
    TouchDrag,  // by a movement, from where the finger is
    TouchUp,
    MouseDown,
    MouseMove,
    MouseUp,
    KeyTap,  // pressed and let go within the frame
    KeyHold,
    KeyRelease,
    Tilt,
    FocusLost,  // the window loses focus, or the app goes to the background
    FocusGained,
};

struct ReplayEvent {
    std::uint64_t frame = 0;  // from the start of its section
    std::size_t section = 0;  // 0: from the run's first frame; n: after the n-th scene line
    int line = 0;             // where it was written, for errors found while playing
    ReplayAction action = ReplayAction::TouchDown;
    int touchId = 0;
    Key key = Key::Escape;
    glm::vec2 position{
        0.0f};             // touch and mouse, unless `object` names the place; a drag's movement
    std::string object;    // the scene object named by "@...", or empty
    glm::vec3 tilt{0.0f};  // acceleration in g
};

struct ReplayScript {
    std::string fileName;
    std::vector<ReplayEvent> events;  // in file order, frames never decreasing in a section
    std::vector<std::string> scenes;  // the scene each section after the first waits for
};

struct ReplayParseResult {
    ReplayScript script;
    std::string error;  // "<file>:<line>: <what is wrong>"; empty when the script is good
    bool ok() const { return error.empty(); }
};

ReplayParseResult parseReplay(std::string_view text, std::string_view fileName);
// Only a regular file (or a link to one) is read: a FIFO or a device is refused, never
// waited on.
ReplayParseResult loadReplay(const std::string& path);

// Finds the screen point of a named scene object, or returns nothing and says why in error.
using ReplayResolver =
    std::function<std::optional<glm::vec2>(const std::string& name, std::string& error)>;

class ReplayPlayer {
  public:
    explicit ReplayPlayer(ReplayScript script) : script_(std::move(script)) {}

    // A scene opened; `frame` is its first frame. Call before that frame's apply().
    void sceneOpened(std::string_view name, std::uint64_t frame);
    // Feeds `input` the events of `frame`, and of any earlier frame not yet played (so a
    // run that starts late still sees every event, in order). Call once per frame before
    // InputTracker::beginFrame(), with frames never going back. Returns false, with
    // "<file>:<line>: ..." in error, when a named object cannot be placed; the player then
    // stays failed and plays nothing more.
    bool apply(std::uint64_t frame, InputTracker& input, const ReplayResolver& resolve,
               std::string& error);

    // True once every event has played.
    bool finished() const { return next_ == script_.events.size(); }

  private:
    // The section the next event belongs to has begun.
    bool nextSectionBegun() const;

    ReplayScript script_;
    std::size_t next_ = 0;
    std::size_t section_ = 0;         // the latest section begun
    std::uint64_t sectionStart_ = 0;  // its first frame
    std::optional<std::uint64_t> lastApplied_;
    std::string error_;
};

}  // namespace sw
