#include "engine/core/time.h"

#include <algorithm>

namespace sw {

void GameClock::beginFrame(double unscaledSeconds) {
    unscaledSeconds = std::clamp(unscaledSeconds, 0.0, kMaxFrameTime);
    unscaledFrameTime_ = static_cast<float>(unscaledSeconds);
    const double scaled = unscaledSeconds * timeScale_;
    frameTime_ = static_cast<float>(scaled);
    gameTime_ += scaled;
    accumulator_ += scaled;
}

int GameClock::takePhysicsSteps() {
    // The small tolerance keeps 50 frames of 0.02 s from losing a step to rounding.
    constexpr double kTolerance = 1e-9;
    int steps = 0;
    while (accumulator_ + kTolerance >= kPhysicsStep) {
        accumulator_ -= kPhysicsStep;
        ++steps;
    }
    if (accumulator_ < 0.0) accumulator_ = 0.0;
    return steps;
}

}  // namespace sw
