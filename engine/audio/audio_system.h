#pragma once
// The audio of one scene: every sound playing in it, by voice, with the source that owns
// it. It sends starts and stops to its sound output at once, and at the end of each frame
// pushes what changed (a source's volume, pitch, position) and drops the sounds that ran
// out. Its default output is a recorder, so headless runs and tests can read every sound
// that started; the window front end plugs its own output in when a scene loads.
// When the scene goes, its sounds stop.
//
// Every sound plays at its own volume times one of the engine's sound levels (the player's,
// Engine::soundLevels): the music level for the own clip of a music source, the effects
// level for every other sound (one-shots, clips at a point). A level changed during a
// frame reaches the sounds already playing at the frame's end.

#include <vector>

#include "engine/audio/recording_sound_output.h"
#include "engine/audio/sound_output.h"
#include "engine/core/scene_system.h"

namespace sw {

class AudioSource;
class Scene;

class AudioSystem : public SceneSystem {
  public:
    explicit AudioSystem(Scene& scene);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // A sound of `source` (null for a clip at a point). Volume and pitch of a source's
    // sounds follow the source while they play; volumeScale scales a one-shot.
    VoiceId start(SoundStart sound, const AudioSource* source, float volumeScale = 1.0f);
    void stop(VoiceId voice);
    void stopAllOf(const AudioSource& source);
    bool playing(VoiceId voice) const;
    std::size_t playingCount() const { return voices_.size(); }

    // Plugs a sound output in (null: back to the recorder); the sounds playing now go over
    // to it. The output must outlive this system or be unplugged first.
    void setOutput(SoundOutput* output);
    SoundOutput& output() const { return *output_; }
    RecordingSoundOutput& recorder() { return recorder_; }
    // Every start the recorder saw, in order.
    const std::vector<SoundStart>& record() const { return recorder_.starts(); }

    void endFrame() override;

  private:
    struct Voice {
        VoiceId id = 0;
        SoundStart sound;
        const AudioSource* source = nullptr;  // sources stop their voices before they go
        float volumeScale = 1.0f;
        float ownVolume = 1.0f;  // before the level: what a sound with no source keeps
        VoiceState sent;
    };
    VoiceState stateOf(const Voice& voice) const;
    float levelOf(const Voice& voice) const;

    Scene& scene_;
    RecordingSoundOutput recorder_;
    SoundOutput* output_ = &recorder_;
    std::vector<Voice> voices_;
};

// Plays a clip once at a point in space, with no source: it is not moved, changed or
// stopped by anything but the end of the clip or of the scene.
VoiceId playSoundAt(Scene& scene, const AudioClipRef& clip, glm::vec3 position,
                    float volume = 1.0f);

}  // namespace sw
