/*
 * Paints a sound one column at a time, each column standing for an equal slice of the frames. The
 * top third spans the lowest to the highest sample of the slice; below it is the spectrum of a
 * fixed-length window centred on the slice, coloured by level. Only the first channel is read, and
 * the channel count and sample rate must not be zero because both are divisors.
 */
#include "tools/assetgen/preview/sound_view.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <glm/glm.hpp>
#include <numbers>

namespace sw::assetgen {
namespace {

constexpr int kFftSize = 2048;

// In-place radix-2 transform without scaling; the size must be a power of two.
void fft(std::vector<std::complex<float>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        // j counts in bit-reversed order by carrying from the top bit down: for n = 8, i = 1, 2, 3
        // gives j = 4, 2, 6. The i < j test swaps each pair once rather than twice.
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        float angle = -2.0f * std::numbers::pi_v<float> / static_cast<float>(len);
        std::complex<float> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<float> w(1.0f, 0.0f);
            for (std::size_t k = 0; k < len / 2; ++k) {
                std::complex<float> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// Runs from black through red and yellow to white; 0.5 gives (1, 0.5, 0).
glm::vec3 heat(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return glm::vec3(std::min(1.0f, 3.0f * t), std::clamp(3.0f * t - 1.0f, 0.0f, 1.0f),
                     std::clamp(3.0f * t - 2.0f, 0.0f, 1.0f));
}

}  // namespace

std::vector<std::uint8_t> drawSound(const PcmSound& sound, int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 0);
    auto put = [&](int x, int y, glm::vec3 c) {
        std::size_t o = (static_cast<std::size_t>(y) * width + x) * 4;
        for (int i = 0; i < 3; ++i)
            rgba[o + i] =
                static_cast<std::uint8_t>(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255));
        rgba[o + 3] = 255;
    };
    const int waveHeight = height / 3;
    const std::size_t frames = sound.samples.size() / sound.channels;
    for (int x = 0; x < width; ++x) {
        // At least one frame per column, so a picture wider than the sound has no empty slices.
        std::size_t a = frames * x / width, b = std::max(a + 1, frames * (x + 1) / width);
        float lo = 0.0f, hi = 0.0f;
        for (std::size_t i = a; i < b && i < frames; ++i) {
            float s = sound.samples[i * sound.channels] / 32768.0f;
            lo = std::min(lo, s);
            hi = std::max(hi, s);
        }
        for (int y = 0; y < waveHeight; ++y) {
            float level = 1.0f - 2.0f * (static_cast<float>(y) + 0.5f) / waveHeight;
            bool in = level >= lo && level <= hi;
            put(x, y, in ? glm::vec3(0.4f, 0.9f, 0.5f) : glm::vec3(0.08f, 0.1f, 0.12f));
        }
        // One spectrum per column, centred on its time.
        std::vector<std::complex<float>> window(kFftSize);
        std::size_t centre = (a + b) / 2;
        for (int i = 0; i < kFftSize; ++i) {
            std::int64_t j = static_cast<std::int64_t>(centre) + i - kFftSize / 2;
            float s = (j >= 0 && j < static_cast<std::int64_t>(frames))
                          ? sound.samples[static_cast<std::size_t>(j) * sound.channels] / 32768.0f
                          : 0.0f;
            // The Hann taper brings the window's ends to zero, so cutting the sound there does not
            // smear energy across the bins.
            float hann = 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * i / kFftSize);
            window[i] = s * hann;
        }
        fft(window);
        const int specHeight = height - waveHeight;
        for (int y = 0; y < specHeight; ++y) {
            float t = 1.0f - (static_cast<float>(y) + 0.5f) / specHeight;
            // Equal heights are equal frequency ratios: halfway up is 50 * sqrt(320), about 894
            // Hz.
            float hz = 50.0f * std::pow(16000.0f / 50.0f, t);
            auto bin = static_cast<std::size_t>(hz * kFftSize / sound.sampleRate);
            // Low sample rates need the cap: at 22050 Hz, 16 kHz would be bin 1486, past the last
            // useful one, 1023.
            bin = std::min<std::size_t>(bin, kFftSize / 2 - 1);
            // A full-scale sine reads about 0 dB.
            float db = 20.0f * std::log10(std::abs(window[bin]) * 4.0f / kFftSize + 1e-7f);
            // Maps -90..0 dB to 0..1. Silence reads -140 dB, thanks to the 1e-7 that keeps the
            // logarithm finite, and is clamped to black.
            put(x, waveHeight + y, heat((db + 90.0f) / 90.0f));
        }
    }
    return rgba;
}

}  // namespace sw::assetgen
