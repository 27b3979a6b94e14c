/*
 * Takes an exclusive flock on a side file by trying again and again, and ties it to a descriptor
 * that one StoreLock owns. The outcome starts as Failed, so a return that sets no other outcome
 * only fills in problem_. Closing the descriptor lets go of the lock, and a move passes the
 * descriptor on so that it is closed once.
 */
#include "engine/prefs/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <utility>

#include "engine/prefs/internal/file_ops.h"

namespace sw {

StoreLock StoreLock::take(const std::string& storePath, std::chrono::milliseconds wait) {
    StoreLock lock;
    lock.lockPath_ = storePath + ".lock";
    // Read access is enough for flock, so a lock file another user made still serves.
    // O_CLOEXEC: a program the game starts (the URL handler) must not keep the lock.
    lock.fd_ = open(lock.lockPath_.c_str(),
                    O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (lock.fd_ < 0) {
        lock.problem_ = errnoText(errno);
        return lock;
    }
    struct stat info {};
    if (fstat(lock.fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        lock.problem_ = "it is not a regular file";
        return lock;
    }
    constexpr std::chrono::milliseconds kRetry{10};
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (flock(lock.fd_, LOCK_EX | LOCK_NB) == 0) {
            lock.outcome_ = Outcome::Held;
            return lock;
        }
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) {
            lock.problem_ = errnoText(errno);
            return lock;
        }
        // Checked after the attempt, so a wait of 0 still tries once. With a wait of 25 ms the
        // tries come at about 0, 10, 20 and 30 ms.
        if (std::chrono::steady_clock::now() >= deadline) {
            lock.outcome_ = Outcome::Busy;
            return lock;
        }
        std::this_thread::sleep_for(kRetry);
    }
}

StoreLock::~StoreLock() {
    if (fd_ >= 0) close(fd_);
}

// The source keeps descriptor -1 and Failed, so its destructor closes nothing and held() turns
// false.
StoreLock::StoreLock(StoreLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      outcome_(std::exchange(other.outcome_, Outcome::Failed)),
      lockPath_(std::move(other.lockPath_)),
      problem_(std::move(other.problem_)) {}

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
    if (this != &other) {
        // Lets go of the lock this object had; overwriting fd_ would leave it held with nobody to
        // close it.
        if (fd_ >= 0) close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        outcome_ = std::exchange(other.outcome_, Outcome::Failed);
        lockPath_ = std::move(other.lockPath_);
        problem_ = std::move(other.problem_);
    }
    return *this;
}

}  // namespace sw
