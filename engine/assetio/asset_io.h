#pragma once
// The file formats of the game's generated content: meshes (.swmesh), terrain height maps
// (.swheight) and PCM sounds (.wav). The generators in tools/assetgen write them at build
// time; the renderer, the physics world and the tests read them back. README.md beside this
// header lays out the bytes.
//
// Files are data: every decoder checks sizes, counts and values before trusting them, never
// reads past the buffer, and on bad input returns nothing and puts one line naming the
// problem into `error`. Callers log that line with the file name and carry on.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sw {

// --- meshes -------------------------------------------------------------------------------

// One vertex as the renderer uploads it: interleaved, 36 bytes, no padding.
struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    std::array<std::uint8_t, 4> colour{255, 255, 255, 255};  // RGBA8, straight alpha
    glm::vec2 uv{0.0f};
};
static_assert(sizeof(MeshVertex) == 36, "MeshVertex must match the file layout");

// Triangles as index triples; each triangle's cross(b - a, c - a) points out of the solid,
// along its normal.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    // Filled by decodeMesh from the file; encodeMesh derives them from the vertices.
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
};

inline constexpr std::uint16_t kMeshVersion = 1;
inline constexpr std::uint32_t kMaxMeshVertices = 1u << 20;
inline constexpr std::uint32_t kMaxMeshIndices = 3u << 20;

std::vector<std::byte> encodeMesh(const MeshData& mesh);
std::optional<MeshData> decodeMesh(std::span<const std::byte> bytes, std::string& error);
std::optional<MeshData> loadMesh(const std::filesystem::path& file, std::string& error);

// --- terrain height maps ------------------------------------------------------------------

// A regular grid of heights over the x/z plane, the form a height-field collider takes.
// Sample (column, row) lies at world (origin.x + column * spacing, origin.y + row * spacing)
// in x/z; each cell is split into two triangles along the diagonal from (column + 1, row)
// to (column, row + 1), which is also how the terrain mesh is built.
struct HeightMap {
    std::uint32_t columns = 0;  // samples along x
    std::uint32_t rows = 0;     // samples along z
    float spacing = 1.0f;
    glm::vec2 origin{0.0f};      // world (x, z) of sample (0, 0)
    std::vector<float> heights;  // row-major: heights[row * columns + column]
    // Filled by decodeHeightMap; encodeHeightMap derives them from the heights.
    float minHeight = 0.0f;
    float maxHeight = 0.0f;

    float at(std::uint32_t column, std::uint32_t row) const;
    // Height of the triangulated surface at world (x, z), clamped to the grid's edges.
    float heightAt(float x, float z) const;
};

inline constexpr std::uint16_t kHeightMapVersion = 1;
inline constexpr std::uint32_t kMaxHeightMapSide = 4097;

std::vector<std::byte> encodeHeightMap(const HeightMap& map);
std::optional<HeightMap> decodeHeightMap(std::span<const std::byte> bytes, std::string& error);
std::optional<HeightMap> loadHeightMap(const std::filesystem::path& file, std::string& error);

// --- sounds -------------------------------------------------------------------------------

// 16-bit PCM, channels interleaved.
struct PcmSound {
    std::uint32_t sampleRate = 44100;
    std::uint16_t channels = 1;
    std::vector<std::int16_t> samples;
};

inline constexpr std::uint32_t kMaxSoundSamples = 44100u * 2u * 600u;

std::vector<std::byte> encodeWav(const PcmSound& sound);
// RIFF/WAVE with a PCM 16-bit "fmt " chunk; other chunks are skipped.
std::optional<PcmSound> decodeWav(std::span<const std::byte> bytes, std::string& error);
std::optional<PcmSound> loadWav(const std::filesystem::path& file, std::string& error);

// --- files --------------------------------------------------------------------------------

// The whole file, refused if larger than maxBytes.
std::optional<std::vector<std::byte>> readFileBytes(const std::filesystem::path& file,
                                                    std::uintmax_t maxBytes, std::string& error);
bool writeFileBytes(const std::filesystem::path& file, std::span<const std::byte> bytes,
                    std::string& error);

}  // namespace sw
