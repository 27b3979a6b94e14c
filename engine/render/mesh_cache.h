#pragma once
// Meshes by asset name, uploaded the first time they are drawn: the generated content
// (content-generated/meshes/<name>.swmesh, read through sw_assetio) or, for a name no
// folder has, a stand-in shape made here — "quad" and "plane" (flat squares), "sphere",
// and a box for anything else — so a scene still shows where its objects are. A missing
// file is logged once.

#include <filesystem>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assetio/asset_io.h"
#include "engine/core/assets.h"
#include "engine/render/internal/gl_objects.h"
#include "engine/render/internal/mesh_chunks.h"

namespace sw {

class Log;

struct GpuMesh {
    gl::VertexArray vao;
    gl::Buffer vertices;
    gl::Buffer indices;
    std::uint32_t vertexCount = 0;
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
    std::vector<MeshChunk> chunks;
    bool standIn = false;
};

// The stand-in shapes, also handy for code-built test scenes.
MeshData makeBoxMesh(glm::vec3 size, std::array<std::uint8_t, 4> colour = {255, 255, 255, 255});
MeshData makePlaneMesh(float side);  // in x/z, facing +y
MeshData makeQuadMesh(float side);   // in x/y, facing -z (towards a camera looking along +z)
MeshData makeSphereMesh(float radius, int rings, int segments);

// A mesh cut into its chunks (the index buffer rewritten as their runs): everything but the
// upload, so it can be made on another thread.
struct ChunkedMesh {
    MeshData data;
    std::vector<MeshChunk> chunks;
};

class MeshCache {
  public:
    MeshCache(std::vector<std::filesystem::path> folders, Log& log);

    // The mesh of that name from the first of `folders` that has a usable file, read and
    // cut; on any thread. None when no folder has it (`error` empty) or every file that
    // there was is unusable (`error` names the first and says why).
    static std::optional<ChunkedMesh> read(const std::vector<std::filesystem::path>& folders,
                                           const std::string& name, std::string& error);
    // Takes in a mesh read ahead (read() over folders()) as if it had been drawn.
    void adopt(const std::string& name, ChunkedMesh mesh);
    const std::vector<std::filesystem::path>& folders() const { return folders_; }

    const GpuMesh& mesh(const MeshRef& ref);
    // Adds or replaces a mesh under a name (code-built scenes, run-time shapes).
    void put(const std::string& name, const MeshData& data, bool standIn = false);

  private:
    static ChunkedMesh chunked(MeshData data);
    static GpuMesh upload(ChunkedMesh mesh);
    MeshData standInFor(const std::string& name) const;

    std::vector<std::filesystem::path> folders_;
    Log& log_;
    std::unordered_map<std::string, GpuMesh> meshes_;
};

}  // namespace sw
