#pragma once
// Timed routines: C++20 coroutines that wait on game time. A behaviour starts one by name
// (startRoutine("wait", wait())); it runs at once up to its first co_await, and resumes
// after the per-frame hooks of a later frame once its wait is over:
//
//     Routine lol::wait() {
//         co_await seconds(3);
//         object().setActive(false);
//     }
//
// Waits are game time, so at time scale 0 no routine resumes. An exception thrown in the
// first leg leaves startRoutine() (and so the handler that started it); one thrown in a
// later leg ends the routine and goes to the scheduler's error sink.

#include <coroutine>
#include <exception>
#include <limits>
#include <utility>

namespace sw {

class RoutineScheduler;

class Routine {
  public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        double wakeAt = 0.0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // A routine that throws ends there; the scheduler reports what it threw.
        std::exception_ptr error;
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }

  private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// co_await seconds(s): resume once s seconds of game time have passed (at the earliest in
// the next frame, also for s <= 0).
struct WaitSeconds {
    double duration;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

inline WaitSeconds seconds(double duration) {
    return WaitSeconds{duration};
}
// co_await nextFrame(): resume in the next frame in which game time runs.
inline WaitSeconds nextFrame() {
    return WaitSeconds{0.0};
}

// Waits that end on an event instead of a time (an HTTP answer): the awaiter parks the
// routine with no deadline, and the event, delivered on the main thread, wakes it; it
// resumes at the scheduler's next run in which game time moves.
inline void parkRoutine(Routine::Handle handle) noexcept {
    handle.promise().wakeAt = std::numeric_limits<double>::infinity();
}
inline void wakeRoutine(Routine::Handle handle) noexcept {
    handle.promise().wakeAt = -std::numeric_limits<double>::infinity();
}

}  // namespace sw
