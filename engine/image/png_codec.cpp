// PNG through libpng's simplified API, which keeps its own error handling inside libpng
// (no longjmp reaches us) and frees its state on every path through png_image_free.

#include <fmt/format.h>
#include <png.h>

#include <cstring>

#include "engine/image/image.h"
#include "engine/image/internal/codecs.h"

namespace sw {

namespace {

// Owns one libpng image for a single read or write, so that each return, early or not, releases
// what libpng holds.
struct PngState {
    png_image image;
    PngState() {
        // libpng expects a zeroed structure with its version set before the first call. The
        // zeroing also makes freeing harmless when no call has allocated anything.
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
    }
    ~PngState() { png_image_free(&image); }
    PngState(const PngState&) = delete;
    PngState& operator=(const PngState&) = delete;
};

}  // namespace

namespace image {

std::optional<Image> decodePng(std::span<const std::uint8_t> bytes, const ImageLimits& limits,
                               std::string& error) {
    PngState png;
    // Only the header is parsed here, which makes the dimensions known while no pixel memory has
    // been taken.
    if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size())) {
        error = fmt::format("not a readable PNG ({})", png.image.message);
        return std::nullopt;
    }
    const long long w = png.image.width, h = png.image.height;
    if (std::string problem = sizeProblem(w, h, limits); !problem.empty()) {
        error = "PNG: " + problem;
        return std::nullopt;
    }
    // Setting the format between the two read calls makes libpng convert whatever the file holds,
    // such as palette or grey, to four 8-bit channels.
    png.image.format = PNG_FORMAT_RGBA;
    Image out;
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    // finish_read gets a bare pointer, so the buffer must match the format and size exactly: 3 x 2
    // pixels take 24 bytes. The row stride of 0 below means rows packed without gaps.
    out.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    if (!png_image_finish_read(&png.image, nullptr, out.rgba.data(), 0, nullptr)) {
        error = fmt::format("a damaged PNG ({})", png.image.message);
        return std::nullopt;
    }
    return out;
}

}  // namespace image

namespace {

// The write calls take a pointer to the pixels and no length, so libpng would read past a vector
// that is too short. A 2 x 2 image must hold exactly 16 bytes.
bool wellFormed(const Image& image, std::string& error) {
    if (image.width > 0 && image.height > 0 &&
        image.rgba.size() ==
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
        return true;
    error = "an empty or malformed image";
    return false;
}

// Fills in only what a write needs on top of PngState's constructor, and must run before the write
// call.
void describe(png_image& png, const Image& image) {
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
}

}  // namespace

bool savePng(const std::filesystem::path& file, const Image& image, std::string& error) {
    if (!wellFormed(image, error)) return false;
    PngState png;
    describe(png.image, image);
    // The first 0 leaves out a conversion to 8 bits, as the samples already are; the second means
    // tightly packed rows.
    if (!png_image_write_to_file(&png.image, file.c_str(), 0, image.rgba.data(), 0, nullptr)) {
        error = fmt::format("{}: {}", file.string(), png.image.message);
        return false;
    }
    return true;
}

std::vector<std::uint8_t> encodePng(const Image& image, std::string& error) {
    if (!wellFormed(image, error)) return {};
    PngState png;
    describe(png.image, image);
    // The first call measures, the second writes.
    png_alloc_size_t size = 0;
    // With a null buffer libpng writes nothing out and only stores the needed byte count in
    // `size`.
    if (!png_image_write_to_memory(&png.image, nullptr, &size, 0, image.rgba.data(), 0, nullptr)) {
        error = png.image.message;
        return {};
    }
    std::vector<std::uint8_t> bytes(size);
    // `size` goes in as the buffer's capacity and comes back as the number of bytes written.
    if (!png_image_write_to_memory(&png.image, bytes.data(), &size, 0, image.rgba.data(), 0,
                                   nullptr)) {
        error = png.image.message;
        return {};
    }
    // Trims the vector to the count the second call reported, so no unused tail is returned.
    bytes.resize(size);
    return bytes;
}

}  // namespace sw
