/*
 * Encodes RGBA pixels into a PNG in memory through libpng's simplified API. The same write runs
 * twice, first to learn the size and then to fill a buffer of that size.
 */
#include "tools/assetgen/common/png_writer.h"

#include <png.h>

#include <cassert>
#include <stdexcept>
#include <string>

namespace sw::assetgen {
namespace {

// Owns the simplified-API image so libpng's state is freed on every path.
class PngImage {
  public:
    PngImage(int width, int height) {
        image_.version = PNG_IMAGE_VERSION;
        image_.width = static_cast<png_uint_32>(width);
        image_.height = static_cast<png_uint_32>(height);
        image_.format = PNG_FORMAT_RGBA;
    }
    ~PngImage() { png_image_free(&image_); }
    // A copy would share libpng's internal pointer and free it twice.
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;

    png_image* get() { return &image_; }

  private:
    png_image image_{};
};

}  // namespace

std::vector<std::byte> encodePng(int width, int height, std::span<const std::uint8_t> rgba) {
    assert(width > 0 && height > 0 && rgba.size() == static_cast<std::size_t>(width) * height * 4 &&
           "encodePng needs width * height RGBA pixels");
    PngImage image(width, height);
    png_alloc_size_t size = 0;
    // With no buffer, libpng just reports the size it needs. The row stride of 0 means tightly
    // packed rows.
    if (!png_image_write_to_memory(image.get(), nullptr, &size, 0, rgba.data(), 0, nullptr))
        throw std::runtime_error(std::string("png: ") + image.get()->message);
    std::vector<std::byte> bytes(size);
    if (!png_image_write_to_memory(image.get(), bytes.data(), &size, 0, rgba.data(), 0, nullptr))
        throw std::runtime_error(std::string("png: ") + image.get()->message);
    // The second call sets size to the bytes really written, so any spare tail is dropped.
    bytes.resize(size);
    return bytes;
}

}  // namespace sw::assetgen
