#pragma once
// A sound source on a scene object: its own clip (played, looped, stopped), one-shots
// fired on top of it, volume and pitch that apply to everything it plays while it plays,
// and whether it is heard from where its object is (spatial) or flat. The scene's audio
// system does the playing; the source is the data scripts and scene files set.
//
// A source's own clip is music or an effect: the scene's audio system scales each by the
// player's level for it (audio_system.h).
//
// A source plays only while it is switched on: switching it (or its object) off or
// removing it stops every sound it started. stop() ends its one-shots too.

#include "engine/audio/sound_output.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace sw {

class AudioSource : public Component {
  public:
    AudioClipRef clip;
    float volume = 1.0f;  // 0 to 1
    float pitch = 1.0f;   // playback speed: 2 is an octave up and twice as fast
    bool loop = false;
    bool playOnEnable = false;  // plays `clip` each time the source is switched on
    bool spatial = false;
    bool music = false;  // its own clip follows the music level; its one-shots are effects

    // Starts `clip` from its beginning (again, if it was playing). Nothing happens without
    // a clip or while the source is switched off.
    void play();
    void stop();
    // Whether its own clip plays (one-shots do not count).
    bool isPlaying() const;
    // Fires a clip once at volume × volumeScale, on top of whatever the source plays.
    void playOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);

    void onEnable() override;
    void onDisable() override;
    void onRemove() override;

    static void describe(Fields<AudioSource>& f);

  private:
    // A copy of a source (a template copy) starts silent.
    struct VoiceSlot {
        VoiceId id = 0;
        VoiceSlot() = default;
        VoiceSlot(const VoiceSlot&) {}
        VoiceSlot& operator=(const VoiceSlot&) { return *this; }
    };
    VoiceSlot voice_;
};

}  // namespace sw
