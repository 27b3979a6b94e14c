#pragma once
// PNG encoding of RGBA8 images through libpng, for the generated textures and previews.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace sw::assetgen {

// rgba holds width * height * 4 bytes, top row first, straight alpha.
std::vector<std::byte> encodePng(int width, int height, std::span<const std::uint8_t> rgba);

}  // namespace sw::assetgen
