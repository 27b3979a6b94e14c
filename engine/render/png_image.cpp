/*
 * Converts between PNG files and tightly packed RGBA8 images through libpng's simplified API.
 * loadPng checks the file's size, reads it whole and hands the bytes to decodePng, which checks
 * the dimensions before it allocates pixels. Failures come back as an empty result or false with
 * the reason in `error`, which is left alone on success.
 */
#include "engine/render/png_image.h"

#include <fmt/format.h>
#include <png.h>

#include <cstring>
#include <fstream>

namespace sw {

namespace {

// libpng's simplified reader/writer state, freed on every path.
struct PngState {
    png_image image;
    PngState() {
        std::memset(&image, 0, sizeof image);
        // libpng refuses a structure whose version is not set, and expects the rest to be zero.
        image.version = PNG_IMAGE_VERSION;
    }
    ~PngState() { png_image_free(&image); }
    // A copy would free the same libpng state twice.
    PngState(const PngState&) = delete;
    PngState& operator=(const PngState&) = delete;
};

// 64 × 2^20 = 67108864 bytes, checked before the file's buffer is allocated.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

}  // namespace

std::optional<Image> decodePng(std::span<const std::uint8_t> bytes, std::string& error) {
    PngState png;
    // Reads only the header: the dimensions are known from here on, the pixels are not yet
    // decoded.
    if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size())) {
        error = fmt::format("not a readable PNG ({})", png.image.message);
        return std::nullopt;
    }
    const auto w = static_cast<int>(png.image.width), h = static_cast<int>(png.image.height);
    if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
        error = fmt::format("a PNG of {}x{} pixels is over the limit of {} a side", w, h,
                            kMaxImageSide);
        return std::nullopt;
    }
    // Set between the two read calls, this makes libpng convert palette, grey or 16-bit sources to
    // four bytes a pixel, the layout the buffer below is sized for.
    png.image.format = PNG_FORMAT_RGBA;
    Image out;
    out.width = w;
    out.height = h;
    out.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    // A row stride of 0 means rows packed without gaps, top row first. No background colour is
    // needed because alpha is kept.
    if (!png_image_finish_read(&png.image, nullptr, out.rgba.data(), 0, nullptr)) {
        error = fmt::format("a damaged PNG ({})", png.image.message);
        return std::nullopt;
    }
    return out;
}

std::optional<Image> loadPng(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = fmt::format("{}: {}", file.string(), ec.message());
        return std::nullopt;
    }
    if (size > kMaxFileBytes) {
        error =
            fmt::format("{}: {} bytes is over the limit of {}", file.string(), size, kMaxFileBytes);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream in(file, std::ios::binary);
    // A file that could not be opened, or that shrank since its size was taken, fails here too. An
    // empty one passes and is refused by decodePng.
    if (!in.read(reinterpret_cast<char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()))) {
        error = fmt::format("{}: could not be read", file.string());
        return std::nullopt;
    }
    std::optional<Image> image = decodePng(bytes, error);
    if (!image) error = fmt::format("{}: {}", file.string(), error);
    return image;
}

bool savePng(const std::filesystem::path& file, const Image& image, std::string& error) {
    // libpng gets a bare pointer and trusts the dimensions, so a buffer shorter than width ×
    // height × 4 would be read past its end.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        error = "an empty or malformed image";
        return false;
    }
    PngState png;
    png.image.width = static_cast<png_uint_32>(image.width);
    png.image.height = static_cast<png_uint_32>(image.height);
    png.image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png.image, file.c_str(), 0, image.rgba.data(), 0, nullptr)) {
        error = fmt::format("{}: {}", file.string(), png.image.message);
        return false;
    }
    return true;
}

}  // namespace sw
