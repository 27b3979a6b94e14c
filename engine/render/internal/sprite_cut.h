#pragma once
// A sprite's quad cut along the edges of its texture's opaque core (opaque_core.h): a 3×3
// grid whose middle cell is drawn without blending and whose eight others, the rim, are
// blended as before. The cells share their corners, so they cover the quad's pixels once
// each, as the whole quad did, with the same texture coordinates.

#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <optional>

#include "engine/render/internal/opaque_core.h"
#include "engine/render/internal/quad_batch.h"

namespace sw {

// A sprite as the renderer places it: a rectangle of `half` extents around its object's
// origin, the texture's coordinates at two opposite corners (flips swap them).
struct SpriteQuad {
    glm::mat4 world{1.0f};
    glm::vec2 half{0.0f};
    glm::vec2 uvBottomLeft{0.0f, 1.0f};
    glm::vec2 uvTopRight{1.0f, 0.0f};
    std::array<std::uint8_t, 4> colour{255, 255, 255, 255};

    // Its four corners going round from the bottom left.
    std::array<QuadVertex, 4> corners() const;
};

struct SpriteCut {
    std::array<QuadVertex, 4> core;
    std::array<QuadVertex, 8 * 4> rim;
    int rimQuads = 0;
};

// The sprite cut at its core as `viewProj` shows it on a viewport of `viewportPixels`:
// nullopt where it must stay whole (a see-through colour, a view that is not flat on, no
// core on the levels the sampler picks, or a core of fewer than `minCorePixels` pixels,
// which would not pay for the extra draw).
std::optional<SpriteCut> cutAtOpaqueCore(const SpriteQuad& sprite, const OpaqueCore& core,
                                         glm::ivec2 textureSize, const glm::mat4& viewProj,
                                         glm::vec2 viewportPixels, float minCorePixels);

}  // namespace sw
