// libFuzzer target for the image decoder, under the banner's limits: any bytes, as a
// hostile server might send for the picture. Whatever the input, decoding never crashes,
// leaks or trips a sanitizer; it fails with an error, or gives a picture within the limits
// whose pixels fill it exactly.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/image/image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const sw::ImageLimits limits{2048, std::size_t{16} << 20, std::size_t{32} << 20};
    std::string error;
    const std::optional<sw::Image> image = sw::decodeImage({data, size}, limits, error);
    if (!image) {
        if (error.empty()) {
            std::fprintf(stderr, "a failure without an error\n");
            std::abort();
        }
        return 0;
    }
    const auto pixels =
        static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height);
    if (image->width <= 0 || image->height <= 0 || image->width > limits.maxSide ||
        image->height > limits.maxSide || image->rgba.size() != pixels * 4 ||
        image->rgba.size() > limits.maxPixelBytes) {
        std::fprintf(stderr, "a %dx%d picture of %zu bytes breaks the limits\n", image->width,
                     image->height, image->rgba.size());
        std::abort();
    }
    return 0;
}
