/*
 * Turns key lists into a local transform at a given time, and checks that the keys can be used
 * that way. problem() tests what apply() depends on: at least one time, ascending order, and for
 * each channel either no values or one per time. apply() then blends each non-empty channel on its
 * own. Nothing is cached, so changed keys count from the next call.
 */
#include "engine/animation/animation_clip.h"

#include <fmt/format.h>

#include <algorithm>
#include <glm/common.hpp>

#include "engine/core/scene_object.h"
#include "engine/math/math.h"

namespace sw {

namespace {
// Needs at least one time and as many values as times. Past the two early returns, upper_bound
// lands on an inner key: times 0, 1, 3 at t = 2 give next = 2 and a blend of (2 - 1) / (3 - 1) =
// 0.5. Of two keys at the same time the later one wins, and the divisor stays above zero.
template <class V>
V sample(const std::vector<float>& times, const std::vector<V>& values, float t) {
    if (t <= times.front()) return values.front();
    if (t >= times.back()) return values.back();
    const auto next =
        static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
    const float from = times[next - 1];
    return glm::mix(values[next - 1], values[next], (t - from) / (times[next] - from));
}
}  // namespace

std::optional<AnimationWrap> animationWrapFromName(std::string_view name) {
    if (name == "once") return AnimationWrap::Once;
    if (name == "loop") return AnimationWrap::Loop;
    if (name == "pingPong") return AnimationWrap::PingPong;
    if (name == "clampForever") return AnimationWrap::ClampForever;
    return std::nullopt;
}

// A length past the last key holds that key's pose until the wrap; a shorter one cuts the keys
// off.
float AnimationClip::duration() const {
    if (length > 0.0f) return length;
    return times.empty() ? 0.0f : times.back();
}

// Each message is worded to follow "can't play: " in the log line of Animation::play().
std::string AnimationClip::problem() const {
    if (times.empty()) return "it has no key times";
    if (!std::is_sorted(times.begin(), times.end()))
        return "its key times are not in ascending order";
    auto fits = [&](std::size_t n) { return n == 0 || n == times.size(); };
    if (!fits(positions.size()) || !fits(rotations.size()) || !fits(scales.size()))
        return fmt::format("it has {} key times but {} positions, {} rotations and {} scales",
                           times.size(), positions.size(), rotations.size(), scales.size());
    if (!animationWrapFromName(wrap))
        return fmt::format("its wrap '{}' is not once, loop, pingPong or clampForever", wrap);
    return {};
}

void AnimationClip::apply(SceneObject& to, float t) const {
    if (!positions.empty()) to.setLocalPosition(sample(times, positions, t));
    // Angles are blended before conversion: 0 to 360 passes through 180, where blending the
    // converted rotations would see no turn.
    if (!rotations.empty()) to.setLocalRotation(eulerToRotation(sample(times, rotations, t)));
    if (!scales.empty()) to.setLocalScale(sample(times, scales, t));
}

void AnimationClip::describe(Fields<AnimationClip>& f) {
    f.add("name", &AnimationClip::name)
        .add("target", &AnimationClip::target)
        .add("length", &AnimationClip::length)
        .add("wrap", &AnimationClip::wrap)
        .add("times", &AnimationClip::times)
        .add("positions", &AnimationClip::positions)
        .add("rotations", &AnimationClip::rotations)
        .add("scales", &AnimationClip::scales);
}

}  // namespace sw
