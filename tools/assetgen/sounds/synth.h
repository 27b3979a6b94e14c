#pragma once
// Building blocks for the synthesised sounds: signals as float samples at 44.1 kHz,
// band-limited oscillators, filters, envelopes and a loop buffer that wraps tails around
// so a loop joins itself without a click.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/assetgen/common/random.h"

namespace sw::assetgen {

inline constexpr int kSampleRate = 44100;
inline constexpr float kPi = 3.14159265358979f;

using Signal = std::vector<float>;

inline std::size_t sampleCount(float seconds) {
    return static_cast<std::size_t>(seconds * static_cast<float>(kSampleRate) + 0.5f);
}
inline float timeOf(std::size_t sample) {
    return static_cast<float>(sample) / static_cast<float>(kSampleRate);
}

// Phase-accumulating oscillator; PolyBLEP keeps the saw and pulse free of aliasing whistles.
class Oscillator {
  public:
    explicit Oscillator(float phase = 0.0f) : phase_(phase) {}
    float sine(float hz);
    float saw(float hz);
    float pulse(float hz, float duty);
    float triangle(float hz);

  private:
    float advance(float hz);
    float phase_;
};

// RBJ biquad, coefficients recomputed whenever the caller moves the frequency.
class Biquad {
  public:
    enum class Kind { LowPass, HighPass, BandPass };
    Biquad(Kind kind, float hz, float q) : kind_(kind) { tune(hz, q); }
    void tune(float hz, float q);
    float process(float x);

  private:
    Kind kind_;
    float b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

class OnePole {
  public:
    explicit OnePole(float hz) { tune(hz); }
    void tune(float hz);
    float lowPass(float x) { return state_ += coefficient_ * (x - state_); }
    float highPass(float x) { return x - lowPass(x); }

  private:
    float coefficient_ = 1.0f;
    float state_ = 0.0f;
};

// exp(-t / tau) after a linear attack.
float decayEnvelope(float t, float attack, float tau);
// Attack, decay to sustain, then a release after `length`.
float noteEnvelope(float t, float length, float attack, float decay, float sustain, float release);
// Exponential glide from a to b over `seconds`, then held at b.
float glide(float t, float a, float b, float seconds);

// Adds `in` into `out` from `offset`; with wrap, what passes the end comes back at the start.
void mixInto(Signal& out, const Signal& in, std::size_t offset, float gain, bool wrap);
// Scales to the given peak after a soft clip of anything above 1.
void finish(Signal& s, float peak);
// Fades a one-shot's last moments to silence, so cutting it off makes no click.
void fadeOut(Signal& s, float seconds);
// 16-bit mono WAV bytes.
std::vector<std::byte> toWav(const Signal& s);

}  // namespace sw::assetgen
