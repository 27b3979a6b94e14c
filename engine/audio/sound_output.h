#pragma once
// Where a scene's sounds go. The audio system hands every sound it starts, changes and
// stops to a sound output: the window front end plugs in one that mixes through the audio
// device, headless runs keep the default recorder (recording_sound_output.h).

#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/core/assets.h"
#include "engine/core/ref.h"

namespace sw {

// One playing sound; 0 is none. Ids are unique across scenes, so one output can serve
// the scene going and the scene coming.
using VoiceId = std::uint32_t;

enum class SoundKind {
    Source,   // a source's own clip (play())
    OneShot,  // a clip fired on a source on top of its own (playOneShot())
    AtPoint,  // a clip at a fixed point in space, with no source
};

struct SoundStart {
    std::uint64_t frame = 0;  // the engine frame it started in
    AudioClipRef clip;
    glm::vec3 position{0.0f};  // world position at the start
    float volume = 1.0f;       // 0 to 1: the source's volume times a one-shot's scale
    float pitch = 1.0f;
    bool loop = false;
    bool spatial = false;  // placed in space (heard from where it is) or flat
    SoundKind kind = SoundKind::Source;
    ObjectRef source;  // the source's object; null for a clip at a point
};

// What may change while a sound plays; sent when it changed, at the end of a frame.
struct VoiceState {
    glm::vec3 position{0.0f};
    float volume = 1.0f;
    float pitch = 1.0f;
    friend bool operator==(const VoiceState&, const VoiceState&) = default;
};

class SoundOutput {
  public:
    virtual ~SoundOutput() = default;
    virtual void start(VoiceId voice, const SoundStart& sound) = 0;
    virtual void update(VoiceId voice, const VoiceState& state) = 0;
    virtual void stop(VoiceId voice) = 0;
    // True once a sound has run out by itself; a looping sound never does.
    virtual bool finished(VoiceId voice) const = 0;
    // Once a frame: the real seconds that passed (sound goes on while the game is paused).
    virtual void advance(float /*seconds*/) {}
};

}  // namespace sw
