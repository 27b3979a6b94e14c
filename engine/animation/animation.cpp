/*
 * Runs a clip's time on game time and writes the resulting pose to the object and its children.
 * play() checks the parts that share the clip's name, then resets the time and poses at zero. From
 * then on onFrame() adds the game time since lastSeen_, folds it by the lead part's wrap and hands
 * the result to pose(). Parts are looked up by name on each call, so no clip pointer is kept
 * across frames. An empty current_ means nothing is playing.
 */
#include "engine/animation/animation.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/runtime/engine.h"

namespace sw {

bool Animation::play(std::string_view clip) {
    startPending_ = false;
    const AnimationClip* first = nullptr;
    for (const auto& c : object().components()) {
        const auto* part = dynamic_cast<const AnimationClip*>(c.get());
        if (!part || part->removed() || part->name != clip) continue;
        // One unusable part refuses the whole clip. current_ is still untouched here, so a clip
        // already playing carries on.
        if (const std::string why = part->problem(); !why.empty()) {
            engine().log().write(fmt::format("Animation on '{}': clip '{}' can't play: {}",
                                             object().name(), clip, why));
            return false;
        }
        // Only logged: the other parts still play, and pose() looks the child up again each time.
        if (!part->target.empty() && !object().findChild(part->target))
            engine().log().write(
                fmt::format("Animation on '{}': clip '{}' moves '{}', which is not a child",
                            object().name(), clip, part->target));
        if (!first) first = part;
    }
    if (!first) {
        engine().log().write(
            fmt::format("Animation on '{}': no clip named '{}'", object().name(), clip));
        return false;
    }
    // The copy is made before the assignment, so a view of current_ itself, as from currentClip(),
    // works here.
    current_ = std::string(clip);
    elapsed_ = 0.0;
    lastSeen_ = now();
    pose(0.0f);
    return true;
}

void Animation::stop() {
    startPending_ = false;
    current_.clear();
}

void Animation::onEnable() {
    // Keeps game time from before the switch-on out of elapsed_ if a clip is still current.
    lastSeen_ = now();
    if (playOnEnable && !defaultClip.empty()) startPending_ = true;
}

void Animation::onFrame() {
    if (startPending_) {
        // play() clears startPending_ first, so a default clip that fails is logged once, not
        // every frame.
        play();
        return;
    }
    if (current_.empty()) return;
    const double t = now();
    elapsed_ += t - lastSeen_;
    lastSeen_ = t;
    const AnimationClip* first = lead();
    if (!first) {  // its clips were removed
        current_.clear();
        return;
    }
    const double length = first->duration();
    const AnimationWrap wrap = *animationWrapFromName(first->wrap);
    double at = elapsed_;
    switch (wrap) {
        case AnimationWrap::Once:
        case AnimationWrap::ClampForever:
            at = std::min(elapsed_, length);
            break;
        case AnimationWrap::Loop:
            at = length > 0.0 ? std::fmod(elapsed_, length) : 0.0;
            break;
        case AnimationWrap::PingPong:
            if (length > 0.0) {
                // One period is there and back: with length 2, elapsed 5 gives phase 1 and poses
                // at 1, while elapsed 3 is on the way back and also poses at 1.
                const double phase = std::fmod(elapsed_, 2.0 * length);
                at = phase <= length ? phase : 2.0 * length - phase;
            } else {
                at = 0.0;
            }
            break;
    }
    pose(static_cast<float>(at));
    // Cleared only after pose(), which picks parts by current_; the other order would lose the end
    // pose.
    if (wrap == AnimationWrap::Once && elapsed_ >= length) current_.clear();
}

const AnimationClip* Animation::lead() const {
    for (const auto& c : object().components()) {
        const auto* part = dynamic_cast<const AnimationClip*>(c.get());
        if (part && !part->removed() && part->name == current_) return part;
    }
    return nullptr;
}

void Animation::pose(float t) {
    for (const auto& c : object().components()) {
        const auto* part = dynamic_cast<const AnimationClip*>(c.get());
        // problem() is asked again because keys may have changed since play(), and sample()
        // indexes by them.
        if (!part || part->removed() || part->name != current_ || !part->problem().empty())
            continue;
        SceneObject* to = part->target.empty() ? &object() : object().findChild(part->target);
        if (to) part->apply(*to, t);
    }
}

double Animation::now() const {
    return engine().clock().gameTime();
}

void Animation::describe(Fields<Animation>& f) {
    f.add("defaultClip", &Animation::defaultClip).add("playOnEnable", &Animation::playOnEnable);
}

void registerAnimationComponents(ComponentRegistry& registry) {
    registry.add<Animation>("Animation");
    registry.add<AnimationClip>("AnimationClip");
}

}  // namespace sw
