#pragma once
// RGBA8 images to and from PNG files (libpng): textures in, screenshots out. Decoding
// checks the size before it allocates: a side over kMaxImageSide is refused.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sw {

inline constexpr int kMaxImageSide = 4096;

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom, straight alpha
};

std::optional<Image> decodePng(std::span<const std::uint8_t> bytes, std::string& error);
std::optional<Image> loadPng(const std::filesystem::path& file, std::string& error);
bool savePng(const std::filesystem::path& file, const Image& image, std::string& error);

}  // namespace sw
