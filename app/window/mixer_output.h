#pragma once
// The window's sound output: the audio system's sounds mixed by SDL2_mixer on the audio
// device. Each sound plays on a mixer channel through an effect of ours that reads the
// clip at the sound's pitch (SDL_mixer has no pitch of its own) and applies its volume
// and, for sounds placed in space, distance attenuation and stereo pan relative to the
// listener. Clips are WAV files by asset name (content-generated/sounds/<name>.wav).
//
// Without an audio device it says so once and every sound runs out at once.

#include <SDL_mixer.h>

#include <atomic>
#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/window/quiet_alsa.h"
#include "engine/audio/sound_output.h"

namespace sw {
class Log;
}

namespace sw::app {

struct MixChunkDeleter {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
using MixChunk = std::unique_ptr<Mix_Chunk, MixChunkDeleter>;

// How loud a sound at `distance` from the listener is, 0 to 1: full within kNear, then
// falling as kNear / distance, and gone by kFar.
float distanceGain(float distance);

// The audio device opened on a thread of its own, so the window's start need not wait for
// it (on a desktop without sound, SDL tries its drivers for a tenth of a second). Start it
// once the window is open (SDL's subsystems are not started from two threads at once) and
// hand it to the sound output, which waits for it there.
class AudioDeviceOpening {
  public:
    AudioDeviceOpening();
    ~AudioDeviceOpening();
    AudioDeviceOpening(const AudioDeviceOpening&) = delete;
    AudioDeviceOpening& operator=(const AudioDeviceOpening&) = delete;

    // Whether the thread is done, open or not.
    bool ready() const { return done_.load(std::memory_order_acquire); }
    // Waits for the open: empty when the device is open, else why it is not.
    const std::string& wait();

  private:
    static int run(void* self);

    QuietAlsa quietAlsa_;  // before the thread: libasound is quiet while it opens
    std::string error_;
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
    // `deviceError` empty: the device is open.
    MixerSoundOutput(std::vector<std::filesystem::path> folders, Log& log,
                     const std::string& deviceError);
    const Mix_Chunk* clip(const std::string& name);
    void applyGains(Voice& v) const;

    QuietAlsa quietAlsa_;  // first: libasound is quiet before the constructor opens audio
    std::vector<std::filesystem::path> folders_;
    Log& log_;
    bool open_ = false;
    int channels_ = 2;
    std::unordered_map<std::string, MixChunk> clips_;
    std::unordered_map<VoiceId, std::unique_ptr<Voice>> voices_;
    glm::vec3 listener_{0.0f};
    glm::vec3 listenerRight_{1.0f, 0.0f, 0.0f};
    float master_ = 1.0f;
};

}  // namespace sw::app
