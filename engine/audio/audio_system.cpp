/*
 * Keeps a list of voices and mirrors it into the current sound output. start() and the stop calls
 * act on both at once, while endFrame() compares each voice with the state last sent and passes on
 * only differences. A voice holds a plain pointer to its source and reads it every frame, so
 * stopAllOf() must run before a source is destroyed. Without an engine, levels count as 1 and the
 * output's time is not advanced from here.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cassert>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/runtime/engine.h"

namespace sw {

namespace {
VoiceId nextVoiceId() {
    // One counter serves the audio systems of all scenes. After 4294967295 it wraps and goes on
    // from 1.
    static VoiceId next = 0;
    if (++next == 0) ++next;  // 0 is "none"
    return next;
}
}  // namespace

AudioSystem::AudioSystem(Scene& scene) : scene_(scene) {}

AudioSystem::~AudioSystem() {
    for (const Voice& v : voices_) output_->stop(v.id);
}

VoiceId AudioSystem::start(SoundStart sound, const AudioSource* source, float volumeScale) {
    Voice v;
    v.id = nextVoiceId();
    v.source = source;
    v.volumeScale = volumeScale;
    sound.frame = scene_.hasEngine() ? scene_.engine().clock().frame() : 0;
    v.ownVolume = std::clamp(sound.volume, 0.0f, 1.0f);
    // The sound must be in the voice before levelOf() is called, since that reads its kind. A
    // requested volume of 1.5 is clamped to 1 and at level 0.5 is sent as 0.5.
    v.sound = std::move(sound);
    v.sound.volume = v.ownVolume * levelOf(v);
    // Records what the output is started with, so endFrame() sends nothing until something
    // changes.
    v.sent = {v.sound.position, v.sound.volume, v.sound.pitch};
    output_->start(v.id, v.sound);
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void AudioSystem::stop(VoiceId voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(),
                           [voice](const Voice& v) { return v.id == voice; });
    if (it == voices_.end()) return;
    output_->stop(voice);
    voices_.erase(it);
}

void AudioSystem::stopAllOf(const AudioSource& source) {
    std::erase_if(voices_, [&](const Voice& v) {
        if (v.source != &source) return false;
        output_->stop(v.id);
        return true;
    });
}

bool AudioSystem::playing(VoiceId voice) const {
    if (voice == 0) return false;
    for (const Voice& v : voices_)
        if (v.id == voice) return !output_->finished(voice);
    return false;
}

void AudioSystem::setOutput(SoundOutput* output) {
    SoundOutput* next = output ? output : &recorder_;
    if (next == output_) return;
    for (const Voice& v : voices_) {
        output_->stop(v.id);
        // The stored sound still has its starting values, so the last sent state is laid over it.
        // SoundStart carries no play position, so the new output starts the clip anew.
        SoundStart now = v.sound;
        now.position = v.sent.position;
        now.volume = v.sent.volume;
        now.pitch = v.sent.pitch;
        next->start(v.id, now);
    }
    output_ = next;
}

float AudioSystem::levelOf(const Voice& v) const {
    if (!scene_.hasEngine()) return 1.0f;
    const SoundLevels& levels = scene_.engine().soundLevels();
    const bool music = v.source && v.source->music && v.sound.kind == SoundKind::Source;
    return std::clamp(music ? levels.music : levels.effects, 0.0f, 1.0f);
}

VoiceState AudioSystem::stateOf(const Voice& v) const {
    // Uses ownVolume because sent.volume already includes the level; multiplying that again would
    // fade the sound every frame, 0.5 to 0.25 to 0.125 at level 0.5.
    if (!v.source) return {v.sent.position, v.ownVolume * levelOf(v), v.sent.pitch};
    const AudioSource& s = *v.source;
    return {s.object().position(), std::clamp(s.volume * v.volumeScale, 0.0f, 1.0f) * levelOf(v),
            s.pitch};
}

void AudioSystem::endFrame() {
    // Time moves before the test below, so a sound that ends in this frame is dropped in it.
    if (scene_.hasEngine()) output_->advance(scene_.engine().clock().unscaledFrameTime());
    std::erase_if(voices_, [&](Voice& v) {
        if (output_->finished(v.id)) {
            // The output is told even though the sound ended by itself, because the recorder keeps
            // its entry until stop().
            output_->stop(v.id);
            return true;
        }
        const VoiceState now = stateOf(v);
        if (!(now == v.sent)) {
            output_->update(v.id, now);
            v.sent = now;
        }
        return false;
    });
}

// Returns 0 and starts nothing without a clip. The null source makes the voice keep its position
// and own volume, though the effects level still applies.
VoiceId playSoundAt(Scene& scene, const AudioClipRef& clip, glm::vec3 position, float volume) {
    if (!clip) return 0;
    SoundStart sound;
    sound.clip = clip;
    sound.position = position;
    sound.volume = volume;
    sound.spatial = true;
    sound.kind = SoundKind::AtPoint;
    return scene.system<AudioSystem>().start(std::move(sound), nullptr);
}

}  // namespace sw
