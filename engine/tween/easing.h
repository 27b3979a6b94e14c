#pragma once
// Easing curves for tweens, by our name, by the names scene data and scripts use
// ("easeOutBack", "linear", ...) and by the legacy numeric ids that older scripts pass
// (26 back-in, 27 back-out; the full table is in easing.cpp). The curves themselves are
// tweeny's (Penner's equations; the back curves overshoot by the standard 1.70158).

#include <optional>
#include <string_view>

namespace sw {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBounce,
    OutBounce,
    InOutBounce,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
};

// "easeOutBack", "easeInQuad", "linear", ... (case-insensitive).
std::optional<Ease> easeFromName(std::string_view name);
std::optional<Ease> easeFromLegacyId(int id);

// The curve: the value between `from` and `to` at progress p in [0, 1].
using EaseFunction = float (*)(float p, float from, float to);
EaseFunction easeFunction(Ease ease);

}  // namespace sw
