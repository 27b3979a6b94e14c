#pragma once
// The opaque core of a texture: the part of it that a sprite of an opaque colour can draw
// without blending. Blending reads every pixel back, which a software rasteriser pays for
// on every pixel of a menu's panels and backgrounds; what the core covers is written
// straight, and only the rim around it (edges, shadows, see-through parts) is blended.
//
// The core is found once, at load, on each mip level: the largest axis-aligned rectangle of
// fully opaque texels (alpha 255), shrunk to where bilinear filtering reads nothing but
// those texels. A sample taken there comes out with alpha exactly 1, so writing it straight
// gives the very pixel blending would have given.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <vector>

#include "engine/image/image.h"

namespace sw {

// Texels [x0, x1) × [y0, y1), rows from the top of the image.
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int area() const { return (x1 - x0) * (y1 - y0); }
    friend bool operator==(const TexelRect&, const TexelRect&) = default;
};

// The largest rectangle of texels whose alpha is 255 (empty: none is).
TexelRect largestOpaqueRect(const Image& image);

// Texture coordinates (u0, v0, u1, v1), v down from the image's top row, where a bilinear
// sample of `image` with its edges clamped reads only texels of `rect`; nullopt where no
// sample does.
std::optional<glm::vec4> bilinearSafeArea(const TexelRect& rect, glm::ivec2 imageSize);

// The safe opaque area of one mip level: the two above, together.
std::optional<glm::vec4> opaqueArea(const Image& level);

// A texture's safe opaque area on each of its mip levels (the first: the image itself).
struct OpaqueCore {
    std::vector<std::optional<glm::vec4>> levels;

    // The area safe on every level a sampler may pick when one pixel spans 2^lod texels,
    // with a margin for how the rasteriser rounds it; nullopt where those levels share none.
    std::optional<glm::vec4> at(float lod) const;
};

}  // namespace sw
