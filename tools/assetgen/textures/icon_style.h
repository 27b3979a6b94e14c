#pragma once
// The look the game's icons and menu art share: 256-pixel squares, symbols in an off-white
// ink with a soft drop shadow, saved as PNG.

#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

#include "tools/assetgen/common/png_writer.h"
#include "tools/assetgen/textures/canvas.h"

namespace sw::assetgen {

inline constexpr int kIconSize = 256;
inline const glm::vec4 kInk{0.98f, 0.98f, 0.97f, 1.0f};
inline const glm::vec4 kShadow{0.0f, 0.0f, 0.0f, 0.45f};
inline const glm::vec2 kShadowOffset{0.025f, -0.035f};

inline std::vector<std::byte> png(const Canvas& c) {
    return encodePng(c.width(), c.height(), c.toRgba8());
}

// A symbol in ink with its drop shadow.
inline void ink(Canvas& c, const Sdf& shape, glm::vec4 colour = kInk) {
    c.fill([&](glm::vec2 p) { return shape(p - kShadowOffset); }, kShadow, 0.05f);
    c.fill(shape, colour);
}

}  // namespace sw::assetgen
