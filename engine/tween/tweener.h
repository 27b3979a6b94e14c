#pragma once
// The tweens of one object, one slot per world coordinate (tween.h is the way in). Each
// tween advances by the game time that passed since it last moved, so one started in the
// middle of a frame takes its first step in the next frame whatever the hook order, and
// time spent switched off does not count. A copy of the object (a template copy) starts
// with no tweens.

#include <array>
#include <optional>

#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace sw {

class Tweener : public Component {
  public:
    Tweener() = default;
    Tweener(const Tweener& other) : Component(other) {}

    void start(Axis axis, float target, float seconds, Ease ease, TweenLoop loop);
    bool running(Axis axis) const { return slots_[static_cast<int>(axis)].has_value(); }
    void stopAll();

    void onEnable() override;
    void onFrame() override;

  private:
    // Ends count as reached this close to the time: sums of frame times round.
    static constexpr double kEndTolerance = 1e-6;
    struct Running {
        float from = 0.0f;
        float to = 0.0f;
        double seconds = 1.0;
        double elapsed = 0.0;
        double lastSeen = 0.0;
        EaseFunction curve = nullptr;
        TweenLoop loop = TweenLoop::None;
    };
    double now() const;
    std::array<std::optional<Running>, 3> slots_;
};

}  // namespace sw
