#pragma once
// The advisory lock that makes one copy of the game the only writer of a store: flock on
// "<store>.lock", a small file of its own beside the store. A file of its own, because
// SQLite's POSIX locks on the database never meet flock there, and because the lock has to
// exist before the store does (while it is first made) and stay put while a damaged store
// is moved aside. The kernel lets go of the lock when the process ends, however it ends.
// The lock file is never removed: removing it would let two copies lock two files.

#include <chrono>
#include <string>

namespace sw {

class StoreLock {
  public:
    enum class Outcome {
        Held,
        Busy,    // another process held it for the whole wait
        Failed,  // no lock file could be made or opened (a read-only folder)
    };

    // Tries for the lock every few milliseconds until it is held or `wait` has passed.
    static StoreLock take(const std::string& storePath, std::chrono::milliseconds wait);

    StoreLock() = default;
    ~StoreLock();
    StoreLock(StoreLock&& other) noexcept;
    StoreLock& operator=(StoreLock&& other) noexcept;
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    Outcome outcome() const { return outcome_; }
    bool held() const { return outcome_ == Outcome::Held; }
    const std::string& lockPath() const { return lockPath_; }
    const std::string& problem() const { return problem_; }  // why it failed

  private:
    int fd_ = -1;
    Outcome outcome_ = Outcome::Failed;
    std::string lockPath_;
    std::string problem_;
};

}  // namespace sw
