/*
 * Drives coroutines and timed calls from two lists that run walks. A routine runs its first leg
 * inside start, and a timed wait leaves a wake time in the promise for run to compare with the
 * clock. Stopping or finishing only sets a mark; compact later destroys the coroutine frame and
 * drops the entry. The running_ counter ties this together: while it is above zero a routine or
 * timer may be on the call stack, so compact has to wait.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

namespace sw {

// Only the wake time is stored here; run does the resuming. At game time 2.0 a wait of 0.5 stores
// 2.5.
void WaitSeconds::await_suspend(Routine::Handle handle) const noexcept {
    auto& promise = handle.promise();
    promise.wakeAt = (promise.scheduler ? promise.scheduler->now() : 0.0) + duration;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
}

void RoutineScheduler::start(const Component* owner, std::string name, Routine routine) {
    Routine::Handle handle = routine.release();
    if (!handle) return;
    // Set before the first resume, because a WaitSeconds in the first leg reads the clock through
    // it.
    handle.promise().scheduler = this;
    auto entry =
        std::make_unique<RoutineEntry>(RoutineEntry{owner, std::move(name), handle, frame_});
    // The entry is on the heap, so this pointer stays valid if the first leg starts more routines
    // and routines_ reallocates.
    RoutineEntry* raw = entry.get();
    routines_.push_back(std::move(entry));
    // Waits inside the first leg count from this frame's time.
    // The first leg runs now, as the caller expects; it may stop itself before it suspends.
    ++running_;
    handle.resume();
    --running_;
    // Copied out before compact can destroy the frame that holds it.
    const std::exception_ptr error = raw->handle.promise().error;
    if (raw->handle.done() || raw->cancelled) {
        raw->cancelled = true;
        if (running_ == 0) compact();
    }
    if (error) std::rethrow_exception(error);
}

void RoutineScheduler::stop(const Component* owner, std::string_view name) {
    for (auto& r : routines_)
        if (r->owner == owner && r->name == name) r->cancelled = true;
    if (running_ == 0) compact();
}

void RoutineScheduler::stopAll(const Component* owner) {
    for (auto& r : routines_)
        if (r->owner == owner) r->cancelled = true;
    if (running_ == 0) compact();
}

bool RoutineScheduler::isRunning(const Component* owner, std::string_view name) const {
    return std::any_of(routines_.begin(), routines_.end(), [&](const auto& r) {
        return r->owner == owner && r->name == name && !r->cancelled;
    });
}

void RoutineScheduler::schedule(const Component* owner, std::function<void()> call, double first,
                                double every) {
    timers_.push_back(
        std::make_unique<TimerEntry>(TimerEntry{owner, std::move(call), now_ + first, every}));
}

void RoutineScheduler::cancelScheduled(const Component* owner) {
    for (auto& t : timers_)
        if (t->owner == owner) t->cancelled = true;
    if (running_ == 0) compact();
}

bool RoutineScheduler::hasScheduled(const Component* owner) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const auto& t) { return t->owner == owner && !t->cancelled; });
}

void RoutineScheduler::run() {
    // The tolerance keeps 180 frames of 1/60 s equal to 3 s despite rounding.
    constexpr double kTolerance = 1e-6;
    const bool timeMoved = now_ > lastRun_;
    lastRun_ = now_;
    if (!timeMoved) return;

    ++running_;
    // Entries added while walking (a routine starting another) wait for the next pass.
    const std::size_t routineCount = routines_.size();
    for (std::size_t i = 0; i < routineCount; ++i) {
        RoutineEntry& r = *routines_[i];
        // A routine started in this frame has already had a leg, so its next one waits for a later
        // frame.
        if (r.cancelled || r.startedFrame == frame_) continue;
        if (r.handle.promise().wakeAt > now_ + kTolerance) continue;
        r.handle.resume();
        if (r.handle.done()) r.cancelled = true;
        if (r.handle.promise().error) report(r.owner, r.handle.promise().error);
    }
    // Counted after the routines ran, so a timer they add with no delay can fire in this same
    // pass, while one added by a timer waits.
    const std::size_t timerCount = timers_.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        TimerEntry& t = *timers_[i];
        if (t.cancelled || t.due > now_ + kTolerance) continue;
        // The next due time is set before the call. With due 1.0, every 0.5 and now 2.2 it steps
        // through 1.5 and 2.0 to 2.5, and the call fires once.
        if (t.every > 0.0) {
            // A slow frame fires a repeating timer once and keeps its rhythm.
            while (t.due <= now_ + kTolerance) t.due += t.every;
        } else {
            // Marked before the call, so hasScheduled no longer counts this timer while it runs.
            t.cancelled = true;
        }
        try {
            t.call();
        } catch (...) {
            report(t.owner, std::current_exception());
        }
    }
    --running_;
    compact();
}

void RoutineScheduler::report(const Component* owner, std::exception_ptr error) const {
    if (errorSink_) errorSink_(owner, error);
}

void RoutineScheduler::compact() {
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& r) {
        if (!r->cancelled) return false;
        r->handle.destroy();
        return true;
    });
    std::erase_if(timers_, [](const std::unique_ptr<TimerEntry>& t) { return t->cancelled; });
}

}  // namespace sw
