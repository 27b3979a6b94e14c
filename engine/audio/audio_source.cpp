/*
 * Turns the component's settings into SoundStart records and hands them to the scene's
 * AudioSystem, which holds the playing voices. Only the source's own clip has its id kept here, in
 * voice_; one-shots are known to the system by the pointer to this source, which is how stop()
 * reaches them. Disabling and removal both go through stop(), so the system is not left with a
 * pointer to a source that is gone.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/scene.h"

namespace sw {

void AudioSource::play() {
    if (!clip || !isActiveAndEnabled()) return;
    AudioSystem& audio = scene().system<AudioSystem>();
    // Ends only the previous run of the own clip, so one-shots carry on. An id of 0 matches no
    // voice and does nothing.
    audio.stop(voice_.id);
    SoundStart sound;
    sound.clip = clip;
    sound.position = object().position();
    sound.volume = volume;
    sound.pitch = pitch;
    sound.loop = loop;
    sound.spatial = spatial;
    sound.kind = SoundKind::Source;
    sound.source = &object();
    voice_.id = audio.start(std::move(sound), this);
}

void AudioSource::stop() {
    // Cleared first, so isPlaying() is false even when the scene has no audio system.
    voice_.id = 0;
    if (AudioSystem* audio = scene().findSystem<AudioSystem>()) audio->stopAllOf(*this);
}

bool AudioSource::isPlaying() const {
    if (voice_.id == 0) return false;
    const AudioSystem* audio = scene().findSystem<AudioSystem>();
    return audio && audio->playing(voice_.id);
}

void AudioSource::playOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    SoundStart sound;
    sound.clip = oneShot;
    sound.position = object().position();
    sound.volume = volume * volumeScale;
    sound.pitch = pitch;
    sound.spatial = spatial;
    sound.kind = SoundKind::OneShot;
    sound.source = &object();
    // The scale is passed besides being multiplied in above, because the system recomputes the
    // volume each frame. With scale 0.5, a source volume raised from 0.5 to 1 takes the one-shot
    // from 0.25 to 0.5, before the sound level.
    scene().system<AudioSystem>().start(std::move(sound), this, volumeScale);
}

void AudioSource::onEnable() {
    if (playOnEnable) play();
}

void AudioSource::onDisable() {
    stop();
}
void AudioSource::onRemove() {
    stop();
}

void AudioSource::describe(Fields<AudioSource>& f) {
    f.add("clip", &AudioSource::clip)
        .add("volume", &AudioSource::volume)
        .add("pitch", &AudioSource::pitch)
        .add("loop", &AudioSource::loop)
        .add("playOnEnable", &AudioSource::playOnEnable)
        .add("spatial", &AudioSource::spatial)
        .add("music", &AudioSource::music);
}

}  // namespace sw
