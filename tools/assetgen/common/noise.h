#pragma once
// Smooth value noise and fractal sums of it, for terrain heights, texture grain and colour
// variation. A period (in lattice cells) makes the noise tile, for textures that repeat.

#include <cstdint>

namespace sw::assetgen {

struct NoiseParams {
    std::uint32_t seed = 1;
    int octaves = 4;
    float lacunarity = 2.0f;  // frequency factor per octave
    float gain = 0.5f;        // amplitude factor per octave
    int period = 0;           // cells of the first octave before it repeats; 0: never
};

// In [-1, 1], smooth, one lattice cell per unit.
float valueNoise(float x, float y, std::uint32_t seed, int period = 0);
// Sum of octaves, normalised back into [-1, 1].
float fractalNoise(float x, float y, const NoiseParams& params);
// Ridged octaves in [0, 1]: sharp crests, for mountain ranges.
float ridgedNoise(float x, float y, const NoiseParams& params);

}  // namespace sw::assetgen
