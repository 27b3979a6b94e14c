#pragma once
// A program started in the background with its stdout on a pipe: its lines are read as it
// writes them, and it can be killed at any moment (tests that kill the real game). Its
// stderr is the test's own; it dies with the test process.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace sw::test {

class ChildProcess {
  public:
    using Clock = std::chrono::steady_clock;

    ChildProcess(const std::string& program, const std::vector<std::string>& args);
    // Kills the program if it still runs.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next whole line of its output, without the line end; nothing once the output has
    // ended or `deadline` has passed.
    std::optional<std::string> nextLine(Clock::time_point deadline);
    // Reads and drops its output until `deadline`, so a chatty program never blocks on a
    // full pipe while the test waits.
    void discardOutputUntil(Clock::time_point deadline);
    // Sends SIGKILL (harmless if the program has already exited) and returns its wait status.
    int kill9();
    // Asks the program to end (SIGTERM), so a server takes its files away as it goes, and
    // waits for it; SIGKILL after `grace`. Returns its wait status.
    int stop(std::chrono::milliseconds grace = std::chrono::seconds(5));

  private:
    // Reads what is there within the deadline; false at the end of the output or the deadline.
    bool readMore(Clock::time_point deadline);

    pid_t pid_ = -1;
    int out_ = -1;
    std::string pending_;  // read but not yet returned as a line
};

}  // namespace sw::test
