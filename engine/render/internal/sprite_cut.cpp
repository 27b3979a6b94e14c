#include "engine/render/internal/sprite_cut.h"

#include <algorithm>
#include <cmath>
#include <glm/mat2x2.hpp>

namespace sw {

namespace {

// Along one side of the quad: the local coordinate where each grid line lies and the
// texture coordinate there, from the low edge to the high one.
struct GridLines {
    std::array<float, 4> local{};
    std::array<float, 4> uv{};
};

// The edges at -half and +half carry uvLow and uvHigh; the core's two edges lie between.
GridLines gridLines(float half, float uvLow, float uvHigh, float coreA, float coreB) {
    const float span = uvHigh - uvLow;
    auto localAt = [&](float uv) { return -half + (uv - uvLow) / span * 2.0f * half; };
    // With the texture flipped the core's far edge comes first.
    const bool flipped = span < 0.0f;
    const float first = flipped ? coreB : coreA, second = flipped ? coreA : coreB;
    return {{-half, localAt(first), localAt(second), half}, {uvLow, first, second, uvHigh}};
}

}  // namespace

std::array<QuadVertex, 4> SpriteQuad::corners() const {
    auto at = [&](float x, float y, float u, float v) {
        return QuadVertex{glm::vec3(world * glm::vec4(x, y, 0.0f, 1.0f)), {u, v}, colour};
    };
    return {at(-half.x, -half.y, uvBottomLeft.x, uvBottomLeft.y),
            at(half.x, -half.y, uvTopRight.x, uvBottomLeft.y),
            at(half.x, half.y, uvTopRight.x, uvTopRight.y),
            at(-half.x, half.y, uvBottomLeft.x, uvTopRight.y)};
}

std::optional<SpriteCut> cutAtOpaqueCore(const SpriteQuad& sprite, const OpaqueCore& core,
                                         glm::ivec2 textureSize, const glm::mat4& viewProj,
                                         glm::vec2 viewportPixels, float minCorePixels) {
    if (sprite.colour[3] != 255 || viewProj[3][3] != 1.0f) return std::nullopt;
    if (sprite.half.x <= 0.0f || sprite.half.y <= 0.0f) return std::nullopt;
    // On the screen, in pixels: where the corners land and how far one texel steps across
    // and up the texture. The quad is flat on, so one step holds over all of it.
    auto pixelOf = [&](float x, float y) {
        const glm::vec4 clip = viewProj * sprite.world * glm::vec4(x, y, 0.0f, 1.0f);
        return (glm::vec2(clip) / clip.w + 1.0f) * 0.5f * viewportPixels;
    };
    const glm::vec2 origin = pixelOf(-sprite.half.x, -sprite.half.y);
    const glm::vec2 texels = glm::vec2(glm::max(textureSize, glm::ivec2(1)));
    const glm::vec2 uvSpan = glm::abs(sprite.uvTopRight - sprite.uvBottomLeft);
    const glm::mat2 pixelsPerTexel(
        (pixelOf(sprite.half.x, -sprite.half.y) - origin) / (texels.x * uvSpan.x),
        (pixelOf(-sprite.half.x, sprite.half.y) - origin) / (texels.y * uvSpan.y));
    const float texelArea = std::abs(glm::determinant(pixelsPerTexel));
    if (!(texelArea > 0.0f)) return std::nullopt;
    // The sampler's level of detail: log2 of the texels one pixel spans, the longer way.
    const glm::mat2 texelsPerPixel = glm::inverse(pixelsPerTexel);
    const float rho = std::max(glm::length(texelsPerPixel[0]), glm::length(texelsPerPixel[1]));
    const std::optional<glm::vec4> area = core.at(std::log2(rho));
    if (!area) return std::nullopt;
    const float corePixels =
        (area->z - area->x) * (area->w - area->y) * texels.x * texels.y * texelArea;
    if (corePixels < minCorePixels) return std::nullopt;

    const GridLines xs =
        gridLines(sprite.half.x, sprite.uvBottomLeft.x, sprite.uvTopRight.x, area->x, area->z);
    const GridLines ys =
        gridLines(sprite.half.y, sprite.uvBottomLeft.y, sprite.uvTopRight.y, area->y, area->w);
    SpriteCut cut;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const auto x0 = static_cast<std::size_t>(i), x1 = x0 + 1;
            const auto y0 = static_cast<std::size_t>(j), y1 = y0 + 1;
            if (xs.local[x1] <= xs.local[x0] || ys.local[y1] <= ys.local[y0]) continue;
            auto at = [&](std::size_t x, std::size_t y) {
                return QuadVertex{
                    glm::vec3(sprite.world * glm::vec4(xs.local[x], ys.local[y], 0.0f, 1.0f)),
                    {xs.uv[x], ys.uv[y]},
                    sprite.colour};
            };
            const std::array<QuadVertex, 4> cell = {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)};
            if (i == 1 && j == 1) {
                cut.core = cell;
            } else {
                std::copy(cell.begin(), cell.end(),
                          cut.rim.begin() + static_cast<std::ptrdiff_t>(cut.rimQuads * 4));
                ++cut.rimQuads;
            }
        }
    return cut;
}

}  // namespace sw
