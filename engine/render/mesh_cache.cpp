/*
 * Turns a mesh name into GL buffers ready to draw. mesh() looks in its map first, then in the
 * folders, and at last builds a shape in code; whatever it ends with is stored under the name, so
 * the next draw costs one lookup. Meshes pass through chunked() and then upload(): the first cuts
 * the index buffer into runs on the CPU, the second copies the result to the GPU and needs the GL
 * context current. That split lets read() run on another thread and adopt() finish the work on the
 * GL one.
 */
#include "engine/render/mesh_cache.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <numbers>

#include "engine/core/log.h"

namespace sw {

namespace {

// Here u and v are half-edges from the centre, so a face spans 2u by 2v. They must be non-zero and
// not parallel, or the normal cannot be normalised. Each face gets four vertices of its own, which
// keeps box edges sharp: shared corners would need one normal for three sides.
void addFace(MeshData& m, glm::vec3 centre, glm::vec3 u, glm::vec3 v,
             std::array<std::uint8_t, 4> colour) {
    const glm::vec3 n = glm::normalize(glm::cross(u, v));
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    const glm::vec3 corners[4] = {centre - u - v, centre + u - v, centre + u + v, centre - u + v};
    // Texture v is 0 on the +v side, because images are stored top row first.
    const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) m.vertices.push_back(MeshVertex{corners[i], n, colour, uvs[i]});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

// Starts from the first vertex, not from zero, so a mesh lying away from the origin does not get
// bounds stretched to reach it. An empty mesh keeps the bounds it had.
void computeBounds(MeshData& m) {
    if (m.vertices.empty()) return;
    m.boundsMin = m.boundsMax = m.vertices.front().position;
    for (const MeshVertex& v : m.vertices) {
        m.boundsMin = glm::min(m.boundsMin, v.position);
        m.boundsMax = glm::max(m.boundsMax, v.position);
    }
}

}  // namespace

// Faces are counter-clockwise seen from outside (u × v points out).
MeshData makeBoxMesh(glm::vec3 size, std::array<std::uint8_t, 4> colour) {
    MeshData m;
    const glm::vec3 h = size * 0.5f;
    // For a box of side 2 this is u = (0, 0, -1), v = (0, 1, 0), whose cross product is (1, 0, 0):
    // outward. Swapping a sign on one axis alone would turn the face inside out and back-face
    // culling would hide it.
    addFace(m, {h.x, 0, 0}, {0, 0, -h.z}, {0, h.y, 0}, colour);
    addFace(m, {-h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0}, colour);
    addFace(m, {0, h.y, 0}, {h.x, 0, 0}, {0, 0, -h.z}, colour);
    addFace(m, {0, -h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, colour);
    addFace(m, {0, 0, h.z}, {h.x, 0, 0}, {0, h.y, 0}, colour);
    addFace(m, {0, 0, -h.z}, {-h.x, 0, 0}, {0, h.y, 0}, colour);
    computeBounds(m);
    return m;
}

MeshData makePlaneMesh(float side) {
    MeshData m;
    const float h = side * 0.5f;
    addFace(m, {0, 0, 0}, {h, 0, 0}, {0, 0, -h}, {255, 255, 255, 255});
    computeBounds(m);
    return m;
}

MeshData makeQuadMesh(float side) {
    MeshData m;
    const float h = side * 0.5f;
    // The half-edge runs along -x so that u × v gives -z; +x would face the quad the other way.
    addFace(m, {0, 0, 0}, {-h, 0, 0}, {0, h, 0}, {255, 255, 255, 255});
    computeBounds(m);
    return m;
}

MeshData makeSphereMesh(float radius, int rings, int segments) {
    MeshData m;
    // Fewer rings or segments would enclose no volume, and zero would divide by zero below.
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    for (int r = 0; r <= rings; ++r) {
        const float phi =
            std::numbers::pi_v<float> * static_cast<float>(r) / static_cast<float>(rings);
        // The last column repeats the first one's positions with texture u = 1 instead of 0;
        // without it the final segment would squeeze the whole texture backwards into one strip.
        for (int s = 0; s <= segments; ++s) {
            const float theta = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) /
                                static_cast<float>(segments);
            const glm::vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi),
                              std::sin(phi) * std::sin(theta)};
            m.vertices.push_back(MeshVertex{n * radius,
                                            n,
                                            {255, 255, 255, 255},
                                            {static_cast<float>(s) / static_cast<float>(segments),
                                             static_cast<float>(r) / static_cast<float>(rings)}});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // Each row holds segments + 1 vertices: with 18 segments, r = 1 and s = 2 give a = 21
            // and, one ring lower, b = 40. At the poles one of the two triangles has no area,
            // which draws nothing.
            const std::uint32_t a = r * row + s, b = a + row;
            for (std::uint32_t i : {a, a + 1, b, a + 1, b + 1, b}) m.indices.push_back(i);
        }
    computeBounds(m);
    return m;
}

MeshCache::MeshCache(std::vector<std::filesystem::path> folders, Log& log)
    : folders_(std::move(folders)), log_(log) {}

ChunkedMesh MeshCache::chunked(MeshData data) {
    ChunkedMesh m{std::move(data), {}};
    // Runs on the copy already moved into m, since chunking rewrites the index buffer; the chunks
    // only make sense with these rewritten indices.
    m.chunks = chunkMesh(m.data);
    return m;
}

GpuMesh MeshCache::upload(ChunkedMesh mesh) {
    const MeshData& data = mesh.data;
    GpuMesh g;
    g.chunks = std::move(mesh.chunks);
    g.vao = gl::makeVertexArray();
    g.vertices = gl::makeBuffer();
    g.indices = gl::makeBuffer();
    // The vertex array must be bound before the rest: it records the index buffer binding and, for
    // each attribute, the vertex buffer bound at that moment.
    glBindVertexArray(g.vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, g.vertices.get());
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    // Locations 0 to 3 match the layout in kMeshVertex.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    // Normalised, so a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, colour)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // Unbound first, so that a later index buffer binding cannot replace the one recorded here.
    glBindVertexArray(0);
    g.vertexCount = static_cast<std::uint32_t>(data.vertices.size());
    g.boundsMin = data.boundsMin;
    g.boundsMax = data.boundsMax;
    return g;
}

MeshData MeshCache::standInFor(const std::string& name) const {
    if (name == "quad") return makeQuadMesh(1.0f);
    if (name == "plane") return makePlaneMesh(10.0f);
    if (name == "sphere") return makeSphereMesh(0.5f, 12, 18);
    // "cube" has no case of its own and gets this box too.
    return makeBoxMesh(glm::vec3(1.0f), {200, 200, 205, 255});
}

std::optional<ChunkedMesh> MeshCache::read(const std::vector<std::filesystem::path>& folders,
                                           const std::string& name, std::string& error) {
    error.clear();
    for (const auto& folder : folders) {
        std::filesystem::path file = folder / name;
        // Appended, not substituted, so a name with a dot in it survives: "rock.v2" becomes
        // "rock.v2.swmesh".
        if (file.extension() != ".swmesh") file += ".swmesh";
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) continue;
        std::string why;
        // An unusable file does not end the search, so a later folder can still supply the mesh.
        // In that case `error` stays filled although the call succeeded: test the result, not the
        // text.
        if (std::optional<MeshData> data = loadMesh(file, why)) return chunked(std::move(*data));
        if (error.empty()) error = fmt::format("{}: {}", file.string(), why);
    }
    return std::nullopt;
}

const GpuMesh& MeshCache::mesh(const MeshRef& ref) {
    if (auto it = meshes_.find(ref.name); it != meshes_.end()) return it->second;
    std::string error;
    // Files come before the built-in shapes, so a folder can replace "sphere" or "plane".
    if (std::optional<ChunkedMesh> found = read(folders_, ref.name, error))
        return meshes_.emplace(ref.name, upload(std::move(*found))).first->second;
    const bool builtIn =
        ref.name == "quad" || ref.name == "plane" || ref.name == "sphere" || ref.name == "cube";
    if (!builtIn)
        log_.write(error.empty()
                       ? fmt::format("Renderer: no mesh named '{}'; a box stands in", ref.name)
                       : fmt::format("Renderer: mesh '{}' unusable: {}; a box stands in", ref.name,
                                     error));
    GpuMesh g = upload(chunked(standInFor(ref.name)));
    g.standIn = !builtIn;
    return meshes_.emplace(ref.name, std::move(g)).first->second;
}

void MeshCache::adopt(const std::string& name, ChunkedMesh mesh) {
    meshes_.insert_or_assign(name, upload(std::move(mesh)));
}

void MeshCache::put(const std::string& name, const MeshData& data, bool standIn) {
    // Chunking works on a copy, so the caller's index order is untouched.
    GpuMesh g = upload(chunked(data));
    g.standIn = standIn;
    meshes_.insert_or_assign(name, std::move(g));
}

}  // namespace sw
