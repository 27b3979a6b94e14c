#pragma once
// --log-prefs: each time a frame hands its changed preferences to the writer, one line per
// key whose value changed since the lines before, flushed at once:
//
//     prefs <frame> <key> <int|float|string> <value>
//
// The lines of one frame are what that frame's batch commits in one transaction, so a
// reader can rebuild, in order, every state the preference file goes through (the
// preference kill test does, and watches the lines to kill a run just after a batch).
// What a scene load writes (the old scene's objects going, the new ones made) goes with
// the next frame's batch, and so with its lines.

#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace sw {
class Engine;
}

namespace sw::app {

class PrefsLog {
  public:
    explicit PrefsLog(std::FILE* out) : out_(out) {}

    // Prints after every frame's hand-over from now on; the log must outlive the frames.
    void attach(Engine& engine);

  private:
    void printChanges(Engine& engine);

    std::FILE* out_;
    std::map<std::string, std::string, std::less<>> printed_;  // key -> its last line
};

}  // namespace sw::app
