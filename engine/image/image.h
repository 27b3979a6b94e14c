#pragma once
// The image module: pictures in memory as RGBA8, decoded from PNG (libpng) or JPEG
// (libjpeg-turbo), told apart by their first bytes, and written as PNG (screenshots, the
// local ad server's banner).
// Decoding treats its input as hostile (a banner fetched over the network): the picture's
// size is checked against ImageLimits before anything is allocated for it, the decoders'
// own working memory is capped, and every failure comes back as an error text, never a
// crash or a longjmp out of the decoder.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sw {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom, straight alpha
};

// What a decoder may take on: pictures up to maxSide pixels a side whose pixels need no
// more than maxPixelBytes, and up to maxWorkBytes of the decoder's own buffers.
struct ImageLimits {
    int maxSide = 4096;
    std::size_t maxPixelBytes = std::size_t{64} << 20;
    std::size_t maxWorkBytes = std::size_t{64} << 20;
};

// PNG or JPEG bytes as RGBA; nullopt with `error` saying why.
std::optional<Image> decodeImage(std::span<const std::uint8_t> bytes, const ImageLimits& limits,
                                 std::string& error);
// A PNG or JPEG file; files over 64 MiB are refused unread. Errors name the file.
std::optional<Image> loadImageFile(const std::filesystem::path& file, const ImageLimits& limits,
                                   std::string& error);
bool savePng(const std::filesystem::path& file, const Image& image, std::string& error);
// The PNG file's bytes, in memory; empty with `error` saying why.
std::vector<std::uint8_t> encodePng(const Image& image, std::string& error);

}  // namespace sw
