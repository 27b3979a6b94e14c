#pragma once
// The window's sound output: the audio system's sounds mixed by SDL2_mixer on the audio
// device. Each sound plays on a mixer channel through an effect of ours that reads the
// clip at the sound's pitch (SDL_mixer has no pitch of its own) and applies its volume
// and, for sounds placed in space, distance attenuation and stereo pan relative to the
// listener. Clips are WAV files by asset name (content-generated/sounds/<name>.wav).
//
// SDL2_mixer is opened at run time (mixer_library.h). Without it or an audio device the
// output says so once and every sound runs out at once.

#include <atomic>
#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/window/mixer_library.h"
#include "app/window/quiet_alsa.h"
#include "engine/audio/sound_output.h"

namespace sw {
class Log;
}

namespace sw::app {

struct MixChunkDeleter {
    const MixerLibrary* mix = nullptr;
    void operator()(Mix_Chunk* c) const { mix->freeChunk(c); }
};
using MixChunk = std::unique_ptr<Mix_Chunk, MixChunkDeleter>;

// How loud a sound at `distance` from the listener is, 0 to 1: full within kNear, then
// falling as kNear / distance, and gone by kFar.
float distanceGain(float distance);

// What opening the audio device came to: the mixer that plays on it, or why there is none
// (a log line).
struct AudioDevice {
    const MixerLibrary* mix = nullptr;
    std::string error;
};

// SDL2_mixer and the audio device opened on a thread of their own, so the window's start
// need not wait for them (on a desktop without sound, SDL tries its drivers for a tenth of a
// second). Start it once the window is open (SDL's subsystems are not started from two
// threads at once) and hand it to the sound output, which waits for it there.
class AudioDeviceOpening {
  public:
    explicit AudioDeviceOpening(std::string mixerSoname = kMixerSoname);
    ~AudioDeviceOpening();
    AudioDeviceOpening(const AudioDeviceOpening&) = delete;
    AudioDeviceOpening& operator=(const AudioDeviceOpening&) = delete;

    // Whether the thread is done, open or not.
    bool ready() const { return done_.load(std::memory_order_acquire); }
    // Waits for the open.
    const AudioDevice& wait();

  private:
    static int run(void* self);

    QuietAlsa quietAlsa_;  // before the thread: libasound is quiet while it opens
    const std::string mixerSoname_;
    AudioDevice device_;
    std::atomic<bool> done_{false};
    // SDL's own thread, not std::thread: SDL keeps its error text per thread and frees it
    // only when one of its threads ends.
    SDL_Thread* thread_ = nullptr;
};

class MixerSoundOutput : public SoundOutput {
  public:
    static constexpr float kNear = 15.0f;
    static constexpr float kFar = 1500.0f;

    // Opens the audio device here and now.
    MixerSoundOutput(std::vector<std::filesystem::path> folders, Log& log);
    // Takes the device `opening` opened (or says why there is none).
    MixerSoundOutput(std::vector<std::filesystem::path> folders, Log& log,
                     AudioDeviceOpening& opening);
    ~MixerSoundOutput() override;
    MixerSoundOutput(const MixerSoundOutput&) = delete;
    MixerSoundOutput& operator=(const MixerSoundOutput&) = delete;

    bool ok() const { return open_; }
    // Where the listener is and which way it faces (its right ear along rotation · +x).
    void setListener(glm::vec3 position, glm::quat rotation);
    void setMasterVolume(float volume) { master_ = volume; }

    void start(VoiceId voice, const SoundStart& sound) override;
    void update(VoiceId voice, const VoiceState& state) override;
    void stop(VoiceId voice) override;
    bool finished(VoiceId voice) const override;

    // The shared state of one playing sound; the mixer thread reads it in our effect.
    struct Voice {
        const Mix_Chunk* chunk = nullptr;
        std::uint32_t frames = 0;  // stereo frames in the chunk
        bool loop = false;
        bool spatial = false;
        glm::vec3 position{0.0f};
        float volume = 1.0f;
        int channel = -1;
        double cursor = 0.0;  // in frames; the mixer thread's
        std::atomic<float> pitch{1.0f};
        std::atomic<float> gainLeft{1.0f}, gainRight{1.0f};
        std::atomic<bool> ended{false};
    };

  private:
    MixerSoundOutput(std::vector<std::filesystem::path> folders, Log& log,
                     const AudioDevice& device);
    const Mix_Chunk* clip(const std::string& name);
    void applyGains(Voice& v) const;

    QuietAlsa quietAlsa_;  // first: libasound is quiet before the constructor opens audio
    std::vector<std::filesystem::path> folders_;
    Log& log_;
    const MixerLibrary* mix_;  // null: no device
    bool open_ = false;
    int channels_ = 2;
    std::unordered_map<std::string, MixChunk> clips_;
    std::unordered_map<VoiceId, std::unique_ptr<Voice>> voices_;
    glm::vec3 listener_{0.0f};
    glm::vec3 listenerRight_{1.0f, 0.0f, 0.0f};
    float master_ = 1.0f;
};

}  // namespace sw::app
