// The level's ground: a height map of 129 x 129 samples, 32 units apart (4096 units square),
// with the runway's surroundings exactly flat at y = 0, a broad valley of low rolling fields
// around it, and ridged mountains towards the edges that close the world in. The render mesh
// uses the same samples and the same triangle split as the collider, so what the player sees
// is what the aircraft hits.
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "tools/assetgen/common/noise.h"
#include "tools/assetgen/meshes/mesh_builder.h"
#include "tools/assetgen/meshes/meshes.h"

namespace sw::assetgen {
namespace {

constexpr std::uint32_t kSide = 129;
constexpr float kSpacing = 32.0f;
constexpr glm::vec2 kOrigin{-2048.0f, -1024.0f};
constexpr glm::vec2 kCentre{0.0f, 1024.0f};
// The surface is flat at y = 0 over this rectangle (x0, z0, x1, z1), blending into the hills
// over kBlend. Samples are zeroed one spacing beyond it, so the triangles over it are flat too.
constexpr glm::vec4 kAirfield{-150.0f, -300.0f, 150.0f, 1000.0f};
constexpr glm::vec4 kFlatSamples = kAirfield + glm::vec4(-kSpacing, -kSpacing, kSpacing, kSpacing);
constexpr float kBlend = 400.0f;
constexpr std::uint32_t kSeed = 20240607;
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

float height(float x, float z) {
    float edge = edgeness(x, z);
    float valley = 1.0f - smoothstep(0.3f, 0.62f, edge);
    NoiseParams rolling{kSeed, 4, 2.0f, 0.5f};
    NoiseParams hills{kSeed + 1, 3, 2.0f, 0.45f};
    // Few octaves: finer ridges than a few samples across would alias into spikes.
    NoiseParams ridges{kSeed + 2, 3, 2.0f, 0.5f};
    float h = (12.0f + 45.0f * (1.0f - valley)) * fractalNoise(x / 600.0f, z / 600.0f, rolling);
    float hill = std::max(0.0f, fractalNoise(x / 450.0f + 3.1f, z / 450.0f, hills) - 0.1f);
    h += (30.0f + 170.0f * (1.0f - valley)) * hill * hill * 2.0f;
    h += 520.0f * smoothstep(0.55f, 0.97f, edge) * ridgedNoise(x / 800.0f, z / 800.0f, ridges);
    return h * smoothstep(0.0f, kBlend, distanceOutside(kFlatSamples, x, z));
}

Rgb mix(Rgb a, Rgb b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

Rgb groundColour(float x, float z, float h, glm::vec3 normal) {
    NoiseParams patches{kSeed + 3, 3, 2.0f, 0.5f};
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

HeightMap buildTerrainHeights() {
    HeightMap map;
    map.columns = map.rows = kSide;
    map.spacing = kSpacing;
    map.origin = kOrigin;
    map.heights.resize(std::size_t{kSide} * kSide);
    for (std::uint32_t r = 0; r < kSide; ++r)
        for (std::uint32_t c = 0; c < kSide; ++c)
            map.heights[std::size_t{r} * kSide + c] =
                height(kOrigin.x + kSpacing * static_cast<float>(c),
                       kOrigin.y + kSpacing * static_cast<float>(r));
    return map;
}

MeshData buildTerrainMesh(const HeightMap& map) {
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
            Rgb colour = groundColour(x, z, h, normal);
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
