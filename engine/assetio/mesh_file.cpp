// The .swmesh format: a 40-byte header, then the vertices, then the 32-bit indices.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "engine/assetio/asset_io.h"
#include "engine/assetio/internal/byte_codec.h"

namespace sw {
namespace {

constexpr std::string_view kMagic = "SWMESH";
// The 40 bytes are magic 6, version 2, two counts of 4 each, and six bounds floats, 24.
constexpr std::size_t kHeaderBytes = 40;
// Position and normal take 24 bytes, colour 4 and uv 8. Both sizes must change together with
// encodeMesh and decodeMesh.
constexpr std::size_t kVertexBytes = 36;

bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Separate statements fix the order of the reads; as arguments of an ordinary call they could be
// evaluated in any order and swap the axes.
glm::vec3 readVec3(assetio::ByteReader& in) {
    glm::vec3 v;
    v.x = in.f32();
    v.y = in.f32();
    v.z = in.f32();
    return v;
}

// The encoder takes the bounds from the very same floats, so no slack is needed.
bool inside(glm::vec3 p, glm::vec3 lo, glm::vec3 hi) {
    return glm::all(glm::greaterThanEqual(p, lo)) && glm::all(glm::lessThanEqual(p, hi));
}

}  // namespace

// Writes the fields in the exact order decodeMesh reads them. A mesh with no vertices gets zero
// bounds, and decodeMesh turns such a file down because of its zero vertex count.
std::vector<std::byte> encodeMesh(const MeshData& mesh) {
    glm::vec3 lo(0.0f), hi(0.0f);
    if (!mesh.vertices.empty()) {
        // The bounds start from the first vertex, not from zero; otherwise a mesh spanning x 5 to
        // 6 would be given bounds of 0 to 6.
        lo = hi = mesh.vertices.front().position;
        for (const MeshVertex& v : mesh.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
    }
    assetio::ByteWriter out;
    out.reserve(kHeaderBytes + mesh.vertices.size() * kVertexBytes + mesh.indices.size() * 4);
    out.text(kMagic);
    out.u16(kMeshVersion);
    out.u32(static_cast<std::uint32_t>(mesh.vertices.size()));
    out.u32(static_cast<std::uint32_t>(mesh.indices.size()));
    for (float f : {lo.x, lo.y, lo.z, hi.x, hi.y, hi.z}) out.f32(f);
    for (const MeshVertex& v : mesh.vertices) {
        for (float f :
             {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z})
            out.f32(f);
        for (std::uint8_t c : v.colour) out.u8(c);
        out.f32(v.uv.x);
        out.f32(v.uv.y);
    }
    for (std::uint32_t i : mesh.indices) out.u32(i);
    return out.take();
}

// Checks run from cheap to costly: header, counts, total size, then the contents. On failure the
// result is empty and error says why; on success error is left untouched.
std::optional<MeshData> decodeMesh(std::span<const std::byte> bytes, std::string& error) {
    assetio::ByteReader in(bytes);
    // With at least 40 bytes present, every header read below fits, so the reader's ok() need not
    // be asked.
    if (bytes.size() < kHeaderBytes) {
        error = fmt::format("mesh: {} bytes is shorter than the {}-byte header", bytes.size(),
                            kHeaderBytes);
        return std::nullopt;
    }
    if (!in.text(kMagic)) {
        error = "mesh: not a mesh file (magic is not SWMESH)";
        return std::nullopt;
    }
    std::uint16_t version = in.u16();
    if (version != kMeshVersion) {
        error = fmt::format("mesh: version {} is not the supported {}", version, kMeshVersion);
        return std::nullopt;
    }
    std::uint32_t vertexCount = in.u32();
    std::uint32_t indexCount = in.u32();
    if (vertexCount == 0 || vertexCount > kMaxMeshVertices) {
        error = fmt::format("mesh: vertex count {} outside 1..{}", vertexCount, kMaxMeshVertices);
        return std::nullopt;
    }
    if (indexCount == 0 || indexCount > kMaxMeshIndices || indexCount % 3 != 0) {
        error = fmt::format("mesh: index count {} is not a multiple of 3 in 3..{}", indexCount,
                            kMaxMeshIndices);
        return std::nullopt;
    }
    // Counts are capped above, so this cannot overflow 64 bits.
    std::uint64_t expected =
        kHeaderBytes + std::uint64_t{vertexCount} * kVertexBytes + std::uint64_t{indexCount} * 4;
    // An exact match is required, so trailing bytes are refused too. For 3 vertices and 3 indices
    // it is 40 + 108 + 12 = 160 bytes. This comes before the resizes, so a small file with huge
    // counts cannot cause a large allocation, and it ensures that the vertex and index reads fit.
    if (bytes.size() != expected) {
        error = fmt::format("mesh: {} bytes, but {} vertices and {} indices need {}", bytes.size(),
                            vertexCount, indexCount, expected);
        return std::nullopt;
    }
    MeshData mesh;
    mesh.boundsMin = readVec3(in);
    mesh.boundsMax = readVec3(in);
    // Infinite bounds could pass the ordering test alone, for example minus to plus infinity, and
    // would then make the test of positions against them meaningless.
    if (!finite(mesh.boundsMin) || !finite(mesh.boundsMax) ||
        !glm::all(glm::lessThanEqual(mesh.boundsMin, mesh.boundsMax))) {
        error = "mesh: bounds are not finite or min exceeds max";
        return std::nullopt;
    }
    mesh.vertices.resize(vertexCount);
    for (std::uint32_t i = 0; i < vertexCount; ++i) {
        MeshVertex& v = mesh.vertices[i];
        v.position = readVec3(in);
        v.normal = readVec3(in);
        for (std::uint8_t& c : v.colour) c = in.u8();
        v.uv.x = in.f32();
        v.uv.y = in.f32();
        // This has to come before the length test: a NaN normal gives a NaN length, and comparing
        // that with 0.01 is false, so it would pass as a unit normal.
        if (!finite(v.position) || !finite(v.normal) || !std::isfinite(v.uv.x) ||
            !std::isfinite(v.uv.y)) {
            error = fmt::format("mesh: vertex {} has a value that is not finite", i);
            return std::nullopt;
        }
        if (!inside(v.position, mesh.boundsMin, mesh.boundsMax)) {
            error = fmt::format("mesh: vertex {} lies outside the bounds", i);
            return std::nullopt;
        }
        float length = glm::length(v.normal);
        // Lengths within about 0.01 of 1 are accepted, which leaves room for rounding; 0.995
        // passes and 0.98 does not. The normal is kept as read, not normalized again.
        if (std::abs(length - 1.0f) > 0.01f) {
            error = fmt::format("mesh: vertex {} normal has length {:.3f}, not 1", i, length);
            return std::nullopt;
        }
    }
    mesh.indices.resize(indexCount);
    for (std::uint32_t i = 0; i < indexCount; ++i) {
        mesh.indices[i] = in.u32();
        // Indices count from zero, so with 3 vertices the largest valid index is 2.
        if (mesh.indices[i] >= vertexCount) {
            error = fmt::format("mesh: index {} is {}, past the {} vertices", i, mesh.indices[i],
                                vertexCount);
            return std::nullopt;
        }
    }
    return mesh;
}

std::optional<MeshData> loadMesh(const std::filesystem::path& file, std::string& error) {
    // The size of the largest mesh decodeMesh accepts, passed on as the read limit. The 64-bit
    // factors keep the products from wrapping.
    constexpr std::uintmax_t kMaxBytes =
        kHeaderBytes + std::uintmax_t{kMaxMeshVertices} * kVertexBytes + kMaxMeshIndices * 4ull;
    auto bytes = readFileBytes(file, kMaxBytes, error);
    if (!bytes) return std::nullopt;
    auto mesh = decodeMesh(*bytes, error);
    // Only decoding errors get the path put in front here; a message from readFileBytes is passed
    // on as it is.
    if (!mesh) error = fmt::format("{}: {}", file.string(), error);
    return mesh;
}

}  // namespace sw
