/*
 * Starts a program with fork and execv and reads its stdout through a pipe while the caller
 * carries on. nextLine and discardOutputUntil both pull bytes through readMore into pending_,
 * which carries an unfinished line from one call to the next. stop and kill9 reap the child and
 * set pid_ to -1, which tells the destructor there is nothing left to kill.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <thread>

namespace sw::test {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        // The setting survives execv. Linux sends the signal when the thread that forked ends, so
        // that thread must outlive the child.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The copy dup2 makes lacks O_CLOEXEC and stays open across execv, while both original
        // pipe ends close there.
        dup2(fds[1], STDOUT_FILENO);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    // While the parent held a write end, read would never report the end of the output.
    close(fds[1]);
    out_ = fds[0];
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) kill9();
    close(out_);
}

bool ChildProcess::readMore(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now());
    // With 1.5 s left, the split below gives 1 s and 500,000,000 ns.
    if (left.count() <= 0) return false;
    // ppoll, not poll: a kill aimed a few microseconds after a line needs a finer timeout.
    const timespec timeout{static_cast<time_t>(left.count() / 1'000'000'000),
                           static_cast<long>(left.count() % 1'000'000'000)};
    pollfd wait{out_, POLLIN, 0};
    if (ppoll(&wait, 1, &timeout, nullptr) <= 0) return false;
    char buffer[4096];
    const ssize_t n = read(out_, buffer, sizeof buffer);
    if (n <= 0) return false;
    pending_.append(buffer, static_cast<std::size_t>(n));
    return true;
}

std::optional<std::string> ChildProcess::nextLine(Clock::time_point deadline) {
    for (;;) {
        if (const std::size_t end = pending_.find('\n'); end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        // An unterminated last line stays in pending_ and is not returned.
        if (!readMore(deadline)) return std::nullopt;
    }
}

// This can drop half a line, so a later nextLine may start mid-line.
void ChildProcess::discardOutputUntil(Clock::time_point deadline) {
    while (Clock::now() < deadline) {
        if (!readMore(deadline)) {
            // The output has ended (or the deadline passed): nothing more to drain.
            std::this_thread::sleep_until(deadline);
            break;
        }
        pending_.clear();
    }
}

int ChildProcess::stop(std::chrono::milliseconds grace) {
    kill(pid_, SIGTERM);
    const Clock::time_point deadline = Clock::now() + grace;
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (Clock::now() >= deadline) return kill9();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    pid_ = -1;
    return status;
}

int ChildProcess::kill9() {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
}

}  // namespace sw::test
