/*
 * Supplies waveforms, filters and envelopes one sample at a time, then mixes, levels and encodes
 * whole signals. Oscillators and filters carry state between calls, so each voice needs its own
 * and must call it once per sample; envelopes and glides depend only on the time passed in. Mixing
 * comes before finish, which measures the peak, and any fadeOut follows it, before toWav converts
 * to 16 bits.
 */
#include "tools/assetgen/sounds/synth.h"

#include <algorithm>
#include <cmath>

#include "engine/assetio/asset_io.h"

namespace sw::assetgen {
namespace {

// The PolyBLEP residual that rounds off a step at phase 0 across one sample of width dt.
float polyBlep(float t, float dt) {
    // Both t and dt are in cycles. The result goes from -1 at the step to 0 one sample later, and
    // from 0 to nearly 1 over the sample before it.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

}  // namespace

// Returns the phase from before the step. Wrapping to 0..1 keeps float precision from fading as a
// long sound runs on.
float Oscillator::advance(float hz) {
    float p = phase_;
    phase_ += hz / static_cast<float>(kSampleRate);
    phase_ -= std::floor(phase_);
    return p;
}

float Oscillator::sine(float hz) {
    return std::sin(2.0f * kPi * advance(hz));
}

float Oscillator::saw(float hz) {
    float dt = hz / static_cast<float>(kSampleRate);
    float p = advance(hz);
    // At phase 0 this gives -1 + 1 = 0, halfway down the jump.
    return 2.0f * p - 1.0f - polyBlep(p, dt);
}

float Oscillator::pulse(float hz, float duty) {
    float dt = hz / static_cast<float>(kSampleRate);
    float p = advance(hz);
    // Phase measured from the falling edge: with duty 0.3, p = 0.3 gives q = 0, so the same
    // correction fits that edge.
    float q = p + (1.0f - duty);
    q -= std::floor(q);
    float v = p < duty ? 1.0f : -1.0f;
    return v + polyBlep(p, dt) - polyBlep(q, dt);
}

float Oscillator::triangle(float hz) {
    float p = advance(hz);
    return 4.0f * std::abs(p - 0.5f) - 1.0f;
}

void Biquad::tune(float hz, float q) {
    // The ceiling, 19845 Hz at 44.1 kHz, stays below half the sample rate, where sin(w) and so
    // alpha would vanish.
    hz = std::clamp(hz, 10.0f, 0.45f * static_cast<float>(kSampleRate));
    float w = 2.0f * kPi * hz / static_cast<float>(kSampleRate);
    float alpha = std::sin(w) / (2.0f * q), c = std::cos(w);
    float a0 = 1.0f + alpha;
    switch (kind_) {
        case Kind::LowPass:
            b0_ = (1.0f - c) * 0.5f, b1_ = 1.0f - c, b2_ = (1.0f - c) * 0.5f;
            break;
        case Kind::HighPass:
            b0_ = (1.0f + c) * 0.5f, b1_ = -(1.0f + c), b2_ = (1.0f + c) * 0.5f;
            break;
        case Kind::BandPass:
            b0_ = alpha, b1_ = 0.0f, b2_ = -alpha;
            break;
    }
    // Scaling by a0 here spares process a division. The sample history is left alone, so a filter
    // can be retuned on every sample while it runs.
    b0_ /= a0, b1_ /= a0, b2_ /= a0;
    a1_ = -2.0f * c / a0;
    a2_ = (1.0f - alpha) / a0;
}

float Biquad::process(float x) {
    float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // Older values must move first, or x1_ and y1_ would be overwritten before they are kept.
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return y;
}

void OnePole::tune(float hz) {
    coefficient_ = 1.0f - std::exp(-2.0f * kPi * hz / static_cast<float>(kSampleRate));
}

float decayEnvelope(float t, float attack, float tau) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

float noteEnvelope(float t, float length, float attack, float decay, float sustain, float release) {
    auto held = [&](float u) {
        if (u < attack) return u / attack;
        return sustain + (1.0f - sustain) * std::exp(-(u - attack) / decay);
    };
    if (t < 0.0f) return 0.0f;
    if (t < length) return held(t);
    // The release starts from the level actually reached, so a note shorter than its attack does
    // not jump.
    return held(length) * std::max(0.0f, 1.0f - (t - length) / release);
}

float glide(float t, float a, float b, float seconds) {
    float u = std::clamp(t / seconds, 0.0f, 1.0f);
    // Equal times give equal ratios, as pitch is heard: 120 to 30 passes 60 halfway. Both ends
    // must be non-zero and of the same sign; after the given time it stays at b.
    return a * std::pow(b / a, u);
}

void mixInto(Signal& out, const Signal& in, std::size_t offset, float gain, bool wrap) {
    for (std::size_t i = 0; i < in.size(); ++i) {
        std::size_t j = offset + i;
        if (j >= out.size()) {
            if (!wrap) break;
            // The modulo lets an input longer than the loop go round several times; with wrap, out
            // must not be empty.
            j %= out.size();
        }
        out[j] += gain * in[i];
    }
}

void finish(Signal& s, float peak) {
    float top = 0.0f;
    for (float& v : s) {
        // Peaks above 1 are bent softly towards a limit of 2, so 3 becomes about 1.96 and one loud
        // spike cannot make the rest quiet once scaled.
        if (std::abs(v) > 1.0f) v = std::copysign(1.0f + std::tanh(std::abs(v) - 1.0f), v);
        top = std::max(top, std::abs(v));
    }
    // A silent signal is left as it is, avoiding a division by zero.
    if (top > 0.0f)
        for (float& v : s) v *= peak / top;
}

void fadeOut(Signal& s, float seconds) {
    std::size_t n = std::min(s.size(), sampleCount(seconds));
    // Counts back from the end, so the very last sample is multiplied by exactly zero.
    for (std::size_t i = 0; i < n; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

std::vector<std::byte> toWav(const Signal& s) {
    PcmSound pcm;
    pcm.sampleRate = kSampleRate;
    pcm.channels = 1;
    pcm.samples.reserve(s.size());
    for (float v : s)
        pcm.samples.push_back(
            static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)));
    return encodeWav(pcm);
}

}  // namespace sw::assetgen
