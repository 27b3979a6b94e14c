#pragma once
// The writer thread: takes each frame's batch of changed keys and commits it in its own
// transaction, in the order handed over, so the game thread never waits for the disk.
// A batch that fails to save is kept and merged into the next one (later values win);
// checkpoints run here every few batches and when idle (so a failed save is retried
// within half a second even when no frame changes anything). The thread never touches
// the game's Log: its reports wait in a queue until the game thread collects them.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/internal/pref_database.h"

namespace sw {

using PrefBatch = std::vector<PrefEntry>;

struct WriterReport {
    enum class Kind {
        Note,            // for the log only
        SavesFailing,    // a save failed and so did its retry: progress is not being saved
        SavesWorkAgain,  // a save got through after failing
        ChangesLost,     // closing, some changes could not be saved at all
    };
    Kind kind = Kind::Note;
    std::string text;
};

class PrefWriter {
  public:
    PrefWriter(std::unique_ptr<PrefDatabase> database, std::string path);
    ~PrefWriter();
    PrefWriter(const PrefWriter&) = delete;
    PrefWriter& operator=(const PrefWriter&) = delete;

    void submit(PrefBatch batch);
    // Returns once every batch submitted so far has been saved or has failed.
    void waitUntilDone();
    // Saves what is queued, tries once more to save what failed before, and ends the thread.
    void stop();
    // Appends the reports written since the last call to `out`.
    void takeReports(std::vector<WriterReport>& out);

  private:
    void run();
    void save();
    void checkpoint();
    void post(WriterReport::Kind kind, std::string text);

    static constexpr int kCheckpointEvery = 32;
    static constexpr std::chrono::milliseconds kIdleDelay{500};

    std::unique_ptr<PrefDatabase> database_;
    const std::string path_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<PrefBatch> queue_;
    std::uint64_t submitted_ = 0;
    std::uint64_t finished_ = 0;
    bool stopping_ = false;
    std::vector<WriterReport> reports_;
    std::atomic<bool> hasReports_{false};

    // Writer thread only.
    PrefChanges unsaved_;
    int failedAttempts_ = 0;
    std::string lastError_;
    int batchesSinceCheckpoint_ = 0;
    bool closing_ = false;

    std::thread thread_;  // last: starts once everything above exists
};

}  // namespace sw
