#pragma once
// The headless sound output: it notes every start of a sound (what, where, how loud, at
// what pitch, from which object) so tests can assert "exactly one sound", and lets sounds
// run out by their clip lengths. A clip whose length it was not told plays for
// kUnknownClipSeconds; pitch shortens or stretches a sound as a real mixer would.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/sound_output.h"

namespace sw {

class RecordingSoundOutput : public SoundOutput {
  public:
    static constexpr float kUnknownClipSeconds = 1.0f;

    void setClipLength(std::string clip, float seconds) { lengths_[std::move(clip)] = seconds; }
    const std::vector<SoundStart>& starts() const { return starts_; }
    // Starts of one clip.
    std::size_t countOf(std::string_view clip) const;
    std::size_t playingCount() const { return playing_.size(); }
    // The volume a playing sound of this clip has now (the first such sound), if one plays.
    std::optional<float> volumeNow(std::string_view clip) const;
    void clearStarts() { starts_.clear(); }

    void start(VoiceId voice, const SoundStart& sound) override;
    void update(VoiceId voice, const VoiceState& state) override;
    void stop(VoiceId voice) override;
    bool finished(VoiceId voice) const override;
    void advance(float seconds) override;

  private:
    struct Playing {
        VoiceId voice = 0;
        std::string clip;
        float volume = 1.0f;
        float remaining = 0.0f;  // seconds of clip left to play
        float pitch = 1.0f;
        bool loop = false;
    };
    Playing* find(VoiceId voice);
    const Playing* find(VoiceId voice) const;

    std::vector<SoundStart> starts_;
    std::vector<Playing> playing_;
    std::unordered_map<std::string, float> lengths_;
};

}  // namespace sw
