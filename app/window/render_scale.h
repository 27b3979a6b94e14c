#pragma once
// The world views' render scale in the window: fixed (--render-scale S, 0.6 to 1) or held
// by a governor that keeps the frame within its budget (a 60 Hz frame). On a software
// rasteriser a frame costs about what its pixels cost, so when the slowest tenth of the
// last half second's frames runs over the budget the governor takes a step down (0.1, never
// below 0.6), and when even those frames would fit in 80 % of the budget a step up (their
// time scaled by the pixels the step adds), back to 1. It waits half a second after each
// step, so a step's own frames decide the next, and the gap between the two thresholds
// keeps the scale from going back and forth. A lone slow frame moves nothing. A step down
// that did not make those frames faster (where stretching the picture over the window
// costs what the pixels saved, or the time goes elsewhere) is taken back, and none is tried
// again for ten seconds. The first two seconds decide nothing: their frames load and
// compile what the run needs, and say nothing of the frames after.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace sw::app {

inline constexpr float kLowestRenderScale = 0.6f;

struct RenderScaleSetting {
    bool automatic = true;
    float fixed = 1.0f;
};

// "auto", or a decimal number from 0.6 to 1; none for anything else.
std::optional<RenderScaleSetting> parseRenderScale(const std::string& text);

class RenderScaleGovernor {
  public:
    static constexpr std::size_t kWindow = 30;  // frames: half a second at 60 Hz
    static constexpr int kSteps = 4;            // 1, 0.9, 0.8, 0.7, 0.6
    static constexpr int kHoldOff = 600;        // frames without a step down after a vain one
    static constexpr int kWarmUp = 120;         // frames at the start that decide nothing

    explicit RenderScaleGovernor(double budgetMillis = 1000.0 / 60.0) : budget_(budgetMillis) {}

    // One frame's work took this long at the current scale; returns the scale for the next.
    float frameTook(double millis);
    float scale() const { return scaleAt(step_); }

  private:
    static float scaleAt(int step) { return 1.0f - 0.1f * static_cast<float>(step); }

    double budget_;
    int step_ = 0;
    std::array<double, kWindow> recent_{};
    std::size_t frames_ = 0;           // at this scale
    double slowBeforeStepDown_ = 0.0;  // 0 unless the last step was down and is on trial
    int holdOff_ = 0;
    int warmUp_ = kWarmUp;
};

}  // namespace sw::app
