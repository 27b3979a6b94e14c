/*
 * Plays voices through SDL2_mixer, sharing each Voice between its caller and the mixer thread.
 * start() hangs pitchEffect on an idle channel with the Voice as its data; update() and
 * setListener() then pass new pitch and gains through atomics, while the cursor belongs to the
 * effect. The effect holds a plain pointer to the Voice, and the Voice one to its clip, so a
 * channel is halted before either is freed. Without a device the voices are still kept, but have
 * no channel.
 */
#include "app/window/mixer_output.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/core/log.h"

namespace sw::app {

namespace {

constexpr int kRate = 44100;
constexpr int kMixChannels = 64;

// Runs on the mixer thread: replaces what the channel would play with the clip read at the
// voice's pitch, scaled by its gains. Silence once a one-shot has run out.
void pitchEffect(int, void* stream, int len, void* udata) {
    auto& v = *static_cast<MixerSoundOutput::Voice*>(udata);
    auto* out = static_cast<std::int16_t*>(stream);
    // A frame is two 16-bit samples, 4 bytes, in the block and in the clip alike, as the mixer
    // converts clips to the device's format on loading.
    const int outFrames = len / 4;
    const auto* src = reinterpret_cast<const std::int16_t*>(v.chunk->abuf);
    // The lower bound keeps the cursor moving forward even at a pitch of zero or less. Pitch and
    // gains are read once a block, so a change is heard from the next one.
    const double step =
        std::clamp(static_cast<double>(v.pitch.load(std::memory_order_relaxed)), 0.05, 8.0);
    const float gl = v.gainLeft.load(std::memory_order_relaxed),
                gr = v.gainRight.load(std::memory_order_relaxed);
    const double frames = static_cast<double>(v.frames);
    for (int i = 0; i < outFrames; ++i) {
        if (v.cursor >= frames) {
            if (v.loop && frames > 0) {
                // Keeps the fraction, so the loop stays in step: with 100 frames, a cursor of
                // 100.5 goes on at 0.5.
                v.cursor = std::fmod(v.cursor, frames);
            } else {
                // If a one-shot runs out at frame 1000 of a 1024-frame block, the last 24 frames,
                // 96 bytes, are silenced. The channel plays on in silence until stop() halts it.
                std::memset(out + 2 * i, 0, static_cast<std::size_t>(outFrames - i) * 4);
                v.ended.store(true, std::memory_order_relaxed);
                return;
            }
        }
        const auto a = static_cast<std::uint32_t>(v.cursor);
        // The sample lies between frames a and b: cursor 1.25 takes three quarters of frame 1 and
        // a quarter of frame 2. Past the last frame a loop blends into frame 0, and a one-shot
        // holds its last frame.
        const std::uint32_t b = a + 1 < v.frames ? a + 1 : (v.loop ? 0 : a);
        const float t = static_cast<float>(v.cursor - a);
        for (int c = 0; c < 2; ++c) {
            const float s =
                static_cast<float>(src[2 * a + static_cast<std::uint32_t>(c)]) * (1.0f - t) +
                static_cast<float>(src[2 * b + static_cast<std::uint32_t>(c)]) * t;
            const float g = c == 0 ? gl : gr;
            out[2 * i + c] = static_cast<std::int16_t>(std::clamp(s * g, -32768.0f, 32767.0f));
        }
        v.cursor += step;
    }
}

}  // namespace

float distanceGain(float distance) {
    if (distance <= MixerSoundOutput::kNear) return 1.0f;
    if (distance >= MixerSoundOutput::kFar) return 0.0f;
    // kNear / distance never reaches zero by itself, so the last fifth of the range fades it out:
    // at 1350 the fade is (1500 - 1350) / 300 = 0.5, and the gain 15 / 1350 * 0.5, about 0.006.
    const float fade = std::clamp(
        (MixerSoundOutput::kFar - distance) / (MixerSoundOutput::kFar * 0.2f), 0.0f, 1.0f);
    return MixerSoundOutput::kNear / distance * fade;
}

namespace {

// Opens the mixer, then the device for 16-bit stereo at kRate.
AudioDevice openAudioDevice(const std::string& mixerSoname) {
    std::string why;
    const MixerLibrary* mix = openMixerLibrary(mixerSoname, why);
    if (!mix) return {nullptr, fmt::format("Sound: no mixer ({}); the game runs silent", why)};
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return {nullptr, fmt::format("Sound: no audio ({}); the game runs silent", SDL_GetError())};
    if (mix->openAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
        // The error text is taken before SDL_QuitSubSystem, which may change it.
        std::string error =
            fmt::format("Sound: no audio device ({}); the game runs silent", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return {nullptr, std::move(error)};
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    mix->querySpec(&rate, &format, &channels);
    // The device may differ from what was asked. pitchEffect counts on 4-byte stereo frames, so
    // another format or channel count is turned down; the rate may differ.
    if (format != AUDIO_S16SYS || channels != 2) {
        mix->closeAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return {nullptr, fmt::format("Sound: the device took format {:#x} with {} channels, not "
                                     "16-bit stereo; the game runs silent",
                                     format, channels)};
    }
    mix->allocateChannels(kMixChannels);
    return {mix, {}};
}

}  // namespace

AudioDeviceOpening::AudioDeviceOpening(std::string mixerSoname)
    : mixerSoname_(std::move(mixerSoname)),
      thread_(SDL_CreateThread(&AudioDeviceOpening::run, "audio open", this)) {
    // run() then finishes inside the constructor, and wait() finds no thread to join.
    if (!thread_) run(this);  // no thread to be had: open it here
}

int AudioDeviceOpening::run(void* self) {
    auto& opening = *static_cast<AudioDeviceOpening*>(self);
    opening.device_ = openAudioDevice(opening.mixerSoname_);
    opening.done_.store(true, std::memory_order_release);
    return 0;
}

AudioDeviceOpening::~AudioDeviceOpening() {
    wait();
}

const AudioDevice& AudioDeviceOpening::wait() {
    // Clearing thread_ lets wait() be called again, as the destructor does after the sound output
    // has: a thread may be joined only once. The join also makes device_ safe to read here.
    if (thread_) SDL_WaitThread(std::exchange(thread_, nullptr), nullptr);
    return device_;
}

MixerSoundOutput::MixerSoundOutput(std::vector<std::filesystem::path> folders, Log& log)
    : MixerSoundOutput(std::move(folders), log, openAudioDevice(kMixerSoname)) {}

MixerSoundOutput::MixerSoundOutput(std::vector<std::filesystem::path> folders, Log& log,
                                   AudioDeviceOpening& opening)
    : MixerSoundOutput(std::move(folders), log, opening.wait()) {}

MixerSoundOutput::MixerSoundOutput(std::vector<std::filesystem::path> folders, Log& log,
                                   const AudioDevice& device)
    : folders_(std::move(folders)), log_(log), mix_(device.mix), open_(device.mix != nullptr) {
    if (!open_) log_.write(device.error);
}

MixerSoundOutput::~MixerSoundOutput() {
    if (!open_) return;
    // Halting every channel first ends the effect's use of the voices and clips. The clips go
    // before closeAudio, while the mixer that frees them is still open.
    mix_->haltChannel(-1);
    voices_.clear();
    clips_.clear();
    mix_->closeAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const Mix_Chunk* MixerSoundOutput::clip(const std::string& name) {
    // A null entry counts as found, so a missing or unusable clip is looked for and logged only
    // the first time.
    if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
    MixChunk chunk;
    for (const auto& folder : folders_) {
        std::filesystem::path file = folder / name;
        if (file.extension() != ".wav") file += ".wav";
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) continue;
        chunk =
            MixChunk(mix_->loadWavRw(SDL_RWFromFile(file.c_str(), "rb"), 1), MixChunkDeleter{mix_});
        if (!chunk)
            log_.write(fmt::format("Sound: clip '{}' unusable: {}", file.string(), Mix_GetError()));
        // The first folder that has the file decides, even if the file fails to load.
        break;
    }
    if (!chunk && clips_.find(name) == clips_.end())
        log_.write(fmt::format("Sound: no clip named '{}'", name));
    return clips_.emplace(name, std::move(chunk)).first->second.get();
}

void MixerSoundOutput::applyGains(Voice& v) const {
    float gain = std::clamp(v.volume, 0.0f, 1.0f) * master_;
    float pan = 0.0f;
    if (v.spatial) {
        const glm::vec3 to = v.position - listener_;
        const float d = glm::length(to);
        gain *= distanceGain(d);
        // At the listener's own position there is no direction to divide out, so the sound stays
        // centred. Pan stops at 0.7 so the far ear still hears: a sound straight to the right gets
        // 0.3 of its gain on the left and all of it on the right.
        if (d > 1e-3f) pan = std::clamp(glm::dot(to / d, listenerRight_), -1.0f, 1.0f) * 0.7f;
    }
    v.gainLeft.store(gain * std::min(1.0f, 1.0f - pan), std::memory_order_relaxed);
    v.gainRight.store(gain * std::min(1.0f, 1.0f + pan), std::memory_order_relaxed);
}

void MixerSoundOutput::setListener(glm::vec3 position, glm::quat rotation) {
    listener_ = position;
    listenerRight_ = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    for (auto& [id, v] : voices_)
        if (v->spatial) applyGains(*v);
}

void MixerSoundOutput::start(VoiceId voice, const SoundStart& sound) {
    auto v = std::make_unique<Voice>();
    v->loop = sound.loop;
    v->spatial = sound.spatial;
    v->position = sound.position;
    v->volume = sound.volume;
    v->pitch.store(sound.pitch);
    applyGains(*v);
    const Mix_Chunk* chunk = open_ && sound.clip ? clip(sound.clip.name) : nullptr;
    if (!chunk || chunk->alen < 4) {
        // With nothing to play, a one-shot is finished at once, while a loop stays unfinished
        // until it is stopped.
        v->ended = !sound.loop;
        voices_.insert_or_assign(voice, std::move(v));
        return;
    }
    v->chunk = chunk;
    v->frames = chunk->alen / 4;
    // Our effect goes on an idle channel before it plays, so no block of the raw clip is
    // heard; the channel loops the chunk for as long as we keep it and the effect decides
    // where the sound ends.
    const int channel = mix_->groupAvailable(-1);
    if (channel < 0 || !mix_->registerEffect(channel, pitchEffect, nullptr, v.get())) {
        log_.write(fmt::format("Sound: no free channel for '{}'", sound.clip.name));
        v->ended = !sound.loop;
        voices_.insert_or_assign(voice, std::move(v));
        return;
    }
    v->channel = channel;
    // The channel stays at full volume because the effect applies the gains itself.
    mix_->volume(channel, MIX_MAX_VOLUME);
    mix_->playChannelTimed(channel, const_cast<Mix_Chunk*>(chunk), -1, -1);
    voices_.insert_or_assign(voice, std::move(v));
}

void MixerSoundOutput::update(VoiceId voice, const VoiceState& state) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = *it->second;
    v.position = state.position;
    v.volume = state.volume;
    v.pitch.store(state.pitch, std::memory_order_relaxed);
    applyGains(v);
}

void MixerSoundOutput::stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // Halting takes the mixer's lock and drops our effect, so the voice can go after it.
    if (it->second->channel >= 0) mix_->haltChannel(it->second->channel);
    voices_.erase(it);
}

bool MixerSoundOutput::finished(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() || it->second->ended.load(std::memory_order_relaxed);
}

}  // namespace sw::app
