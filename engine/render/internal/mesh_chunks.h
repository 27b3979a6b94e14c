#pragma once
// Cutting big meshes (the terrain) into ground cells that are culled, sorted and given a
// level of detail each: on a software rasteriser the far terrain's tiny triangles cost
// more than all the near ones. A mesh of at least kChunkTriangles triangles is cut into up
// to kChunkCells × kChunkCells cells over x and z; each cell keeps its triangles at full
// detail and two coarser versions made by clustering vertices on a grid two and four times
// the mesh's own spacing (each cluster keeps the vertex nearest its corner, the same for
// every cell, so cells of one level meet without gaps). Smaller meshes are one chunk with
// the same triangles at every level. A cell's full detail is also kept as its four quarters,
// one after another in the index buffer, so a ground texture that reaches only the near part
// of a cell is sampled there alone.

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/assetio/asset_io.h"

namespace sw {

inline constexpr std::size_t kChunkTriangles = 4096;
inline constexpr int kChunkCells = 8;
inline constexpr int kMeshLods = 3;

// A run of the index buffer: the triangles of one chunk at one level.
struct MeshRun {
    std::uint32_t firstIndex = 0, indexCount = 0;
    std::uint32_t vertexCount = 0;  // distinct vertices its triangles use
};

// A run with the box around its triangles.
struct MeshPart {
    MeshRun run;
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
};

struct MeshChunk {
    std::array<MeshRun, kMeshLods> lods{};  // lods[0]: full detail
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
    // lods[0] in pieces over x/z, in its order; empty for a mesh that is one chunk.
    std::vector<MeshPart> quarters;

    // The level for a chunk whose nearest point is `distance` away: full detail within
    // 1.5 chunk sizes, the coarsest beyond 3.
    const MeshRun& runAt(float distance) const;
};

// Rewrites data.indices as the chunks' runs and returns the chunks.
std::vector<MeshChunk> chunkMesh(MeshData& data);

}  // namespace sw
