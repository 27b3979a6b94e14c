// The results screen's two stings: a rising major fanfare for a completed level and a
// falling minor phrase for a crash or time up. Plucked square-ish notes over a held chord,
// each ending in a fade so the screen's click never lands on a tail.
#include <cmath>

#include "tools/assetgen/sounds/sounds.h"
#include "tools/assetgen/sounds/synth.h"

namespace sw::assetgen {
namespace {

float midiHz(int note) {
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

struct Step {
    int pitch;    // MIDI note
    float start;  // seconds
    float length;
};

Signal pluck(float hz, float seconds) {
    Signal s(sampleCount(seconds + 0.3f));
    Oscillator osc, octave;
    OnePole soften(4200.0f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = timeOf(i);
        float env = noteEnvelope(t, seconds, 0.006f, 0.18f, 0.55f, 0.25f);
        s[i] = soften.lowPass(osc.pulse(hz, 0.4f) + 0.3f * octave.sine(2.0f * hz)) * env;
    }
    return s;
}

Signal chord(const int (&notes)[3], float seconds) {
    Signal s(sampleCount(seconds));
    Oscillator osc[3];
    OnePole warm(1600.0f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        float v = 0.0f;
        for (int k = 0; k < 3; ++k) v += osc[k].triangle(midiHz(notes[k]));
        s[i] = warm.lowPass(v) * noteEnvelope(timeOf(i), seconds - 0.6f, 0.05f, 0.4f, 0.7f, 0.6f);
    }
    return s;
}

template <std::size_t N>
std::vector<std::byte> sting(const Step (&steps)[N], const int (&held)[3], float heldFrom,
                             float seconds) {
    Signal out(sampleCount(seconds));
    for (const Step& s : steps)
        mixInto(out, pluck(midiHz(s.pitch), s.length), sampleCount(s.start), 0.3f, false);
    mixInto(out, chord(held, seconds - heldFrom), sampleCount(heldFrom), 0.12f, false);
    finish(out, 0.75f);
    fadeOut(out, 0.2f);
    return toWav(out);
}

}  // namespace

std::vector<std::byte> synthLevelComplete() {
    // C E G, then the octave held over a C major chord.
    const Step steps[] = {
        {72, 0.0f, 0.12f}, {76, 0.13f, 0.12f}, {79, 0.26f, 0.12f}, {84, 0.39f, 0.9f}};
    const int held[3] = {60, 64, 67};
    return sting(steps, held, 0.39f, 1.8f);
}

std::vector<std::byte> synthGameOver() {
    // A slow fall G F# F to E, over an A minor chord.
    const Step steps[] = {
        {67, 0.0f, 0.3f}, {66, 0.32f, 0.3f}, {65, 0.64f, 0.3f}, {64, 0.96f, 0.9f}};
    const int held[3] = {57, 60, 64};
    return sting(steps, held, 0.96f, 2.2f);
}

}  // namespace sw::assetgen
