#pragma once
// Game time. Frame time and game time are scaled by the time scale; at scale 0 game time
// stands still, so physics steps, routines and timers wait while per-frame hooks go on.
// Physics runs in fixed steps of kPhysicsStep fed by an accumulator of scaled time.

#include <cstdint>

namespace sw {

// The most frames a run may be asked to count to, by --frames or by a frame number of a
// replay script: over nineteen days at 60 frames a second. A larger number is a typing
// mistake, and staying far below 2^64 keeps frame sums from wrapping.
inline constexpr std::uint64_t kMaxRunFrames = 100'000'000;

class GameClock {
  public:
    static constexpr double kPhysicsStep = 0.02;
    // Longest frame the clock accepts, so a stall does not trigger a burst of steps.
    static constexpr double kMaxFrameTime = 1.0 / 3.0;

    // Game time in seconds (scaled).
    double gameTime() const { return gameTime_; }
    // Scaled duration of this frame; inside physics hooks, the physics step.
    float frameTime() const {
        return inPhysicsStep_ ? static_cast<float>(kPhysicsStep) : frameTime_;
    }
    float unscaledFrameTime() const { return unscaledFrameTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    // Scaled game time since the current scene was loaded.
    double sinceSceneLoad() const { return gameTime_ - sceneLoadedAt_; }
    std::uint64_t frame() const { return frame_; }
    bool inPhysicsStep() const { return inPhysicsStep_; }

    // Engine side.
    void beginFrame(double unscaledSeconds);
    // Physics steps due this frame (consumes them from the accumulator).
    int takePhysicsSteps();
    void setInPhysicsStep(bool in) { inPhysicsStep_ = in; }
    void markSceneLoaded() { sceneLoadedAt_ = gameTime_; }
    void endFrame() { ++frame_; }

  private:
    double gameTime_ = 0.0;
    double accumulator_ = 0.0;
    double sceneLoadedAt_ = 0.0;
    float frameTime_ = 0.0f;
    float unscaledFrameTime_ = 0.0f;
    float timeScale_ = 1.0f;
    std::uint64_t frame_ = 0;
    bool inPhysicsStep_ = false;
};

}  // namespace sw
