// The engine loop: a 2-second hum that repeats without a seam. Every tone completes a whole
// number of cycles in the loop, and the noise is filtered round the loop twice so the
// filters' state at the end is the state they start with.
#include <cmath>

#include "tools/assetgen/sounds/sounds.h"
#include "tools/assetgen/sounds/synth.h"

namespace sw::assetgen {
namespace {

constexpr float kLoopSeconds = 2.0f;

// A frequency rounded to whole cycles per loop.
float looped(float hz) {
    return std::round(hz * kLoopSeconds) / kLoopSeconds;
}

// In double precision: at 1.6 kHz a float phase would drift audibly by the loop's end.
float cycle(float hz, double t, double phase = 0.0, double wobble = 0.0) {
    return static_cast<float>(
        std::sin(2.0 * 3.141592653589793 * (looped(hz) * t + phase) + wobble));
}

}  // namespace

std::vector<std::byte> synthEngineLoop() {
    Random random(707);
    const std::size_t n = sampleCount(kLoopSeconds);
    Signal out(n);

    // Low harmonic drone with a propeller-like beat.
    const float base = 55.0f;
    float phases[10];
    for (float& p : phases) p = random.unit();
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        float drone = 0.0f;
        for (int k = 1; k <= 10; ++k)
            drone += cycle(base * static_cast<float>(k), t, phases[k - 1]) /
                     std::pow(static_cast<float>(k), 1.15f);
        float beat = 1.0f + 0.18f * cycle(8.0f, t) + 0.06f * cycle(16.0f, t, 0.25f);
        // The turbine whine wavers slowly; its phase deviation is itself periodic.
        double wobble = 0.8 * cycle(1.0f, t);
        float whine = cycle(1650.0f, t, 0.0, wobble) + 0.35f * cycle(3300.0f, t, 0.0, 2.0 * wobble);
        out[i] = 0.55f * drone * beat + 0.07f * whine;
    }

    // Roar: noise through a band-pass and a rumble low-pass, run round the loop twice.
    Signal noise(n);
    for (float& v : noise) v = random.signedUnit();
    Biquad band(Biquad::Kind::BandPass, 520.0f, 0.6f);
    OnePole rumble(180.0f);
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            float roar = 0.9f * band.process(noise[i]) + 1.4f * rumble.lowPass(noise[i]);
            if (pass == 1) out[i] += 0.5f * roar;
        }
    }
    finish(out, 0.85f);
    return toWav(out);
}

}  // namespace sw::assetgen
