/*
 * Parses the render scale setting and steps the scale by frame times. Each step empties the
 * window, so a decision rests on 30 frames at one scale.
 */
#include "app/window/render_scale.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace sw::app {

namespace {

constexpr double kSlowShare = 0.9;  // the slowest tenth decides
constexpr double kRaiseRoom = 0.8;  // of the budget, for a step up
constexpr double kWorthIt = 0.95;   // a step down must save at least 5 %

}  // namespace

std::optional<RenderScaleSetting> parseRenderScale(const std::string& text) {
    if (text == "auto") return RenderScaleSetting{};
    float v = 0.0f;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
    // Trailing text such as "0.8x" is refused, and the negated range test also refuses NaN.
    if (ec != std::errc() || end != text.data() + text.size() ||
        !(v >= kLowestRenderScale && v <= 1.0f))
        return std::nullopt;
    return RenderScaleSetting{false, v};
}

float RenderScaleGovernor::frameTook(double millis) {
    if (warmUp_ > 0) {
        --warmUp_;
        return scale();
    }
    recent_[frames_ % kWindow] = millis;
    if (holdOff_ > 0) --holdOff_;
    if (++frames_ < kWindow) return scale();
    std::array<double, kWindow> sorted = recent_;
    // Index 26 of 30, so three slower frames can pass without effect.
    const auto slow = sorted.begin() + static_cast<std::ptrdiff_t>(kSlowShare * (kWindow - 1));
    std::nth_element(sorted.begin(), slow, sorted.end());
    const double slowFrame = *slow;
    const float now = scale();
    const double before = std::exchange(slowBeforeStepDown_, 0.0);
    // After 20 ms before the step, anything over 19 ms takes it back. step_ is at least 1 here.
    if (before > 0.0 && slowFrame > kWorthIt * before) {
        --step_;
        frames_ = 0;
        holdOff_ = kHoldOff;
    } else if (slowFrame > budget_ && step_ < kSteps && holdOff_ == 0) {
        ++step_;
        frames_ = 0;
        slowBeforeStepDown_ = slowFrame;
    } else if (step_ > 0) {
        // From 0.9 to 1 the pixels grow 1.23 times, so at 60 Hz the slow frame must be under about
        // 10.8 ms.
        const double pixels = (scaleAt(step_ - 1) / now) * (scaleAt(step_ - 1) / now);
        if (slowFrame * pixels < kRaiseRoom * budget_) {
            --step_;
            frames_ = 0;
        }
    }
    return scale();
}

}  // namespace sw::app
