#pragma once
// A URL handler of the test's own, for tests that open links through the real opener: a
// shell script in a fresh temp folder that appends the arguments of each start to a file,
// NUL-separated with their count first, so a test reads exactly what reached the
// handler, byte for byte, and how many arguments it was given. It can play a desktop
// without a store (exit with failure for links with a given start, once recorded) and
// note the files its last start found open (which descriptors it inherited).

#include <functional>
#include <string>
#include <vector>

namespace sw::test {

struct UrlHandlerBehaviour {
    std::string failsFor;  // exit 1 for links starting so; empty: always exit 0
    bool notesOpenFiles = false;
};

class RecordingUrlHandler {
  public:
    explicit RecordingUrlHandler(UrlHandlerBehaviour behaviour = {});
    ~RecordingUrlHandler();
    RecordingUrlHandler(const RecordingUrlHandler&) = delete;
    RecordingUrlHandler& operator=(const RecordingUrlHandler&) = delete;

    const std::string& program() const { return program_; }
    const std::string& folder() const { return folder_; }
    // Names this handler in STRIKEWING_URL_HANDLER, for the openers this process makes
    // from now on and for the processes it starts; the destructor takes the name away.
    void install() const;

    // The arguments of each start recorded so far, in order.
    std::vector<std::vector<std::string>> calls() const;
    // Looks until `count` starts are recorded, running `between` (a frame, a reaping)
    // between looks; false if a minute goes by first (a hang, not a speed limit).
    bool waitForCalls(std::size_t count, const std::function<void()>& between = {}) const;
    // What the last start's open descriptors pointed to, one a line (notesOpenFiles).
    std::string openFiles() const;

  private:
    std::string folder_;
    std::string program_;
};

}  // namespace sw::test
