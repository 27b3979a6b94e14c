// The mesh reader takes files as untrusted data: a valid file comes back exactly, and every
// kind of damage is refused with a message instead of a crash or a huge allocation.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <limits>

#include "engine/assetio/asset_io.h"

namespace sw {
namespace {

// A closed tetrahedron, faces outward.
MeshData tetrahedron() {
    // The faces share no vertices because each corner carries its own face's normal. That gives 12
    // vertices and 12 indices, the counts that the offsets and damage cases below are built on.
    MeshData mesh;
    const glm::vec3 p[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // The order of corners makes the cross product point outward. Face {0, 2, 1} lies in the plane
    // z = 0 and gives (0, 0, -1), away from the corner at z = 1.
    const std::uint32_t faces[4][3] = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
    for (auto& f : faces) {
        glm::vec3 n = glm::normalize(glm::cross(p[f[1]] - p[f[0]], p[f[2]] - p[f[0]]));
        for (std::uint32_t i : f) {
            // The index is taken before the vertex is added, so it is the slot that vertex is
            // about to fill.
            mesh.indices.push_back(static_cast<std::uint32_t>(mesh.vertices.size()));
            mesh.vertices.push_back({p[i], n, {200, 100, 50, 255}, {p[i].x, p[i].z}});
        }
    }
    return mesh;
}

// Writes the lowest byte first, so 11 becomes 0B 00 00 00. The four bytes must already exist, as
// the indexing does not grow the vector.
void putU32(std::vector<std::byte>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = std::byte(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Copies the bit pattern unchanged, which lets the damage cases plant NaN and infinity.
void putF32(std::vector<std::byte>& b, std::size_t at, float v) {
    putU32(b, at, std::bit_cast<std::uint32_t>(v));
}

// Byte offsets of the layout.
constexpr std::size_t kVertexCount = 8, kIndexCount = 12, kBoundsMin = 16, kBoundsMax = 28;
// The header ends after the three floats of the upper bounds, at 28 + 12 = 40. Within a vertex the
// position is at 0, the normal at 12 and the uv at 28.
constexpr std::size_t kFirstVertex = 40, kVertexBytes = 36;
// For the tetrahedron this is 40 + 12 * 36 = 472, and its 12 indices of four bytes bring the file
// to 520 bytes.
constexpr std::size_t kFirstIndex = kFirstVertex + 12 * kVertexBytes;

TEST(MeshFile, RoundTripsVerticesIndicesAndBounds) {
    MeshData mesh = tetrahedron();
    std::string error;
    auto decoded = decodeMesh(encodeMesh(mesh), error);
    ASSERT_TRUE(decoded) << error;
    ASSERT_EQ(decoded->vertices.size(), mesh.vertices.size());
    // Compares raw bytes, so the floats must come back bit for bit and not merely close.
    EXPECT_EQ(std::memcmp(decoded->vertices.data(), mesh.vertices.data(),
                          mesh.vertices.size() * sizeof(MeshVertex)),
              0);
    EXPECT_EQ(decoded->indices, mesh.indices);
    // tetrahedron() leaves the bounds unset, so these values have to be worked out from the
    // vertices on the way through the file.
    EXPECT_EQ(decoded->boundsMin, glm::vec3(0.0f));
    EXPECT_EQ(decoded->boundsMax, glm::vec3(1.0f));
}

TEST(MeshFile, RefusesDamagedFiles) {
    const std::vector<std::byte> good = encodeMesh(tetrahedron());
    struct Case {
        const char* what;
        std::function<void(std::vector<std::byte>&)> damage;
        const char* message;
    };
    // Each case breaks one rule and leaves the earlier ones intact, so the expected message shows
    // which check caught it. An index count of 9 is still whole triangles but disagrees with the
    // file size; 0xFFFFFFF0 is divisible by 3, so only the cap can refuse it. Index 12 is the
    // first one past the vertices 0 to 11.
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }, "shorter than"},
        {"header cut short", [](auto& b) { b.resize(30); }, "shorter than"},
        {"last index cut short", [](auto& b) { b.pop_back(); }, "need"},
        {"trailing byte", [](auto& b) { b.push_back(std::byte{0}); }, "need"},
        {"wrong magic", [](auto& b) { b[0] = std::byte{'X'}; }, "magic"},
        {"newer version", [](auto& b) { b[6] = std::byte{2}; }, "version"},
        {"no vertices", [](auto& b) { putU32(b, kVertexCount, 0); }, "vertex count"},
        {"vertex count that would overflow a size",
         [](auto& b) { putU32(b, kVertexCount, 0xFFFFFFFFu); }, "vertex count"},
        {"index count not whole triangles", [](auto& b) { putU32(b, kIndexCount, 11); },
         "multiple of 3"},
        {"index count past the cap", [](auto& b) { putU32(b, kIndexCount, 0xFFFFFFF0u); },
         "multiple of 3"},
        {"counts that disagree with the size", [](auto& b) { putU32(b, kIndexCount, 9); }, "need"},
        {"index past the vertices", [](auto& b) { putU32(b, kFirstIndex + 4 * 5, 12); },
         "past the 12 vertices"},
        {"NaN position",
         [](auto& b) { putF32(b, kFirstVertex, std::numeric_limits<float>::quiet_NaN()); },
         "not finite"},
        {"infinite uv",
         [](auto& b) { putF32(b, kFirstVertex + 28, std::numeric_limits<float>::infinity()); },
         "not finite"},
        {"zero normal",
         [](auto& b) {
             // Clears all three floats of the first vertex's normal, at offsets 12, 16 and 20,
             // leaving a vector with no direction.
             for (std::size_t k = 0; k < 3; ++k) putF32(b, kFirstVertex + 12 + 4 * k, 0.0f);
         },
         "normal"},
        {"bounds inside out", [](auto& b) { putF32(b, kBoundsMin, 5.0f); }, "bounds"},
        {"vertex outside the bounds", [](auto& b) { putF32(b, kBoundsMax + 4, 0.5f); },
         "outside the bounds"},
    };
    for (const Case& c : cases) {
        std::vector<std::byte> bytes = good;
        c.damage(bytes);
        std::string error;
        EXPECT_FALSE(decodeMesh(bytes, error)) << c.what;
        // Being refused is not enough: a file turned down for some other reason would fail here.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

TEST(MeshFile, EveryTruncationAndByteChangeIsSafe) {
    const std::vector<std::byte> good = encodeMesh(tetrahedron());
    for (std::size_t n = 0; n < good.size(); ++n) {
        std::string error;
        EXPECT_FALSE(decodeMesh(std::span(good).first(n), error)) << n << " bytes";
    }
    // Any single changed byte gives either a mesh that passes every check or an error.
    for (std::size_t at = 0; at < good.size(); ++at) {
        // Four values at each of 520 positions make 2080 files. Some values equal the byte already
        // there and others land in harmless fields such as colour, so a mesh coming back is a
        // valid result.
        for (std::uint8_t value : {0x00, 0x7F, 0x80, 0xFF}) {
            std::vector<std::byte> bytes = good;
            bytes[at] = std::byte{value};
            std::string error;
            auto mesh = decodeMesh(bytes, error);
            if (!mesh) {
                EXPECT_FALSE(error.empty());
                continue;
            }
            // A mesh that is accepted must still have every index within its vertices, since code
            // that uses it would otherwise read past the array.
            for (std::uint32_t i : mesh->indices) EXPECT_LT(i, mesh->vertices.size());
        }
    }
}

TEST(MeshFile, LoadReportsMissingAndOversizedFiles) {
    std::string error;
    EXPECT_FALSE(loadMesh("/nonexistent/plane.swmesh", error));
    EXPECT_NE(error.find("/nonexistent/plane.swmesh"), std::string::npos) << error;

    // Sparse, so the test writes nothing: only the size is over the limit.
    auto file = std::filesystem::path(testing::TempDir()) / "big.swmesh";
    // Starts from a valid mesh, so that the size is what gets the enlarged file refused.
    ASSERT_TRUE(writeFileBytes(file, encodeMesh(tetrahedron()), error)) << error;
    std::filesystem::resize_file(file, std::uintmax_t{64} << 20);
    // The error string still holds the earlier message, which does not contain the word looked for
    // next, so a match has to come from this call.
    EXPECT_FALSE(loadMesh(file, error));
    EXPECT_NE(error.find("limit"), std::string::npos) << error;
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace sw
