#pragma once
// Runs a scene's timed routines and repeating timers on game time. Both belong to a
// behaviour; they end when it is removed, and routines also when its object is
// deactivated. Cancelling from inside a running routine or timer is safe: the entry is
// only marked, and dropped once control is back here.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"

namespace sw {

class Component;

class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Where an exception a routine or timer throws goes (the scene logs it).
    using ErrorSink = std::function<void(const Component* owner, std::exception_ptr error)>;
    void setErrorSink(ErrorSink sink) { errorSink_ = std::move(sink); }

    void start(const Component* owner, std::string name, Routine routine);
    void stop(const Component* owner, std::string_view name);
    void stopAll(const Component* owner);
    bool isRunning(const Component* owner, std::string_view name) const;

    // First call `first` seconds from now, then every `every` seconds (every <= 0: once).
    void schedule(const Component* owner, std::function<void()> call, double first, double every);
    // Cancels every scheduled call of the owner.
    void cancelScheduled(const Component* owner);
    bool hasScheduled(const Component* owner) const;

    // The frame's game time, set when the frame begins so that waits started in any hook
    // count from this frame.
    void setClock(double gameTime, std::uint64_t frame) {
        now_ = gameTime;
        frame_ = frame;
    }
    // Resumes the routines and fires the timers that are due; nothing resumes in a frame in
    // which game time did not move (time scale 0).
    void run();
    double now() const { return now_; }
    std::uint64_t frame() const { return frame_; }

  private:
    struct RoutineEntry {
        const Component* owner;
        std::string name;
        Routine::Handle handle;
        std::uint64_t startedFrame;
        bool cancelled = false;
    };
    struct TimerEntry {
        const Component* owner;
        std::function<void()> call;
        double due;
        double every;
        bool cancelled = false;
    };
    void compact();
    void report(const Component* owner, std::exception_ptr error) const;

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<std::unique_ptr<TimerEntry>> timers_;
    ErrorSink errorSink_;
    double now_ = 0.0;
    double lastRun_ = 0.0;
    std::uint64_t frame_ = 0;
    int running_ = 0;  // > 0 while run() walks the lists
};

}  // namespace sw
