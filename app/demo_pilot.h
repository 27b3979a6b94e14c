#pragma once
// The built-in pilot of `--demo`: plays the road from the boot scene through the menus, a
// mission and the results screen back to the main menu, through the touch interface only
// (the same fingers a player uses, pressing the screens' objects where they are drawn),
// and prints a line per screen it passes:
//
//     demo <seconds> <scene>: <what it did there>
//
// Each screen has a short plan, a replay script whose frames count from the screen's
// first frame, started when the screen opens; a level is flown by the level pilot. The road is done
// when the main menu opens again after a mission; a screen that does not move on within
// its time is reported as stuck.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "app/level_pilot.h"
#include "engine/replay/replay.h"

namespace sw {
class Engine;
class Scene;
}  // namespace sw

namespace sw::app {

class DemoPilot {
  public:
    static constexpr double kStuckSeconds = 60.0;

    explicit DemoPilot(std::FILE* out) : out_(out) {}

    // Drives `engine`'s input from now on; the pilot must outlive the engine's frames.
    void attach(Engine& engine);
    bool done() const { return done_ || !error_.empty(); }
    // Empty while all goes to plan; else why the road stopped.
    const std::string& error() const { return error_; }

  private:
    void feed(Engine& engine, std::uint64_t frame, InputTracker& input);
    void openScreen(Engine& engine, const Scene& scene, std::uint64_t frame);
    void report(const Engine& engine, const std::string& text) const;

    std::FILE* out_;
    std::string screen_;
    std::uint64_t screenStart_ = 0;
    std::optional<ReplayPlayer> plan_;
    LevelPilot levelPilot_;
    bool flown_ = false;
    bool done_ = false;
    std::string error_;
};

// The exit status of a demo run: 0 when the road ended as planned, else 1 after one line
// on `err` saying where it stopped.
int demoStatus(const DemoPilot& pilot, std::FILE* err);

}  // namespace sw::app
