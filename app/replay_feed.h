#pragma once
// A replay script driving an engine's input frame by frame, the same way in both front
// ends: loaded before the engine starts (a bad file is one line and exit 2), attached as
// the engine's input feed, and stopped at its first event that cannot be played (a named
// object that is not on the screen).

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/replay/replay.h"

namespace sw {
class Engine;
}

namespace sw::app {

class ReplayFeed {
  public:
    // Null, with the reason printed on `err`, when the file does not load.
    static std::unique_ptr<ReplayFeed> open(const std::string& path, std::FILE* err);

    // Feeds `engine`'s input from now on; the feed must outlive the engine's frames.
    void attach(Engine& engine);
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    bool finished() const { return player_.finished(); }

  private:
    explicit ReplayFeed(ReplayScript script) : player_(std::move(script)) {}
    ReplayPlayer player_;
    std::uint32_t sceneSerial_ = 0;  // the scene the player last heard of
    std::string error_;
};

}  // namespace sw::app
