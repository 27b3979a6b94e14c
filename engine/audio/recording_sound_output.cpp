/*
 * Imitates playback with a countdown: start() logs the sound and opens an entry with the clip's
 * length, advance() wears that down, and finished() reads the result. The log and the playing list
 * are separate, so stopping a sound does not lower countOf(), and clearing the log stops nothing.
 * Nothing runs out unless advance() is called.
 */
#include "engine/audio/recording_sound_output.h"

#include <algorithm>

namespace sw {

std::size_t RecordingSoundOutput::countOf(std::string_view clip) const {
    return static_cast<std::size_t>(std::count_if(
        starts_.begin(), starts_.end(), [&](const SoundStart& s) { return s.clip.name == clip; }));
}

void RecordingSoundOutput::start(VoiceId voice, const SoundStart& sound) {
    starts_.push_back(sound);
    auto it = lengths_.find(sound.clip.name);
    // The length is fixed at the start; a later setClipLength() affects only later starts.
    const float length = it != lengths_.end() ? it->second : kUnknownClipSeconds;
    playing_.push_back(
        Playing{voice, sound.clip.name, sound.volume, length, sound.pitch, sound.loop});
}

void RecordingSoundOutput::update(VoiceId voice, const VoiceState& state) {
    if (Playing* p = find(voice)) {
        p->pitch = state.pitch;
        p->volume = state.volume;
    }
}

std::optional<float> RecordingSoundOutput::volumeNow(std::string_view clip) const {
    // Entries that have run out but are not yet stopped are passed over.
    for (const Playing& p : playing_)
        if (p.clip == clip && !finished(p.voice)) return p.volume;
    return std::nullopt;
}

void RecordingSoundOutput::stop(VoiceId voice) {
    std::erase_if(playing_, [voice](const Playing& p) { return p.voice == voice; });
}

bool RecordingSoundOutput::finished(VoiceId voice) const {
    const Playing* p = find(voice);
    // An unknown or already stopped voice counts as finished.
    return !p || (!p->loop && p->remaining <= 0.0f);
}

void RecordingSoundOutput::advance(float seconds) {
    for (Playing& p : playing_)
        if (!p.loop) p.remaining -= seconds * std::max(p.pitch, 0.0f);
    // A finished sound stays listed until the audio system has seen it end and stops it.
}

RecordingSoundOutput::Playing* RecordingSoundOutput::find(VoiceId voice) {
    for (Playing& p : playing_)
        if (p.voice == voice) return &p;
    return nullptr;
}

const RecordingSoundOutput::Playing* RecordingSoundOutput::find(VoiceId voice) const {
    for (const Playing& p : playing_)
        if (p.voice == voice) return &p;
    return nullptr;
}

}  // namespace sw
