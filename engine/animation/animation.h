#pragma once
// The animation module: an Animation component plays the named clips (AnimationClip
// components, animation_clip.h) found on its own object, one clip at a time, on game time
// (a paused game holds every pose). play(name) starts a clip from its start, play() the
// default clip; stop() ends the clip where it is, so the pose holds. A "once" clip that
// reaches its end holds its last key and stops playing.
//
// Scene files: "Animation" with defaultClip and playOnEnable (the default clip starts in
// the first frame after the component is switched on), and one "AnimationClip" per clip.

#include <string>
#include <string_view>

#include "engine/animation/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace sw {

class Animation : public Component {
  public:
    std::string defaultClip;
    bool playOnEnable = true;

    // False (and a log line) when the object has no clip of that name or it cannot play.
    bool play(std::string_view clip);
    bool play() { return play(defaultClip); }
    void stop();
    bool isPlaying() const { return !current_.empty(); }
    bool isPlaying(std::string_view clip) const { return !current_.empty() && current_ == clip; }
    // The clip playing ("" when none) and how far into it, in seconds since it started.
    const std::string& currentClip() const { return current_; }
    double elapsed() const { return elapsed_; }

    void onEnable() override;
    void onFrame() override;

    static void describe(Fields<Animation>& f);

  private:
    // The first part of the clip playing, which sets its length and wrap.
    const AnimationClip* lead() const;
    // Poses every part of the clip playing at clip time t.
    void pose(float t);
    double now() const;

    std::string current_;
    double elapsed_ = 0.0;
    double lastSeen_ = 0.0;  // game time of the last advance
    bool startPending_ = false;
};

void registerAnimationComponents(ComponentRegistry& registry);

}  // namespace sw
