// Textures behind and under everything: the sky's vertical gradient, a grey ground grain that
// multiplies the terrain's vertex colours, and a soft puff for smoke and explosion particles.
#include <cmath>
#include <glm/glm.hpp>

#include "tools/assetgen/common/noise.h"
#include "tools/assetgen/common/png_writer.h"
#include "tools/assetgen/common/random.h"
#include "tools/assetgen/textures/textures.h"

namespace sw::assetgen {
namespace {

std::uint8_t byte(float v) {
    return static_cast<std::uint8_t>(std::lround(glm::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::vector<std::byte> drawSkyGradient() {
    const int width = 4, height = 256;
    const glm::vec3 zenith(0.2f, 0.4f, 0.74f), middle(0.42f, 0.63f, 0.9f),
        horizon(0.82f, 0.88f, 0.93f);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        // t runs from 0 at the zenith to 1 at the horizon; the sky pales quickly near the end.
        float t = static_cast<float>(y) / static_cast<float>(height - 1);
        // Both branches give `middle` at t = 0.6, so the join has no step. The exponent holds the
        // colour near `middle` at first: at t = 0.8 the mix is 0.5 to the power 1.6, about 0.33
        // rather than 0.5.
        glm::vec3 c = t < 0.6f ? glm::mix(zenith, middle, t / 0.6f)
                               : glm::mix(middle, horizon, std::pow((t - 0.6f) / 0.4f, 1.6f));
        for (int x = 0; x < width; ++x) {
            std::size_t o = (static_cast<std::size_t>(y) * width + x) * 4;
            rgba[o] = byte(c.r);
            rgba[o + 1] = byte(c.g);
            rgba[o + 2] = byte(c.b);
            rgba[o + 3] = 255;
        }
    }
    return encodePng(width, height, rgba);
}

std::vector<std::byte> drawGroundDetail() {
    const int size = 256;
    const int cells = 8;  // the first octave's lattice cells across the tile
    NoiseParams coarse{911, 5, 2.0f, 0.55f, cells};
    Random random(77);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // u and v run from 0 up to `cells` across the tile, and `coarse` is given the same
            // count, so the scale and the noise settings have to change together.
            float u = static_cast<float>(x) * cells / size,
                  v = static_cast<float>(y) * cells / size;
            float n = fractalNoise(u, v, coarse);
            float speck = random.unit() < 0.04f ? random.range(-0.08f, 0.06f) : 0.0f;
            // With n at 0 and no speck, g is 0.86, stored as 219 in red and green and 215 in blue,
            // a slightly warm grey. A sum above 1 is held at 255 by `byte`.
            float g = 0.86f + 0.12f * n + speck;
            std::size_t o = (static_cast<std::size_t>(y) * size + x) * 4;
            rgba[o] = byte(g);
            rgba[o + 1] = byte(g);
            rgba[o + 2] = byte(g * 0.98f);
            rgba[o + 3] = 255;
        }
    }
    return encodePng(size, size, rgba);
}

std::vector<std::byte> drawParticlePuff() {
    const int size = 128;
    NoiseParams billow{313, 4, 2.0f, 0.5f};
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            glm::vec2 p((static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f,
                        (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f);
            float r = glm::length(p);
            // The clamp has to come before the squaring below: in a corner r is about 1.41, so 1 -
            // r * r is near -1, and its square would make the corner opaque. Squaring the clamped
            // value also lets alpha flatten out to 0 at the rim.
            float falloff = glm::clamp(1.0f - r * r, 0.0f, 1.0f);
            float n = fractalNoise(p.x * 3.0f, p.y * 3.0f, billow);
            float alpha = falloff * falloff * glm::clamp(0.75f + 0.5f * n, 0.0f, 1.0f);
            float shade = 0.88f + 0.12f * n;
            std::size_t o = (static_cast<std::size_t>(y) * size + x) * 4;
            rgba[o] = rgba[o + 1] = rgba[o + 2] = byte(shade);
            rgba[o + 3] = byte(alpha);
        }
    }
    return encodePng(size, size, rgba);
}

}  // namespace sw::assetgen
