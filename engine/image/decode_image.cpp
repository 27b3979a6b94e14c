/*
 * Chooses a decoder by a picture's leading bytes, and loads picture files through that same
 * choice. loadImageFile() reads a whole file into memory and passes it to decodeImage(), which
 * hands it to the PNG or JPEG decoder. Both decoders call back to sizeProblem() once they know the
 * dimensions and before they allocate the pixels. Failures travel up as nullopt with a text in
 * `error`.
 */
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <fstream>

#include "engine/image/image.h"
#include "engine/image/internal/codecs.h"

namespace sw {

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<std::uint8_t, 3> kJpegSignature = {0xFF, 0xD8, 0xFF};
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

template <std::size_t N>
bool startsWith(std::span<const std::uint8_t> bytes, const std::array<std::uint8_t, N>& head) {
    // The size test comes first so that input shorter than the signature is never read past its
    // end.
    return bytes.size() >= N && std::equal(head.begin(), head.end(), bytes.begin());
}

}  // namespace

namespace image {

std::string sizeProblem(long long w, long long h, const ImageLimits& limits) {
    if (w <= 0 || h <= 0) return fmt::format("a picture of {}x{} pixels is empty", w, h);
    if (w > limits.maxSide || h > limits.maxSide)
        return fmt::format("a picture of {}x{} pixels is over the limit of {} a side", w, h,
                           limits.maxSide);
    // Both sides are already within maxSide, an int, so the product fits 64 bits. 4096 x 4096 x 4
    // is 67108864 bytes, exactly the default maxPixelBytes, and passes because only more than the
    // limit is refused.
    const auto bytes = static_cast<unsigned long long>(w) * static_cast<unsigned long long>(h) * 4;
    if (bytes > limits.maxPixelBytes)
        return fmt::format("a picture of {}x{} pixels needs {} bytes, over the limit of {}", w, h,
                           bytes, limits.maxPixelBytes);
    return {};
}

}  // namespace image

std::optional<Image> decodeImage(std::span<const std::uint8_t> bytes, const ImageLimits& limits,
                                 std::string& error) {
    if (startsWith(bytes, kPngSignature)) return image::decodePng(bytes, limits, error);
    if (startsWith(bytes, kJpegSignature)) return image::decodeJpeg(bytes, limits, error);
    error = bytes.empty() ? "no bytes to decode" : "neither a PNG nor a JPEG image";
    return std::nullopt;
}

std::optional<Image> loadImageFile(const std::filesystem::path& file, const ImageLimits& limits,
                                   std::string& error) {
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
    // A file that has shrunk since it was measured gives a short read, which fails here. An empty
    // file reads zero bytes successfully and is turned down by decodeImage().
    if (!in.read(reinterpret_cast<char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()))) {
        error = fmt::format("{}: could not be read", file.string());
        return std::nullopt;
    }
    std::optional<Image> image = decodeImage(bytes, limits, error);
    // The old text is formatted into a new string before the assignment, so `error` can be both
    // source and target.
    if (!image) error = fmt::format("{}: {}", file.string(), error);
    return image;
}

}  // namespace sw
