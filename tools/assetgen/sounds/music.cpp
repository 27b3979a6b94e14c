// The menu music: eight bars in A minor at 120 beats a minute (16 seconds), a pulse lead over
// a saw bass, soft pad chords and light drums. Every voice is written into a loop buffer, so
// the last bar's ringing tails land on the first bar and the loop has no seam.
#include <cmath>

#include "tools/assetgen/sounds/sounds.h"
#include "tools/assetgen/sounds/synth.h"

namespace sw::assetgen {
namespace {

constexpr float kBeat = 0.5f;  // seconds
constexpr int kBars = 8;
// Negative, so it cannot clash with a MIDI note.
constexpr int kRest = -1;

// Equal temperament from A at note 69: 12 notes lower, 57 gives 220 Hz.
float midiHz(int note) {
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

// Notes carry no start time; each begins where the previous one ends. Every bar of the tune must
// therefore add up to 4 beats, or all later notes slip against the bass and chords.
struct Note {
    int pitch;    // MIDI note, or kRest
    float beats;  // length
};

// The tune, one bar a line, over Am F C G Am F G E.
// clang-format off
const Note kMelody[] = {
    {76, 1}, {81, 0.5f}, {79, 0.5f}, {76, 1}, {72, 0.5f}, {74, 0.5f},
    {72, 1}, {69, 1}, {72, 0.5f}, {74, 0.5f}, {77, 1},
    {76, 1.5f}, {74, 0.5f}, {72, 1}, {67, 1},
    {71, 1}, {74, 1}, {79, 1.5f}, {77, 0.5f},
    {76, 1}, {81, 0.5f}, {83, 0.5f}, {84, 1}, {83, 0.5f}, {81, 0.5f},
    {81, 1}, {77, 1}, {81, 0.5f}, {79, 0.5f}, {77, 1},
    {79, 1}, {74, 1}, {71, 0.5f}, {74, 0.5f}, {79, 1},
    {80, 1.5f}, {76, 0.5f}, {71, 1}, {kRest, 1},
};
// clang-format on
const int kRoots[kBars] = {45, 41, 48, 43, 45, 41, 43, 40};
// The chords are voiced close together so the pad moves in small steps: from bar 1 to bar 2 only
// the top note changes, 64 to 65.
const int kChords[kBars][3] = {{57, 60, 64}, {57, 60, 65}, {55, 60, 64}, {55, 59, 62},
                               {57, 60, 64}, {57, 60, 65}, {55, 59, 62}, {56, 59, 64}};

Signal lead(float hz, float seconds) {
    // The release starts 0.02 s before the note's end and takes 0.12 s, so it reaches zero 0.1 s
    // after it, inside the extra 0.15 s.
    Signal s(sampleCount(seconds + 0.15f));
    Oscillator osc, vibrato;
    OnePole soften(3200.0f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = timeOf(i);
        // Vibrato of 0.4%, about 7 cents, comes in after 0.15 s, so short notes stay mostly
        // steady. Its oscillator stands still until then.
        float wobble = 1.0f + (t > 0.15f ? 0.004f * vibrato.sine(5.5f) : 0.0f);
        float env = noteEnvelope(t, seconds - 0.02f, 0.008f, 0.12f, 0.7f, 0.12f);
        s[i] = soften.lowPass(osc.pulse(hz * wobble, 0.3f)) * env;
    }
    return s;
}

Signal bass(float hz, float seconds) {
    Signal s(sampleCount(seconds + 0.06f));
    Oscillator osc;
    Biquad filter(Biquad::Kind::LowPass, 900.0f, 1.1f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = timeOf(i);
        // The cutoff drops from 1700 Hz towards 300 Hz with a 60 ms time constant, which gives
        // each note its plucked attack.
        filter.tune(300.0f + 1400.0f * std::exp(-t / 0.06f), 1.1f);
        float env = noteEnvelope(t, seconds, 0.004f, 0.15f, 0.6f, 0.05f);
        s[i] = filter.process(osc.saw(hz)) * env;
    }
    return s;
}

Signal pad(const int (&notes)[3], float seconds) {
    Signal s(sampleCount(seconds + 0.5f));
    Oscillator osc[6];
    OnePole warm(1100.0f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = timeOf(i);
        float v = 0.0f;
        for (int k = 0; k < 3; ++k) {
            float hz = midiHz(notes[k]);
            // Two saws per note, 0.15% sharp and flat, drift in and out of phase: at 220 Hz they
            // beat about 0.66 times a second.
            v += osc[2 * k].saw(hz * 1.0015f) + osc[2 * k + 1].saw(hz * 0.9985f);
        }
        // With sustain at 1 the decay time has no effect; the pad swells in over 0.35 s and then
        // holds.
        s[i] = warm.lowPass(v) * noteEnvelope(t, seconds, 0.35f, 1.0f, 1.0f, 0.45f);
    }
    return s;
}

Signal kick() {
    Signal s(sampleCount(0.35f));
    Oscillator osc;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = timeOf(i);
        s[i] = osc.sine(glide(t, 120.0f, 45.0f, 0.12f)) * decayEnvelope(t, 0.002f, 0.11f);
    }
    return s;
}

Signal snare(Random& random) {
    Signal s(sampleCount(0.25f));
    Biquad band(Biquad::Kind::BandPass, 1900.0f, 0.8f);
    Oscillator tone;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = timeOf(i);
        s[i] = 1.4f * band.process(random.signedUnit()) * decayEnvelope(t, 0.001f, 0.07f) +
               0.5f * tone.sine(190.0f) * decayEnvelope(t, 0.001f, 0.04f);
    }
    return s;
}

Signal hat(Random& random) {
    Signal s(sampleCount(0.08f));
    OnePole low(7000.0f);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = low.highPass(random.signedUnit()) * decayEnvelope(timeOf(i), 0.0005f, 0.018f);
    return s;
}

}  // namespace

std::vector<std::byte> synthMenuMusic() {
    Random random(808);
    const float bar = 4.0f * kBeat;
    // Exactly eight bars, 16 seconds. Every mixInto below wraps, so nothing that rings past the
    // end is lost.
    Signal loop(sampleCount(bar * kBars));
    auto at = [](float seconds) { return sampleCount(seconds); };

    float t = 0.0f;
    for (const Note& n : kMelody) {
        if (n.pitch != kRest)
            mixInto(loop, lead(midiHz(n.pitch), n.beats * kBeat), at(t), 0.22f, true);
        // Rests move the time on as well.
        t += n.beats * kBeat;
    }
    // Echo of the lead, three eighths later, built from the dry loop so it wraps too.
    Signal dry = loop;
    mixInto(loop, dry, at(0.75f * kBeat), 0.28f, true);
    mixInto(loop, dry, at(1.5f * kBeat), 0.1f, true);

    // Semitones above the bar's root for its eight quavers: root 45 plays 45 45 57 45 52 45 57 45.
    const int pattern[8] = {0, 0, 12, 0, 7, 0, 12, 0};
    const Signal kickSound = kick();
    for (int b = 0; b < kBars; ++b) {
        float start = bar * static_cast<float>(b);
        for (int e = 0; e < 8; ++e)
            mixInto(loop, bass(midiHz(kRoots[b] + pattern[e]), 0.21f),
                    at(start + 0.5f * kBeat * static_cast<float>(e)), 0.3f, true);
        mixInto(loop, pad(kChords[b], bar - 0.1f), at(start), 0.035f, true);
        for (int beat = 0; beat < 4; ++beat) {
            float beatStart = start + kBeat * static_cast<float>(beat);
            if (beat % 2 == 0) mixInto(loop, kickSound, at(beatStart), 0.55f, true);
            // Snares and hats are made afresh for each hit so their noise differs, while the kick
            // has no noise and is built once. The order of these calls fixes which random numbers
            // each gets.
            if (beat % 2 == 1) mixInto(loop, snare(random), at(beatStart), 0.22f, true);
            mixInto(loop, hat(random), at(beatStart + 0.5f * kBeat), 0.12f, true);
        }
        // A fill of three extra snares leads back to the top, at 15.625, 15.75 and 15.875 s. The
        // last one's tail wraps onto the first eighth of a second.
        if (b == kBars - 1)
            for (int s = 1; s < 4; ++s)
                mixInto(loop, snare(random), at(start + 3.0f * kBeat + 0.25f * kBeat * s), 0.15f,
                        true);
    }
    // There is no fadeOut here, since it would leave a dip at the seam.
    finish(loop, 0.8f);
    return toWav(loop);
}

}  // namespace sw::assetgen
