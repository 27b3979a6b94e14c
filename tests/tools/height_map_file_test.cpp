// The terrain height map: the surface between samples follows the documented triangle split
// (the one the terrain mesh and the collider use), and damaged files are refused.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <limits>

#include "engine/assetio/asset_io.h"

namespace sw {
namespace {

// 3 x 2 samples, 10 apart, from (100, 200); only sample (1, 1) is raised.
HeightMap bump() {
    HeightMap map;
    map.columns = 3;
    map.rows = 2;
    map.spacing = 10.0f;
    map.origin = {100.0f, 200.0f};
    map.heights = {0, 0, 0, 0, 4, 0};
    return map;
}

TEST(HeightMap, SurfaceFollowsTheDiagonalFromColumnPlusOneToRowPlusOne) {
    const HeightMap map = bump();
    struct Case {
        float x, z, height;
    };
    // In cell (0, 0) the raised corner (1, 1) is alone above the diagonal: the surface is
    // 4 * (u + v - 1) there and 0 below it. The other split would give 4 * min(u, v).
    const Case cases[] = {
        {110.0f, 210.0f, 4.0f},
        {107.5f, 207.5f, 2.0f},
        {105.0f, 205.0f, 0.0f},
        {109.0f, 202.0f, 0.4f},
        {102.0f, 209.0f, 0.4f},
        {108.0f, 201.0f, 0.0f},
        // Cell (1, 0): the raised sample is corner (0, 1), below that cell's diagonal.
        {112.5f, 207.5f, 3.0f},
        {115.0f, 205.0f, 2.0f},
        {118.0f, 208.0f, 0.8f},
        // Outside the grid the surface is clamped to the edge.
        {110.0f, 500.0f, 4.0f},
        {-50.0f, 210.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(map.heightAt(c.x, c.z), c.height, 1e-5f) << c.x << ", " << c.z;
}

TEST(HeightMap, RoundTripsWithItsRange) {
    std::string error;
    auto decoded = decodeHeightMap(encodeHeightMap(bump()), error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->columns, 3u);
    EXPECT_EQ(decoded->rows, 2u);
    EXPECT_EQ(decoded->spacing, 10.0f);
    EXPECT_EQ(decoded->origin, glm::vec2(100.0f, 200.0f));
    EXPECT_EQ(decoded->heights, bump().heights);
    EXPECT_EQ(decoded->minHeight, 0.0f);
    EXPECT_EQ(decoded->maxHeight, 4.0f);
}

void putU32(std::vector<std::byte>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = std::byte(static_cast<std::uint8_t>(v >> (8 * i)));
}
void putF32(std::vector<std::byte>& b, std::size_t at, float v) {
    putU32(b, at, std::bit_cast<std::uint32_t>(v));
}

TEST(HeightMap, RefusesDamagedFiles) {
    const std::vector<std::byte> good = encodeHeightMap(bump());
    constexpr std::size_t kColumns = 8, kRows = 12, kSpacing = 16, kMin = 28, kMax = 32,
                          kFirst = 36;
    struct Case {
        const char* what;
        std::function<void(std::vector<std::byte>&)> damage;
        const char* message;
    };
    const Case cases[] = {
        {"header cut short", [](auto& b) { b.resize(20); }, "shorter than"},
        {"wrong magic", [](auto& b) { b[2] = std::byte{'?'}; }, "magic"},
        {"newer version", [](auto& b) { b[6] = std::byte{9}; }, "version"},
        {"a single column", [](auto& b) { putU32(b, kColumns, 1); }, "per side"},
        {"sides past the cap", [](auto& b) { putU32(b, kRows, 0xFFFFFFFFu); }, "per side"},
        {"last sample cut short", [](auto& b) { b.pop_back(); }, "need"},
        {"more samples than the grid", [](auto& b) { b.resize(b.size() + 4); }, "need"},
        {"zero spacing", [](auto& b) { putF32(b, kSpacing, 0.0f); }, "spacing"},
        {"NaN spacing",
         [](auto& b) { putF32(b, kSpacing, std::numeric_limits<float>::quiet_NaN()); }, "spacing"},
        {"range inside out", [](auto& b) { putF32(b, kMin, 10.0f); }, "height range"},
        {"sample above the range", [](auto& b) { putF32(b, kMax, 3.0f); }, "outside"},
        {"NaN sample", [](auto& b) { putF32(b, kFirst, std::numeric_limits<float>::quiet_NaN()); },
         "outside"},
    };
    for (const Case& c : cases) {
        std::vector<std::byte> bytes = good;
        c.damage(bytes);
        std::string error;
        EXPECT_FALSE(decodeHeightMap(bytes, error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
    for (std::size_t n = 0; n < good.size(); ++n) {
        std::string error;
        EXPECT_FALSE(decodeHeightMap(std::span(good).first(n), error)) << n << " bytes";
    }
}

}  // namespace
}  // namespace sw
