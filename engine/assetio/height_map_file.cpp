// The .swheight format: a 36-byte header, then rows * columns float32 heights.
#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/assetio/asset_io.h"
#include "engine/assetio/internal/byte_codec.h"

namespace sw {
namespace {

constexpr std::string_view kMagic = "SWHGHT";
// 6 bytes of magic, 2 of version, 8 for the two sides and 20 for five floats.
constexpr std::size_t kHeaderBytes = 36;

}  // namespace

float HeightMap::at(std::uint32_t column, std::uint32_t row) const {
    assert(column < columns && row < rows && "height map sample out of range");
    // Widened before multiplying, so the product is not computed in 32 bits.
    return heights[std::size_t{row} * columns + column];
}

// Converts the position to grid units, finds its cell and evaluates the plane of the triangle it
// falls in. With spacing 2 and origin 0, x = 3 gives u = 1.5, so column 1 and fu = 0.5.
float HeightMap::heightAt(float x, float z) const {
    assert(columns >= 2 && rows >= 2 && "height map needs at least 2 x 2 samples");
    float u = std::clamp((x - origin.x) / spacing, 0.0f, static_cast<float>(columns - 1));
    float v = std::clamp((z - origin.y) / spacing, 0.0f, static_cast<float>(rows - 1));
    // On the far edge u equals columns - 1, which has no neighbour to the right. Using the last
    // cell with fu = 1 instead keeps column + 1 in range: of 5 columns, u = 4 gives column 3.
    auto column = std::min(static_cast<std::uint32_t>(u), columns - 2);
    auto row = std::min(static_cast<std::uint32_t>(v), rows - 2);
    float fu = u - static_cast<float>(column);
    float fv = v - static_cast<float>(row);
    float h00 = at(column, row), h10 = at(column + 1, row);
    float h01 = at(column, row + 1), h11 = at(column + 1, row + 1);
    // The diagonal runs from (1, 0) to (0, 1): below it the triangle holds corner (0, 0).
    if (fu + fv <= 1.0f) return h00 + (h10 - h00) * fu + (h01 - h00) * fv;
    // Measured back from corner (1, 1). With h00 = 0, h10 = 1, h01 = 2 and h11 = 5, both formulas
    // give 1.5 at the cell's centre, so the surface has no step along the diagonal.
    return h11 + (h01 - h11) * (1.0f - fu) + (h10 - h11) * (1.0f - fv);
}

std::vector<std::byte> encodeHeightMap(const HeightMap& map) {
    assert(map.heights.size() == std::size_t{map.columns} * map.rows &&
           "height map sample count must be columns * rows");
    // The range is taken from the samples, not from map.minHeight and maxHeight, which may be
    // stale. An empty map stores 0 to 0.
    float lo = 0.0f, hi = 0.0f;
    if (!map.heights.empty()) {
        auto [mn, mx] = std::minmax_element(map.heights.begin(), map.heights.end());
        lo = *mn;
        hi = *mx;
    }
    assetio::ByteWriter out;
    out.reserve(kHeaderBytes + map.heights.size() * 4);
    // The order and widths of these writes must match the reads in decodeHeightMap.
    out.text(kMagic);
    out.u16(kHeightMapVersion);
    out.u32(map.columns);
    out.u32(map.rows);
    out.f32(map.spacing);
    out.f32(map.origin.x);
    out.f32(map.origin.y);
    out.f32(lo);
    out.f32(hi);
    for (float h : map.heights) out.f32(h);
    return out.take();
}

// The checks build on each other: the header length makes the fixed reads possible, the side
// limits bound the count, and the exact size is confirmed before any heights are allocated.
std::optional<HeightMap> decodeHeightMap(std::span<const std::byte> bytes, std::string& error) {
    if (bytes.size() < kHeaderBytes) {
        error = fmt::format("height map: {} bytes is shorter than the {}-byte header", bytes.size(),
                            kHeaderBytes);
        return std::nullopt;
    }
    assetio::ByteReader in(bytes);
    if (!in.text(kMagic)) {
        error = "height map: not a height map (magic is not SWHGHT)";
        return std::nullopt;
    }
    std::uint16_t version = in.u16();
    if (version != kHeightMapVersion) {
        error = fmt::format("height map: version {} is not the supported {}", version,
                            kHeightMapVersion);
        return std::nullopt;
    }
    HeightMap map;
    map.columns = in.u32();
    map.rows = in.u32();
    // Two samples per side make the single cell heightAt() needs at least.
    if (map.columns < 2 || map.rows < 2 || map.columns > kMaxHeightMapSide ||
        map.rows > kMaxHeightMapSide) {
        error = fmt::format("height map: {} x {} samples outside 2..{} per side", map.columns,
                            map.rows, kMaxHeightMapSide);
        return std::nullopt;
    }
    std::uint64_t count = std::uint64_t{map.columns} * map.rows;
    // An exact match, so trailing bytes are refused as well as missing ones: 3 x 2 samples need 36
    // + 24 = 60 bytes.
    if (bytes.size() != kHeaderBytes + count * 4) {
        error = fmt::format("height map: {} bytes, but {} x {} samples need {}", bytes.size(),
                            map.columns, map.rows, kHeaderBytes + count * 4);
        return std::nullopt;
    }
    map.spacing = in.f32();
    map.origin.x = in.f32();
    map.origin.y = in.f32();
    map.minHeight = in.f32();
    map.maxHeight = in.f32();
    // heightAt() divides by spacing, so zero must not get through.
    if (!std::isfinite(map.spacing) || map.spacing <= 0.0f || !std::isfinite(map.origin.x) ||
        !std::isfinite(map.origin.y)) {
        error = "height map: spacing must be positive and the origin finite";
        return std::nullopt;
    }
    // The isfinite tests are needed because a NaN makes every ordering comparison false and would
    // pass min > max. The sample check below has one for the same reason.
    if (!std::isfinite(map.minHeight) || !std::isfinite(map.maxHeight) ||
        map.minHeight > map.maxHeight) {
        error = "height map: height range is not finite or min exceeds max";
        return std::nullopt;
    }
    map.heights.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        float h = in.f32();
        // A collider trusts the stored range, so every sample must lie inside it.
        if (!std::isfinite(h) || h < map.minHeight || h > map.maxHeight) {
            error = fmt::format("height map: sample {} ({}) is outside the stored range", i, h);
            return std::nullopt;
        }
        map.heights[i] = h;
    }
    return map;
}

std::optional<HeightMap> loadHeightMap(const std::filesystem::path& file, std::string& error) {
    // The size of the largest grid the decoder accepts, 67,141,672 bytes, so a bigger file is
    // turned away unread.
    constexpr std::uintmax_t kMaxBytes =
        kHeaderBytes + std::uintmax_t{kMaxHeightMapSide} * kMaxHeightMapSide * 4;
    auto bytes = readFileBytes(file, kMaxBytes, error);
    if (!bytes) return std::nullopt;
    auto map = decodeHeightMap(*bytes, error);
    // Decoder messages lack the file name; those from readFileBytes already carry it and are
    // passed on as they are.
    if (!map) error = fmt::format("{}: {}", file.string(), error);
    return map;
}

}  // namespace sw
