// The generated terrains keep what tools/assetgen/meshes/terrain.cpp promises level authors:
// each mesh is its height map's surface, every airfield is flat at 0, each style's zones,
// ridges and passes lie where it says, the world's edge is no higher than Level1's, different
// seeds make different ground, and Level1's own ground is what it always was, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assetio/asset_io.h"
#include "tools/generated.h"

namespace sw {
namespace {

// Each letter goes into the file names: 'g' stands for terrain_g1 to terrain_g10. With Level1's
// plain "terrain", allTerrains() therefore lists 1 + 3 * 10 = 31 names. A letter added here needs
// ten generated meshes and height maps to match.
constexpr std::string_view kFamilies = "gap";  // gunship, ground attack, peaks
constexpr int kLevelsPerFamily = 10;
// The walk meets grid samples only if the area starts on the grid. kWorld does: its corner lies
// 448, or 14 spacings of 32, in from the grid's origin on both axes, so its walks alternate
// between samples and the points halfway between them.
constexpr float kStep = 16.0f;  // half the grid's spacing: samples and the cells between

std::vector<std::string> familyTerrains(char family) {
    std::vector<std::string> names;
    for (int level = 1; level <= kLevelsPerFamily; ++level)
        names.push_back("terrain_" + std::string(1, family) + std::to_string(level));
    return names;
}

std::vector<std::string> allTerrains() {
    std::vector<std::string> names{"terrain"};
    for (char family : kFamilies)
        for (std::string& name : familyTerrains(family)) names.push_back(std::move(name));
    return names;
}

// A failed load is recorded with EXPECT, since ASSERT cannot be used in a function that returns a
// value. The caller then carries on with an empty map.
HeightMap heightMap(const std::string& name) {
    std::string error;
    auto map = loadHeightMap(test::generatedFile("meshes", name + ".swheight"), error);
    EXPECT_TRUE(map) << error;
    return map ? std::move(*map) : HeightMap{};
}

// Both ends belong to the area, and x0 <= x1 and z0 <= z1 must hold or no point is visited. Equal
// ends are allowed and turn the area into a line, which breach() and the edge test rely on.
struct Area {
    float x0, z0, x1, z1;
};

// Every point of the area on a kStep lattice, its far edges included.
template <typename Visit>
void forEachPoint(Area a, Visit visit) {
    // Whole coordinates of this size add exactly in float, so the repeated steps do not drift and
    // the far edge is met when a side is a multiple of kStep. For kWorld's 3200 that is 201 points
    // from -1600 to 1600; with other sides the last point falls less than one step short.
    for (float z = a.z0; z <= a.z1; z += kStep)
        for (float x = a.x0; x <= a.x1; x += kStep) visit(x, z);
}

// Inside the world's edge, a square 3200 across around (0, 1024).
constexpr Area kWorld{-1600.0f, -576.0f, 1600.0f, 2624.0f};

// The starting value lies far below any ground, so the first point replaces it. It comes back
// unchanged only when the area holds no point.
float highest(const HeightMap& map, Area a) {
    float top = -1e9f;
    forEachPoint(a, [&](float x, float z) { top = std::max(top, map.heightAt(x, z)); });
    return top;
}

TEST(GeneratedTerrains, EachMeshIsItsHeightMapsSurface) {
    for (const std::string& name : allTerrains()) {
        SCOPED_TRACE(name);
        std::string error;
        auto mesh = loadMesh(test::generatedFile("meshes", name + ".swmesh"), error);
        ASSERT_TRUE(mesh) << error;
        const HeightMap map = heightMap(name);
        // The loops below find a vertex by its sample's row and column, so the counts must agree
        // before anything is indexed.
        ASSERT_EQ(mesh->vertices.size(), map.heights.size());
        for (std::uint32_t r = 0; r < map.rows; ++r) {
            for (std::uint32_t c = 0; c < map.columns; ++c) {
                glm::vec3 p = mesh->vertices[r * map.columns + c].position;
                // The comparison is exact: the mesh must hold the same floats as this arithmetic
                // gives, with columns running along x and rows along z. The map's origin is a
                // vec2, so its y is a world z.
                ASSERT_EQ(
                    p, glm::vec3(map.origin.x + map.spacing * static_cast<float>(c), map.at(c, r),
                                 map.origin.y + map.spacing * static_cast<float>(r)))
                    << c << ", " << r;
            }
        }
        // Triangle centres lie on the height map's surface: same grid, same diagonal.
        for (std::size_t t = 0; t < mesh->indices.size() / 3; t += 97) {
            // A centre shows which way a cell is split. If a single corner on the far side of the
            // diagonal is raised by 4, the centre of its triangle is at 4/3, while the other split
            // would put that point at 8/3. The step of 97 is odd, so both even and odd triangle
            // numbers are sampled.
            glm::vec3 centre{0.0f};
            for (int k = 0; k < 3; ++k) centre += mesh->vertices[mesh->indices[t * 3 + k]].position;
            centre /= 3.0f;
            EXPECT_NEAR(map.heightAt(centre.x, centre.z), centre.y, 1e-3f) << "triangle " << t;
        }
    }
}

TEST(GeneratedTerrains, EveryAirfieldIsFlatAtZeroOnTheSharedGrid) {
    for (const std::string& name : allTerrains()) {
        SCOPED_TRACE(name);
        const HeightMap map = heightMap(name);
        // 129 samples make 128 cells of 32, a square 4096 across: x from -2048 to 2048 and z from
        // -1024 to 3072. kStep and kWorld assume this grid, so a change here affects the other
        // tests too.
        EXPECT_EQ(map.columns, 129u);
        EXPECT_EQ(map.rows, 129u);
        EXPECT_EQ(map.spacing, 32.0f);
        EXPECT_EQ(map.origin, glm::vec2(-2048.0f, -1024.0f));
        // The 25-unit step does not divide the spacing of 32, so most of these 13 by 53 points
        // fall between samples and test the interpolated surface as well. The height must be
        // exactly 0, with no tolerance.
        for (float x = -150.0f; x <= 150.0f; x += 25.0f)
            for (float z = -300.0f; z <= 1000.0f; z += 25.0f)
                ASSERT_EQ(map.heightAt(x, z), 0.0f) << x << ", " << z;
    }
}

TEST(GeneratedTerrains, LevelOnesValleyHasHillsAndMountains) {
    const HeightMap map = heightMap("terrain");
    EXPECT_GT(map.maxHeight, 300.0f);
    EXPECT_GT(map.heightAt(0.0f, 3000.0f), 50.0f);
}

enum class Rule {
    Under,               // the area's ground stays below the height
    EveryColumnReaches,  // for every x of the area, the ground along its z range reaches it
    EveryRowReaches,     // for every z of the area, the ground along its x range reaches it
    ClearsTheClimbOut,   // the ground is at least `height` under a 10-degree climb from z 600
};

// The meaning of the height depends on the rule: a ceiling for Under, a level to be reached for
// the two Reaches rules, and the gap kept below the climb line for ClearsTheClimbOut. A zone
// applies to all ten terrains of its family.
struct Zone {
    char family;
    const char* what;
    Rule rule;
    Area area;
    float height;
};

// Crest rows stop short of the pass rows, leaving the slopes between them free. On the near ridge
// the crest ends at x -330 and the runway's pass starts at -100; in between, only the last row's
// ceiling of 400 applies. Moving a pass means moving the crest rows on both sides of it.
const Zone kZones[] = {
    {'g', "open country ahead of the airfield", Rule::Under, {-900, 1000, 900, 2500}, 40},
    {'a', "the middle valley's floor", Rule::Under, {-190, -576, 190, 2624}, 30},
    {'a', "the eastern valley's floor", Rule::Under, {730, -576, 1030, 2624}, 30},
    {'a', "the western valley's floor", Rule::Under, {-1030, -576, -730, 2624}, 30},
    {'a', "the ridge east of the middle valley", Rule::EveryRowReaches, {370, 1000, 550, 2600}, 40},
    {'a', "the ridge west of it", Rule::EveryRowReaches, {-550, 1000, -370, 2600}, 40},
    {'p', "the corridor beyond the runway", Rule::Under, {-200, 1000, 200, 1200}, 40},
    {'p', "the corridor's climb-out", Rule::ClearsTheClimbOut, {-200, 1000, 200, 1200}, 20},
    {'p', "the runway's line", Rule::Under, {-100, 1000, 100, 1700}, 90},
    {'p', "the runway line's climb-out", Rule::ClearsTheClimbOut, {-100, 1000, 100, 1700}, 20},
    {'p', "the near ridge's pass on the runway's line", Rule::Under, {-100, 1480, 100, 1600}, 90},
    {'p', "the near ridge's western pass", Rule::Under, {-1020, 1480, -880, 1600}, 140},
    {'p', "the far ridge's western pass", Rule::Under, {-520, 2060, -380, 2180}, 140},
    {'p', "the far ridge's eastern pass", Rule::Under, {580, 2060, 720, 2180}, 140},
    {'p',
     "the near ridge's crest, between its passes",
     Rule::EveryColumnReaches,
     {-650, 1480, -330, 1600},
     150},
    {'p', "the near ridge's crest, east", Rule::EveryColumnReaches, {330, 1480, 1200, 1600}, 150},
    {'p', "the far ridge's crest, west", Rule::EveryColumnReaches, {-1200, 2060, -750, 2180}, 150},
    {'p',
     "the far ridge's crest, between its passes",
     Rule::EveryColumnReaches,
     {-150, 2060, 350, 2180},
     150},
    {'p', "the far ridge's crest, east", Rule::EveryColumnReaches, {950, 2060, 1200, 2180}, 150},
    {'p', "the ridges' band", Rule::Under, {-1200, 1200, 1200, 2400}, 400},
};

// The worst point of the zone, as a message; empty when the zone keeps its rule.
std::string breach(const HeightMap& map, const Zone& zone) {
    const Area a = zone.area;
    auto at = [](float x, float z, float h) {
        return std::to_string(h) + " at " + std::to_string(x) + ", " + std::to_string(z);
    };
    std::string worst;
    switch (zone.rule) {
        case Rule::Under:
        case Rule::ClearsTheClimbOut:
            forEachPoint(a, [&](float x, float z) {
                // The climb ceiling rises with z, as tan 10 degrees is about 0.176. At z 1000 the
                // line is 70.5 high and the ground must stay below 50.5; at z 1700 the limit is
                // about 174.
                const float ceiling =
                    zone.rule == Rule::Under
                        ? zone.height
                        : std::tan(glm::radians(10.0f)) * (z - 600.0f) - zone.height;
                // Ground exactly at the ceiling already breaks the rule. The walk cannot be
                // stopped early, so the test for an empty message keeps the first breach met,
                // going through x within each z, and later ones do not replace it.
                if (map.heightAt(x, z) >= ceiling && worst.empty())
                    worst = at(x, z, map.heightAt(x, z)) + ", ceiling " + std::to_string(ceiling);
            });
            break;
        case Rule::EveryColumnReaches:
            // Each column is an area of no width, so highest() searches along z alone. The crest
            // may wander within its band, but a gap that crosses the whole band at some sampled x
            // is caught.
            for (float x = a.x0; x <= a.x1 && worst.empty(); x += kStep)
                if (float top = highest(map, {x, a.z0, x, a.z1}); top < zone.height)
                    worst = at(x, a.z0, top) + " and along z";
            break;
        case Rule::EveryRowReaches:
            // The same search turned by a quarter: a valley's side ridge runs along z, so each z
            // needs high ground somewhere across x.
            for (float z = a.z0; z <= a.z1 && worst.empty(); z += kStep)
                if (float top = highest(map, {a.x0, z, a.x1, z}); top < zone.height)
                    worst = at(a.x0, z, top) + " and along x";
            break;
    }
    return worst;
}

TEST(GeneratedTerrains, EachStyleKeepsItsZones) {
    for (const Zone& zone : kZones) {
        for (const std::string& name : familyTerrains(zone.family)) {
            const HeightMap map = heightMap(name);
            EXPECT_EQ(breach(map, zone), "") << name << ": " << zone.what;
        }
    }
}

TEST(GeneratedTerrains, TheWorldsEdgeIsNoHigherThanLevelOnes) {
    for (const std::string& name : allTerrains()) {
        SCOPED_TRACE(name);
        const HeightMap map = heightMap(name);
        // Each side is an area collapsed to a line, so highest() can walk it like any other. The
        // sides lie on grid lines and the walk meets their samples exactly.
        const Area sides[] = {{kWorld.x0, kWorld.z0, kWorld.x1, kWorld.z0},
                              {kWorld.x0, kWorld.z1, kWorld.x1, kWorld.z1},
                              {kWorld.x0, kWorld.z0, kWorld.x0, kWorld.z1},
                              {kWorld.x1, kWorld.z0, kWorld.x1, kWorld.z1}};
        float alongTheEdge = -1e9f;
        for (Area side : sides) alongTheEdge = std::max(alongTheEdge, highest(map, side));
        EXPECT_LT(alongTheEdge, 350.0f);
        float beyond = -1e9f;
        for (std::uint32_t r = 0; r < map.rows; ++r)
            for (std::uint32_t c = 0; c < map.columns; ++c) {
                const glm::vec2 at = map.origin + map.spacing * glm::vec2(c, r);
                // Samples on the edge itself are left out, as the lines above cover them. What
                // remains is a border 14 samples wide on each side, which may rise higher than the
                // edge, up to 600.
                if (at.x < kWorld.x0 || at.x > kWorld.x1 || at.y < kWorld.z0 || at.y > kWorld.z1)
                    beyond = std::max(beyond, map.at(c, r));
            }
        EXPECT_LT(beyond, 600.0f);
    }
}

TEST(GeneratedTerrains, EachSeedMakesItsOwnGround) {
    for (char family : kFamilies) {
        std::vector<HeightMap> maps;
        // Index i holds level i + 1, which is why the failure message adds one.
        for (const std::string& name : familyTerrains(family)) maps.push_back(heightMap(name));
        // Each pair is compared once, so ten maps give 45 comparisons.
        for (std::size_t i = 0; i < maps.size(); ++i)
            for (std::size_t j = i + 1; j < maps.size(); ++j) {
                double apart = 0.0;
                std::size_t points = 0;
                forEachPoint(kWorld, [&](float x, float z) {
                    apart += std::abs(maps[i].heightAt(x, z) - maps[j].heightAt(x, z));
                    ++points;
                });
                // This is the mean height difference over 201 * 201 points. The airfield is 0 in
                // every terrain and pulls the mean down, so the rest of the ground has to differ
                // by a little more than 5.
                EXPECT_GT(apart / static_cast<double>(points), 5.0)
                    << "terrain_" << family << i + 1 << " and " << j + 1
                    << " differ by this much on average";
            }
    }
}

// FNV-1a, 64 bits.
std::uint64_t fingerprint(const std::filesystem::path& file) {
    std::string error;
    auto bytes = readFileBytes(file, 64u << 20, error);
    EXPECT_TRUE(bytes) << error;
    std::uint64_t h = 0xcbf29ce484222325ull;
    // The xor comes before the multiplication, as FNV-1a requires, and the unsigned product wraps
    // at 64 bits. After a failed read the loop has nothing to visit, but the EXPECT above has
    // already failed the test.
    for (std::byte b : bytes.value_or(std::vector<std::byte>{}))
        h = (h ^ static_cast<std::uint8_t>(b)) * 0x100000001b3ull;
    return h;
}

TEST(GeneratedTerrains, LevelOnesGroundIsUnchanged) {
    // Level1's targets, hangars and scripted flights are laid out on this ground.
    EXPECT_EQ(fingerprint(test::generatedFile("meshes", "terrain.swheight")),
              0x8de2f0d968666da9ull);
    // The mesh has its own fingerprint because it also holds normals, colours and indices. Both
    // hashes cover whole files, so a change of file layout trips them even if the ground is the
    // same.
    EXPECT_EQ(fingerprint(test::generatedFile("meshes", "terrain.swmesh")), 0x3373f272deecdc2cull);
}

}  // namespace
}  // namespace sw
