/*
 * Checks halfSize, a single step down the mip chain, against small grey images with answers worked
 * out by hand, including odd, one-row and one-texel sizes.
 */
#include "engine/render/internal/mip_chain.h"

#include <gtest/gtest.h>

namespace sw {
namespace {

// Turns each grey value into an opaque texel, row by row; the list needs width × height values.
Image image(int width, int height, std::vector<std::uint8_t> grey) {
    Image img;
    img.width = width;
    img.height = height;
    for (std::uint8_t g : grey) img.rgba.insert(img.rgba.end(), {g, g, g, 255});
    return img;
}

TEST(MipChain, EachLevelIsHalfTheSizeAndTheRoundedMeanOfTheBlocksAbove) {
    struct Case {
        const char* name;
        Image above;
        int width, height;
        std::vector<std::uint8_t> grey;
    };
    // Means round to the nearest: 0 + 10 + 20 + 32 is 62, a quarter is 15.5, giving 16, while 401
    // / 4 = 100.25 gives 100.
    const Case cases[] = {
        {"2x2 to its mean", image(2, 2, {0, 10, 20, 32}), 1, 1, {16}},
        {"4x2 to two blocks", image(4, 2, {0, 0, 100, 100, 0, 0, 100, 101}), 2, 1, {0, 100}},
        {"an odd edge column is left out", image(3, 1, {10, 20, 250}), 1, 1, {15}},
        {"a single row halves across", image(2, 1, {0, 255}), 1, 1, {128}},
        {"1x1 stays 1x1", image(1, 1, {77}), 1, 1, {77}},
    };
    for (const Case& c : cases) {
        const Image below = halfSize(c.above);
        ASSERT_EQ(below.width, c.width) << c.name;
        ASSERT_EQ(below.height, c.height) << c.name;
        for (std::size_t i = 0; i < c.grey.size(); ++i) {
            EXPECT_EQ(below.rgba[i * 4], c.grey[i]) << c.name << ", texel " << i;
            EXPECT_EQ(below.rgba[i * 4 + 3], 255) << c.name << ", alpha of texel " << i;
        }
    }
}

}  // namespace
}  // namespace sw
