/*
 * Makes noise without stored state: each lattice point hashes to a fixed value, valueNoise blends
 * the four points around a sample, and the two fractal functions sum octaves of that.
 */
#include "tools/assetgen/common/noise.h"

#include <cmath>

#include "tools/assetgen/common/random.h"

namespace sw::assetgen {
namespace {

float lattice(std::int32_t x, std::int32_t y, std::uint32_t seed, int period) {
    // The remainder of a negative number is negative in C++, hence the second step: with period 4,
    // x = -1 gives -1, then 3, the cell left of 0.
    if (period > 0) {
        x = ((x % period) + period) % period;
        y = ((y % period) + period) % period;
    }
    return static_cast<float>(hashLattice(x, y, seed) >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

// The slope is zero at t = 0 and t = 1, so neighbouring cells meet without a crease.
float smooth(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

}  // namespace

float valueNoise(float x, float y, std::uint32_t seed, int period) {
    float fx = std::floor(x), fy = std::floor(y);
    auto ix = static_cast<std::int32_t>(fx), iy = static_cast<std::int32_t>(fy);
    float tx = smooth(x - fx), ty = smooth(y - fy);
    float a = lattice(ix, iy, seed, period), b = lattice(ix + 1, iy, seed, period);
    float c = lattice(ix, iy + 1, seed, period), d = lattice(ix + 1, iy + 1, seed, period);
    float top = a + (b - a) * tx;
    float bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float fractalNoise(float x, float y, const NoiseParams& p) {
    float sum = 0.0f, amplitude = 1.0f, norm = 0.0f, frequency = 1.0f;
    int period = p.period;
    for (int i = 0; i < p.octaves; ++i) {
        sum += amplitude * valueNoise(x * frequency, y * frequency, p.seed + 7919u * i, period);
        norm += amplitude;
        amplitude *= p.gain;
        frequency *= p.lacunarity;
        // The period grows with the frequency, so all octaves repeat over the same distance: 4, 8,
        // 16 at lacunarity 2. A fraction is cut off, so tiling needs whole products.
        period = static_cast<int>(static_cast<float>(period) * p.lacunarity);
    }
    return sum / norm;
}

float ridgedNoise(float x, float y, const NoiseParams& p) {
    float sum = 0.0f, amplitude = 1.0f, norm = 0.0f, frequency = 1.0f;
    for (int i = 0; i < p.octaves; ++i) {
        float n = 1.0f - std::abs(valueNoise(x * frequency, y * frequency, p.seed + 104729u * i));
        sum += amplitude * n * n;
        norm += amplitude;
        amplitude *= p.gain;
        frequency *= p.lacunarity;
    }
    return sum / norm;
}

}  // namespace sw::assetgen
