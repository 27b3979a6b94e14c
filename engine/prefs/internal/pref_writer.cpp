/*
 * Runs a thread that turns submitted batches into database transactions. submit() queues a batch
 * under the mutex and wakes run(), which merges it into unsaved_, saves that whole map with the
 * mutex released and then counts the batch as finished for waitUntilDone(). Trouble is posted as
 * reports, which takeReports() moves out to its caller. Once the thread runs, only it touches the
 * database and the failure counters, so they need no lock.
 */
#include "engine/prefs/internal/pref_writer.h"

#include <fmt/format.h>

namespace sw {
namespace {

// The first few keys, enough to tell which part of the game was saving.
std::string someKeys(const PrefChanges& changes) {
    constexpr std::size_t kShown = 4;
    std::string text;
    std::size_t shown = 0;
    for (const auto& [key, value] : changes) {
        // Reached only when a fifth key exists: four keys a to d give "a, b, c, d", and a fifth
        // gives "a, b, c, d, ...".
        if (shown == kShown) return text + ", ...";
        text += shown++ == 0 ? key : ", " + key;
    }
    return text;
}

}  // namespace

PrefWriter::PrefWriter(std::unique_ptr<PrefDatabase> database, std::string path)
    : database_(std::move(database)), path_(std::move(path)), thread_([this] { run(); }) {}

PrefWriter::~PrefWriter() {
    stop();
}

void PrefWriter::submit(PrefBatch batch) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(batch));
        ++submitted_;
    }
    wake_.notify_one();
}

void PrefWriter::waitUntilDone() {
    std::unique_lock lock(mutex_);
    // The target is fixed at entry, so later batches don't prolong the wait. With 5 submitted and
    // 3 finished it returns at 5, even if a sixth is queued meanwhile.
    const std::uint64_t target = submitted_;
    done_.wait(lock, [&] { return finished_ >= target; });
}

void PrefWriter::stop() {
    // Makes a second call harmless, such as the destructor's after an explicit stop().
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void PrefWriter::takeReports(std::vector<WriterReport>& out) {
    // Lets a caller that polls often skip the mutex when nothing was posted. The flag changes only
    // under the mutex, so it cannot lose a report.
    if (!hasReports_.load(std::memory_order_acquire)) return;
    std::lock_guard lock(mutex_);
    for (WriterReport& report : reports_) out.push_back(std::move(report));
    reports_.clear();
    hasReports_.store(false, std::memory_order_release);
}

void PrefWriter::post(WriterReport::Kind kind, std::string text) {
    std::lock_guard lock(mutex_);
    reports_.push_back({kind, std::move(text)});
    hasReports_.store(true, std::memory_order_release);
}

// Holds the mutex while choosing what to do and releases it for disk work, so submit() does not
// wait for a commit.
void PrefWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        const auto hasWork = [&] { return !queue_.empty() || stopping_; };
        const bool idleWork = !unsaved_.empty() || batchesSinceCheckpoint_ > 0;
        if (idleWork) {
            // A timeout with nothing queued leads to the last branch below, which retries failed
            // keys and checkpoints.
            wake_.wait_for(lock, kIdleDelay, hasWork);
        } else {
            wake_.wait(lock, hasWork);
        }

        if (!queue_.empty()) {
            PrefBatch batch = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            for (PrefEntry& entry : batch) {
                unsaved_.insert_or_assign(std::move(entry.key), std::move(entry.value));
            }
            save();
            if (++batchesSinceCheckpoint_ >= kCheckpointEvery) checkpoint();
            lock.lock();
            // Counted whether or not the save worked; otherwise waitUntilDone() would hang on a
            // full disk.
            ++finished_;
            done_.notify_all();
        } else if (stopping_) {
            // Tested only once the queue is empty, so batches queued before stop() are still
            // saved.
            break;
        } else {
            lock.unlock();
            if (!unsaved_.empty()) save();
            if (batchesSinceCheckpoint_ > 0) checkpoint();
            lock.lock();
        }
    }
    lock.unlock();

    // The last try: should it fail, the one report is what was lost.
    closing_ = true;
    if (!unsaved_.empty()) save();
    if (!unsaved_.empty()) {
        post(WriterReport::Kind::ChangesLost,
             fmt::format("prefs: {} changed keys were never saved to {}: {}", unsaved_.size(),
                         path_, lastError_));
    }
    // Closing folds the WAL into the main file: that is disk work too, so it happens here.
    database_.reset();
}

void PrefWriter::save() {
    std::string error = database_->save(unsaved_);
    if (error.empty()) {
        if (failedAttempts_ > 0) {
            post(WriterReport::Kind::SavesWorkAgain,
                 fmt::format("prefs: saved {} keys to {} after {} failed attempts", unsaved_.size(),
                             path_, failedAttempts_));
        }
        // The save was one transaction, so success covers every key, including those kept from
        // earlier failures.
        unsaved_.clear();
        failedAttempts_ = 0;
        lastError_.clear();
        return;
    }
    ++failedAttempts_;
    // A full disk fails every frame the same way: one line per new kind of failure.
    if (error != lastError_) {
        post(WriterReport::Kind::Note,
             fmt::format("prefs: saving {} keys ({}) to {} failed: {}; keeping them to retry "
                         "with the next save",
                         unsaved_.size(), someKeys(unsaved_), path_, error));
    }
    // One failure may pass (the retry gets through); when the retry fails too, the player
    // has to know.
    if (failedAttempts_ == 2 && !closing_) {
        // Equality gives one warning per run of failures: the second posts it, the third and later
        // don't, and a success resets the count.
        post(WriterReport::Kind::SavesFailing,
             fmt::format("prefs: saving to {} keeps failing ({}); progress is not being saved "
                         "until a save gets through",
                         path_, error));
    }
    lastError_ = std::move(error);
}

void PrefWriter::checkpoint() {
    // Reset before the outcome is known, so a failed checkpoint waits for later batches instead of
    // repeating at each idle wakeup.
    batchesSinceCheckpoint_ = 0;
    if (std::string error = database_->checkpoint(); !error.empty()) {
        post(WriterReport::Kind::Note,
             fmt::format("prefs: checkpoint of {} failed: {}", path_, error));
    }
}

}  // namespace sw
