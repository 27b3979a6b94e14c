#pragma once
// Pictures for the tests of decoders, fetches and banners: a plain one, and its PNG file's
// bytes as a server would send them.

#include <gtest/gtest.h>

#include <string>

#include "engine/image/image.h"

namespace sw::test {

inline Image plainImage(int w, int h, std::uint8_t value = 200) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, value);
    return img;
}

inline std::string pngOf(const Image& image) {
    std::string error;
    const std::vector<std::uint8_t> bytes = encodePng(image, error);
    EXPECT_FALSE(bytes.empty()) << error;
    return {bytes.begin(), bytes.end()};
}

inline std::string pngOf(int w, int h) {
    return pngOf(plainImage(w, h));
}

}  // namespace sw::test
