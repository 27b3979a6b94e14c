// The levels' ground. Every terrain is a height map of 129 x 129 samples, 32 units apart, over
// x -2048..2048 and z -1024..3072, exactly flat at y = 0 over the shared airfield (x -150..150,
// z -300..1000) and blending into its own country over the 400 units around it, so the runway,
// the hangars and the world's edge (a square 3200 across around (0, 1024)) fit every level.
// The render mesh uses the same samples and the same triangle split as the collider, so what
// the player sees is what the aircraft hits.
//
// Level authors place targets by x, z and let them drop onto the ground. What each style
// promises, in every terrain of that style (heights are the ground's):
//
//   Level1's valley ("terrain"): low rolling fields and hills around the airfield, ridged
//     mountains from about 1100 units out from the map's centre.
//   Gunship (terrain_g1..g10): farmland. x -900..900, z 1000..2500 stays under 40, open
//     swells for convoys and camps; low hills elsewhere. Mountains rise only from about
//     1500 out from the centre, at the world's edge.
//   Ground attack (terrain_a1..a10): three broad valleys run the length of the map, centred
//     on x -880, 0 and 880, each centre line wandering at most 90 either way. Inside the
//     world's edge their floors stay under 30 and always cover x -190..190 (the middle
//     valley, which holds the airfield) and 730..1030 on either side. Ridges of hills run
//     between the valleys, at least 40 high halfway between floors (x 370..550 either side)
//     and up to about 220; mountains rise off the floors from about 1100 out from the centre
//     and close the valleys beyond the world's edge.
//   Peaks (terrain_p1..p10): two ridges run east-west across x -1200..1200, the near one's
//     crest line within z 1480..1600, the far one's within z 2060..2180. Their crests stand
//     150..400 high, except at the passes: on the near ridge at x 0 (the runway's line; a
//     saddle under 90, level for at least 100 either side) and x -950, on the far ridge at
//     x -450 and 650 (saddles under 140, level for at least 70 either side). Within 330 of
//     the runway's pass and 300 of the others the crest climbs out of the saddle. The
//     runway's line (x -100..100) stays under 90 up to z 1700 and the corridor beyond the
//     runway (x -200..200, z 1000..1200) under 40: an aircraft climbing out at 10 degrees
//     from the runway's far end (z 600) clears both by 20 and more, and flies through the
//     near pass. Nothing in x -1200..1200, z 1200..2400 rises above 400; foothills lie
//     between the ridges, hills beyond.
//
// Every terrain stays under 350 along the world's edge and, beyond it, under 600, as
// Level1's does: past the edge each style's own relief gives way to the same ridged edge
// mountains.
//
// Sections: the layout; the shared noise layers; the styles; the mesh; the recipes and the
// builders.
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <string>
#include <utility>

#include "tools/assetgen/common/noise.h"
#include "tools/assetgen/common/random.h"
#include "tools/assetgen/meshes/mesh_builder.h"
#include "tools/assetgen/meshes/meshes.h"

namespace sw::assetgen {
namespace {

// --- the layout ----------------------------------------------------------------------------------

constexpr std::uint32_t kSide = 129;
constexpr float kSpacing = 32.0f;
constexpr glm::vec2 kOrigin{-2048.0f, -1024.0f};
constexpr glm::vec2 kCentre{0.0f, 1024.0f};
// The surface is flat at y = 0 over this rectangle (x0, z0, x1, z1), blending into the hills
// over kBlend. Samples are zeroed one spacing beyond it, so the triangles over it are flat too.
constexpr glm::vec4 kAirfield{-150.0f, -300.0f, 150.0f, 1000.0f};
constexpr glm::vec4 kFlatSamples = kAirfield + glm::vec4(-kSpacing, -kSpacing, kSpacing, kSpacing);
constexpr float kBlend = 400.0f;
constexpr std::uint32_t kLevel1Seed = 20240607;
constexpr float kUvUnits = 32.0f;

float smoothstep(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float distanceOutside(glm::vec4 rect, float x, float z) {
    float dx = std::max({rect.x - x, 0.0f, x - rect.z});
    float dz = std::max({rect.y - z, 0.0f, z - rect.w});
    return std::sqrt(dx * dx + dz * dz);
}

// 0 in the middle of the map, 1 at its edge.
float edgeness(float x, float z) {
    return std::max(std::abs(x - kCentre.x), std::abs(z - kCentre.y)) / 2048.0f;
}

// --- the shared noise layers ---------------------------------------------------------------------
// Every style builds on the same three layers as Level1's valley, in the same order of
// operations, so "terrain" stays byte for byte what it always was.

float rolling(std::uint32_t seed, float amplitude, float x, float z) {
    NoiseParams rolling{seed, 4, 2.0f, 0.5f};
    return amplitude * fractalNoise(x / 600.0f, z / 600.0f, rolling);
}

// In [0, 1.62 * amplitude]: rounded swells where the noise is high, level ground elsewhere.
float hills(std::uint32_t seed, float amplitude, float x, float z) {
    NoiseParams hills{seed + 1, 3, 2.0f, 0.45f};
    float hill = std::max(0.0f, fractalNoise(x / 450.0f + 3.1f, z / 450.0f, hills) - 0.1f);
    return amplitude * hill * hill * 2.0f;
}

// Zero where edgeness is below `rise`, up to 520 at the map's edge.
float edgeMountains(std::uint32_t seed, float rise, float x, float z) {
    // Few octaves: finer ridges than a few samples across would alias into spikes.
    NoiseParams ridges{seed + 2, 3, 2.0f, 0.5f};
    return 520.0f * smoothstep(rise, 0.97f, edgeness(x, z)) *
           ridgedNoise(x / 800.0f, z / 800.0f, ridges);
}

// How much of a style's own relief stands here: all of it up to edgeness 0.6, none from 0.9
// (the world's edge is at 0.78). Towards the edge it gives way to the edge mountains, so the
// ground where the aircraft is turned back stays as high as Level1's.
float ownRelief(float x, float z) {
    return 1.0f - smoothstep(0.6f, 0.9f, edgeness(x, z));
}

// A smooth wander in [-1, 1] along one coordinate, one strand per `strand`.
float wander(std::uint32_t seed, float along, int strand) {
    NoiseParams meander{seed + 7, 2, 2.0f, 0.5f};
    return fractalNoise(along, 0.5f + 5.0f * static_cast<float>(strand), meander);
}

// One number in [-1, 1) per seed and `which`.
float seededUnit(std::uint32_t seed, int which) {
    return Random((std::uint64_t{seed} << 8) | static_cast<std::uint64_t>(which)).signedUnit();
}

// --- the styles ----------------------------------------------------------------------------------

float valleyHeight(std::uint32_t seed, float x, float z) {
    float edge = edgeness(x, z);
    float valley = 1.0f - smoothstep(0.3f, 0.62f, edge);
    float h = rolling(seed, 12.0f + 45.0f * (1.0f - valley), x, z);
    h += hills(seed, 30.0f + 170.0f * (1.0f - valley), x, z);
    h += edgeMountains(seed, 0.55f, x, z);
    return h;
}

// Inside it rolling (12) and hills (16) stay under 12 + 1.62 * 16 < 40.
constexpr glm::vec4 kGunshipOpenCountry{-900.0f, 1000.0f, 900.0f, 2500.0f};

float gunshipHeight(std::uint32_t seed, float x, float z) {
    float farm = 1.0f - smoothstep(0.0f, 400.0f, distanceOutside(kGunshipOpenCountry, x, z));
    float h = rolling(seed, 12.0f + 20.0f * (1.0f - farm), x, z);
    h += hills(seed, 16.0f + 100.0f * (1.0f - farm), x, z);
    // The open country's farthest corner is at edgeness 0.72, so the mountains leave it alone.
    h += edgeMountains(seed, 0.74f, x, z);
    return h;
}

struct Valley {
    float x;          // the centre line, before its wander
    float floorHalf;  // half the floor's width
};
constexpr Valley kValleys[] = {{-880.0f, 240.0f}, {0.0f, 280.0f}, {880.0f, 240.0f}};
constexpr float kValleyWander = 90.0f;
constexpr float kValleySlope = 160.0f;

// 0 on a valley floor, rising to 1 over kValleySlope beyond the nearest floor's edge.
float offTheFloor(std::uint32_t seed, float x, float z) {
    float beyond = 1e9f;
    for (int k = 0; k < 3; ++k) {
        float centre = kValleys[k].x + kValleyWander * wander(seed, z / 800.0f, k);
        beyond = std::min(beyond, std::abs(x - centre) - kValleys[k].floorHalf);
    }
    return smoothstep(0.0f, kValleySlope, beyond);
}

float groundAttackHeight(std::uint32_t seed, float x, float z) {
    float slopes = offTheFloor(seed, x, z);
    // The floors keep these two: under 10 + 1.62 * 10 < 30.
    float h = rolling(seed, 10.0f, x, z) + hills(seed, 10.0f, x, z);
    NoiseParams crests{seed + 5, 3, 2.0f, 0.5f};
    h += slopes * ownRelief(x, z) * (60.0f + 160.0f * ridgedNoise(x / 420.0f, z / 420.0f, crests));
    // The valleys open through the mountains inside the world and end against them beyond it.
    h += std::max(slopes, smoothstep(0.8f, 0.97f, edgeness(x, z))) *
         edgeMountains(seed, 0.55f, x, z);
    return h;
}

struct Pass {
    float x;          // documented centre; the terrain's own lies within kPassJitter of it
    float saddle;     // the saddle line's highest height before the ridge's profile and crags
    float floorHalf;  // the saddle line is level this far either side of the centre
};
struct Ridge {
    float z;  // the crest line's middle; it wanders kCrestWander either way
    Pass passes[2];
};
constexpr Ridge kRidges[] = {
    // The runway's pass is the widest and lowest: an aircraft climbing out flies through it.
    {1540.0f, {{0.0f, 45.0f, 140.0f}, {-950.0f, 100.0f, 110.0f}}},
    {2120.0f, {{-450.0f, 100.0f, 110.0f}, {650.0f, 100.0f, 110.0f}}},
};
// From the end of the airfield, so the corridor beyond the runway keeps to the low foothills.
constexpr glm::vec4 kRidgeBand{-1200.0f, 1000.0f, 1200.0f, 2400.0f};
constexpr float kCrestWander = 60.0f;
constexpr float kRidgeHalfWidth = 250.0f;  // crest to foot, along z
constexpr float kRidgeHalfWidthWander = 40.0f;
constexpr float kSpurReach = 1.3f;  // of the half width
constexpr float kPassJitter = 40.0f;
constexpr float kPassShoulder = 150.0f;  // beyond its floor the saddle line climbs to the crests

// The crest line's height along x: 240..360, dipping to each pass's saddle.
float crestLine(std::uint32_t seed, const Ridge& ridge, int strand, float x) {
    NoiseParams peaks{seed + 9, 3, 2.0f, 0.5f};
    float crest =
        240.0f + 120.0f * std::clamp(0.5f + 1.2f * fractalNoise(x / 300.0f, 7.3f * strand, peaks),
                                     0.0f, 1.0f);
    for (int p = 0; p < 2; ++p) {
        const Pass& pass = ridge.passes[p];
        const int which = 2 * (2 * strand + p);
        float centre = pass.x + kPassJitter * seededUnit(seed, which);
        float saddle = pass.saddle * (0.8f + 0.2f * seededUnit(seed, which + 1));
        float climb =
            smoothstep(pass.floorHalf, pass.floorHalf + kPassShoulder, std::abs(x - centre));
        crest = saddle + (crest - saddle) * climb;
    }
    return crest;
}

float peaksHeight(std::uint32_t seed, float x, float z) {
    // Foothills: in the band under 12 + 1.62 * 17 < 40, so the ridges' 360 keep it under 400;
    // hills away from it.
    float away = smoothstep(0.0f, 400.0f, distanceOutside(kRidgeBand, x, z));
    float h = rolling(seed, 12.0f + 20.0f * away, x, z) + hills(seed, 17.0f + 80.0f * away, x, z);
    NoiseParams crags{seed + 10, 3, 2.0f, 0.5f};
    NoiseParams spurs{seed + 11, 3, 2.0f, 0.5f};
    float craggy = 0.8f + 0.2f * ridgedNoise(x / 150.0f, z / 150.0f, crags);
    float spurry = 0.35f * ridgedNoise(x / 220.0f, z / 220.0f, spurs);
    for (int k = 0; k < 2; ++k) {
        const Ridge& ridge = kRidges[k];
        float crestZ = ridge.z + kCrestWander * wander(seed, x / 600.0f, k);
        float halfWidth = kRidgeHalfWidth + kRidgeHalfWidthWander * wander(seed, x / 500.0f, k + 2);
        // A sharp crest, level at the foot.
        auto profile = [&](float reach) {
            return std::pow(1.0f - std::min(std::abs(z - crestZ) / reach, 1.0f), 1.5f);
        };
        // Spurs run down the flanks, in the wider profile's margin over the ridge's own, so
        // they never stand higher than its crest.
        float body = profile(halfWidth);
        float flanks = profile(kSpurReach * halfWidth) - body;
        h += crestLine(seed, ridge, k, x) * (body * craggy + spurry * flanks) * ownRelief(x, z);
    }
    // Edgeness stays under 0.68 over the ridges' band, x -1200..1200, z 1200..2400.
    h += edgeMountains(seed, 0.68f, x, z);
    return h;
}

float styleHeight(TerrainStyle style, std::uint32_t seed, float x, float z) {
    switch (style) {
        case TerrainStyle::Valley:
            return valleyHeight(seed, x, z);
        case TerrainStyle::Gunship:
            return gunshipHeight(seed, x, z);
        case TerrainStyle::GroundAttack:
            return groundAttackHeight(seed, x, z);
        case TerrainStyle::Peaks:
            return peaksHeight(seed, x, z);
    }
    return 0.0f;
}

float height(const TerrainRecipe& recipe, float x, float z) {
    return styleHeight(recipe.style, recipe.seed, x, z) *
           smoothstep(0.0f, kBlend, distanceOutside(kFlatSamples, x, z));
}

// --- the mesh ------------------------------------------------------------------------------------

Rgb mix(Rgb a, Rgb b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

Rgb groundColour(std::uint32_t seed, float x, float z, float h, glm::vec3 normal) {
    NoiseParams patches{seed + 3, 3, 2.0f, 0.5f};
    float n = fractalNoise(x / 260.0f, z / 260.0f, patches);
    Rgb grass = mix(Rgb{0.27f, 0.42f, 0.19f}, Rgb{0.45f, 0.55f, 0.26f}, 0.5f + 0.9f * n);
    // Ripe fields here and there in the valley.
    float field = fractalNoise(x / 320.0f + 11.0f, z / 320.0f, patches);
    grass = mix(grass, Rgb{0.6f, 0.57f, 0.32f},
                0.8f * smoothstep(0.15f, 0.45f, field) * (1.0f - smoothstep(60.0f, 120.0f, h)));
    Rgb c = mix(grass, Rgb{0.4f, 0.56f, 0.26f},
                1.0f - smoothstep(40.0f, 120.0f, distanceOutside(kAirfield, x, z)));
    c = mix(c, Rgb{0.46f, 0.43f, 0.39f}, smoothstep(0.86f, 0.72f, normal.y));
    c = mix(c, Rgb{0.93f, 0.94f, 0.96f}, smoothstep(280.0f, 350.0f, h) * normal.y);
    return c;
}

}  // namespace

// --- the recipes and the builders ----------------------------------------------------------------

std::vector<TerrainRecipe> terrainRecipes() {
    std::vector<TerrainRecipe> recipes{{"terrain", TerrainStyle::Valley, kLevel1Seed}};
    const std::pair<char, TerrainStyle> families[] = {{'g', TerrainStyle::Gunship},
                                                      {'a', TerrainStyle::GroundAttack},
                                                      {'p', TerrainStyle::Peaks}};
    for (int f = 0; f < 3; ++f)
        for (int level = 1; level <= 10; ++level)
            recipes.push_back(
                {"terrain_" + std::string(1, families[f].first) + std::to_string(level),
                 families[f].second, hashLattice(level, f, kLevel1Seed)});
    return recipes;
}

HeightMap buildTerrainHeights(const TerrainRecipe& recipe) {
    HeightMap map;
    map.columns = map.rows = kSide;
    map.spacing = kSpacing;
    map.origin = kOrigin;
    map.heights.resize(std::size_t{kSide} * kSide);
    for (std::uint32_t r = 0; r < kSide; ++r)
        for (std::uint32_t c = 0; c < kSide; ++c)
            map.heights[std::size_t{r} * kSide + c] =
                height(recipe, kOrigin.x + kSpacing * static_cast<float>(c),
                       kOrigin.y + kSpacing * static_cast<float>(r));
    return map;
}

MeshData buildTerrainMesh(const TerrainRecipe& recipe, const HeightMap& map) {
    MeshData mesh;
    auto sample = [&](std::int64_t c, std::int64_t r) {
        c = std::clamp<std::int64_t>(c, 0, map.columns - 1);
        r = std::clamp<std::int64_t>(r, 0, map.rows - 1);
        return map.at(static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(r));
    };
    mesh.vertices.reserve(map.heights.size());
    for (std::uint32_t r = 0; r < map.rows; ++r) {
        for (std::uint32_t c = 0; c < map.columns; ++c) {
            float x = map.origin.x + map.spacing * static_cast<float>(c);
            float z = map.origin.y + map.spacing * static_cast<float>(r);
            float h = map.at(c, r);
            float dx = sample(c + 1, r) - sample(std::int64_t{c} - 1, r);
            float dz = sample(c, r + 1) - sample(c, std::int64_t{r} - 1);
            glm::vec3 normal = glm::normalize(glm::vec3(-dx, 2.0f * map.spacing, -dz));
            Rgb colour = groundColour(recipe.seed, x, z, h, normal);
            auto channel = [](float v) {
                return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            };
            mesh.vertices.push_back({{x, h, z},
                                     normal,
                                     {channel(colour.r), channel(colour.g), channel(colour.b), 255},
                                     glm::vec2(x, z) / kUvUnits});
        }
    }
    for (std::uint32_t r = 0; r + 1 < map.rows; ++r) {
        for (std::uint32_t c = 0; c + 1 < map.columns; ++c) {
            std::uint32_t i00 = r * map.columns + c, i10 = i00 + 1;
            std::uint32_t i01 = i00 + map.columns, i11 = i01 + 1;
            for (std::uint32_t i : {i00, i01, i10, i10, i01, i11}) mesh.indices.push_back(i);
        }
    }
    return mesh;
}

}  // namespace sw::assetgen
