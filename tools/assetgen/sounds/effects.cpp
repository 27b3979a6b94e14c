// One-shot effects: gunfire (the aircraft's and the anti-aircraft gun's), a missile leaving its
// rail, explosions, hits and UI ticks. Each is layered from a noise body, a low thump or tonal
// partials, and an envelope.
#include <cmath>

#include "tools/assetgen/sounds/sounds.h"
#include "tools/assetgen/sounds/synth.h"

namespace sw::assetgen {
namespace {

// One gunshot: a bright crack, a short noisy body and a low punch.
Signal gunshot(Random& random, float pitch) {
    // Long enough for the slowest part, the body's 45 ms decay, to fall to about a thousandth.
    Signal s(sampleCount(0.3f));
    Biquad crack(Biquad::Kind::BandPass, 2600.0f * pitch, 0.9f);
    OnePole body(1100.0f * pitch);
    Oscillator punch;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = timeOf(i);
        // One noise sample feeds both the crack and the body, so they sound like a single event.
        float n = random.signedUnit();
        float v = 1.6f * crack.process(n) * decayEnvelope(t, 0.0005f, 0.011f);
        v += 0.9f * body.lowPass(n) * decayEnvelope(t, 0.001f, 0.045f);
        // Pitch moves only the start of this slide; it ends at 55 Hz for every gun.
        v += 0.9f * punch.sine(glide(t, 160.0f * pitch, 55.0f, 0.05f)) *
             decayEnvelope(t, 0.001f, 0.038f);
        s[i] = v;
    }
    return s;
}

}  // namespace

std::vector<std::byte> synthGunBurst() {
    Random random(101);
    const int shots = 6;
    const float interval = 1.0f / 14.0f;
    // The last shot starts at 5/14 s and lasts 0.3 s, so it ends inside the buffer and no tail is
    // cut.
    Signal out(sampleCount(interval * shots + 0.3f));
    for (int k = 0; k < shots; ++k) {
        // All shots draw from one generator, so each has different noise. The pitch is drawn
        // before the noise and the gain after it; changing that order changes the output even with
        // the same seed.
        Signal shot = gunshot(random, random.range(0.95f, 1.05f));
        mixInto(out, shot, sampleCount(interval * static_cast<float>(k)), random.range(0.85f, 1.0f),
                false);
    }
    // Level first, then fade: the last 10 ms must end at zero, or playback would stop with a
    // click.
    finish(out, 0.9f);
    fadeOut(out, 0.01f);
    return toWav(out);
}

// A pitch of 0.55 puts the crack at 1430 Hz, the body at 605 Hz and the start of the punch at 88
// Hz.
std::vector<std::byte> synthFlakShot() {
    Random random(303);
    // One shot of a heavier gun: a lower crack and punch than the aircraft's.
    Signal out = gunshot(random, 0.55f);
    finish(out, 0.9f);
    fadeOut(out, 0.01f);
    return toWav(out);
}

std::vector<std::byte> synthMissileLaunch() {
    Random random(202);
    Signal out(sampleCount(2.2f));
    // The roar's and whoosh's settings here are replaced by tune before their first sample;
    // crackleTone keeps its own.
    Biquad roar(Biquad::Kind::LowPass, 800.0f, 0.7f);
    Biquad whoosh(Biquad::Kind::BandPass, 3500.0f, 2.0f);
    Biquad crackleTone(Biquad::Kind::BandPass, 1500.0f, 1.5f);
    Oscillator thump;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = timeOf(i);
        float n = random.signedUnit();
        // Roar: opens as the motor lights, then settles and fades as it leaves.
        float cutoff = t < 0.25f ? 500.0f + 9000.0f * t : 2750.0f - 500.0f * (t - 0.25f);
        roar.tune(cutoff, 0.7f);
        float body = roar.process(n) * std::min(1.0f, t / 0.06f) *
                     (t < 0.5f ? 1.0f : std::exp(-(t - 0.5f) / 0.55f));
        // Whoosh: a band of noise sliding down as the missile pulls away.
        whoosh.tune(glide(t, 4200.0f, 450.0f, 2.0f), 2.2f);
        // Half a sine over the sound's 2.2 s, so the whoosh starts and ends at nothing and is
        // loudest at 1.1 s.
        float swish = whoosh.process(n) * std::sin(kPi * std::min(1.0f, t / 2.2f)) * 1.6f;
        // About 265 random impulses a second at 44.1 kHz, which the band-pass turns into short
        // pops. The second draw happens only when an impulse fires, so changing the rate shifts
        // all the noise that follows.
        float crackle = random.unit() < 0.006f ? random.signedUnit() * 6.0f : 0.0f;
        crackle = crackleTone.process(crackle) * (t < 1.2f ? 1.0f : std::exp(-(t - 1.2f) / 0.3f));
        float ignition =
            thump.sine(glide(t, 110.0f, 40.0f, 0.2f)) * decayEnvelope(t, 0.002f, 0.09f) +
            n * decayEnvelope(t, 0.001f, 0.02f);
        out[i] = 0.9f * body + 0.7f * swish + 0.5f * crackle + 1.2f * ignition;
    }
    finish(out, 0.9f);
    fadeOut(out, 0.01f);
    return toWav(out);
}

std::vector<std::byte> synthExplosion() {
    Random random(303);
    Signal out(sampleCount(2.8f));
    Biquad body(Biquad::Kind::LowPass, 5000.0f, 0.8f);
    OnePole rumble(110.0f);
    Biquad debris(Biquad::Kind::BandPass, 2400.0f, 1.2f);
    Oscillator thump;
    float brown = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = timeOf(i);
        float n = random.signedUnit();
        // A leaky sum of the noise, which favours low frequencies. The 0.995 leak stops it
        // wandering off: it can never exceed 0.06 / 0.005 = 12.
        brown = 0.995f * brown + 0.06f * n;
        // The closing cutoff dulls the blast as it fades; glide holds it at 220 Hz after 1.6 s.
        body.tune(glide(t, 6000.0f, 220.0f, 1.6f), 0.8f);
        float v = 1.3f * body.process(n) * decayEnvelope(t, 0.004f, 0.45f);
        v += 1.4f * n * decayEnvelope(t, 0.0005f, 0.012f);
        v += 1.8f * thump.sine(glide(t, 70.0f, 28.0f, 0.6f)) * decayEnvelope(t, 0.003f, 0.28f);
        v += 2.5f * rumble.lowPass(brown) * decayEnvelope(t, 0.05f, 0.9f);
        // After 1.4 s the test stops before drawing, so from there each sample uses one random
        // number, not two.
        float spark = t < 1.4f && random.unit() < 0.004f ? random.signedUnit() * 5.0f : 0.0f;
        v += 0.6f * debris.process(spark) * std::exp(-t / 0.6f);
        out[i] = v;
    }
    finish(out, 0.95f);
    fadeOut(out, 0.01f);
    return toWav(out);
}

std::vector<std::byte> synthHit() {
    Random random(404);
    Signal out(sampleCount(0.35f));
    // Inharmonic partials ring like struck sheet metal.
    const float partials[][3] = {{523.0f, 1.0f, 0.09f},
                                 {1318.0f, 0.7f, 0.06f},
                                 {2093.0f, 0.5f, 0.05f},
                                 {3361.0f, 0.35f, 0.03f},
                                 {4400.0f, 0.2f, 0.02f}};
    Oscillator ring[5] = {Oscillator(0.1f), Oscillator(0.3f), Oscillator(0.5f), Oscillator(0.7f),
                          Oscillator(0.9f)};
    Oscillator thud;
    OnePole bright(5000.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = timeOf(i);
        float v = 0.0f;
        // The columns are frequency, level and decay time. Higher partials are weaker and die
        // sooner, so the ring darkens as it fades.
        for (int k = 0; k < 5; ++k)
            v += partials[k][1] * ring[k].sine(partials[k][0]) *
                 decayEnvelope(t, 0.0005f, partials[k][2]);
        v += 1.2f * thud.sine(glide(t, 220.0f, 120.0f, 0.05f)) * decayEnvelope(t, 0.001f, 0.03f);
        v += 1.5f * bright.highPass(random.signedUnit()) * decayEnvelope(t, 0.0002f, 0.004f);
        out[i] = v;
    }
    finish(out, 0.85f);
    fadeOut(out, 0.01f);
    return toWav(out);
}

std::vector<std::byte> synthClick() {
    Random random(505);
    Signal out(sampleCount(0.05f));
    Oscillator tone;
    OnePole bright(3000.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = timeOf(i);
        // The tone is down to about 2% when the slide finishes at 20 ms, so the drop is heard
        // mostly as a softer attack.
        out[i] = tone.sine(glide(t, 2400.0f, 1700.0f, 0.02f)) * decayEnvelope(t, 0.0003f, 0.005f) +
                 0.6f * bright.highPass(random.signedUnit()) * decayEnvelope(t, 0.0001f, 0.0015f);
    }
    // The peak given to finish sets loudness against the other sounds: 0.6 here, 0.9 for gunfire.
    finish(out, 0.6f);
    fadeOut(out, 0.01f);
    return toWav(out);
}

std::vector<std::byte> synthTypingTick() {
    Random random(606);
    Signal out(sampleCount(0.025f));
    Oscillator tone;
    OnePole bright(6000.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The fade covers the last 10 of 25 ms, where the tone has already dropped to about 0.3%,
        // so it does not dull the tick.
        float t = timeOf(i);
        out[i] = 0.7f * tone.sine(4600.0f) * decayEnvelope(t, 0.0002f, 0.0025f) +
                 0.5f * bright.highPass(random.signedUnit()) * decayEnvelope(t, 0.0001f, 0.001f);
    }
    finish(out, 0.45f);
    fadeOut(out, 0.01f);
    return toWav(out);
}

}  // namespace sw::assetgen
