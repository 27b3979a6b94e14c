#pragma once
// Level1's generated height map, read back from the build, and spots on it that tests put
// things on or fly at.

#include <gtest/gtest.h>

#include <cmath>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>

#include "engine/assetio/asset_io.h"
#include "tools/generated.h"

namespace sw::test {

inline HeightMap level1Terrain() {
    std::string error;
    std::optional<HeightMap> map =
        loadHeightMap(generatedFile("meshes", "terrain.swheight"), error);
    EXPECT_TRUE(map) << error;
    return map ? std::move(*map) : HeightMap{};
}

// The sample of the valley, away from the mountains at the map's edge and from the flat
// airfield, that scores highest; score(column, row) may read the samples beside it.
template <class Score>
glm::vec3 valleySpot(const HeightMap& map, Score score) {
    std::optional<glm::vec3> best;
    float bestScore = 0.0f;
    for (std::uint32_t r = 1; r + 1 < map.rows; ++r)
        for (std::uint32_t c = 1; c + 1 < map.columns; ++c) {
            const glm::vec2 at = map.origin + map.spacing * glm::vec2(c, r);
            const bool valley = std::abs(at.x) < 1000.0f && at.y > -300.0f && at.y < 2000.0f;
            const bool airfield = std::abs(at.x) < 400.0f;
            if (!valley || airfield) continue;
            const float s = score(c, r);
            if (!best || s > bestScore) {
                best = glm::vec3{at.x, map.at(c, r), at.y};
                bestScore = s;
            }
        }
    return best.value_or(glm::vec3{0.0f});
}

// The valley's highest hill, so nothing else stands near it.
inline glm::vec3 valleyPeak(const HeightMap& map) {
    return valleySpot(map, [&](std::uint32_t c, std::uint32_t r) { return map.at(c, r); });
}

}  // namespace sw::test
