/*
 * Checks how chunkMesh cuts a mesh into cells with several levels of detail, using a wavy ground
 * grid whose triangle count and area are known. Each run is a range of the mesh's index list, so
 * the tests read the triangles back through the mesh after the cut and compare them with a copy of
 * the indices taken before it. Areas are measured flat on x/z, which makes gaps or overlaps show
 * up in the sum. The choice of level by distance is tested on a chunk filled in by hand.
 */
#include "engine/render/internal/mesh_chunks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace sw {
namespace {

// A ground grid of n × n samples, `spacing` apart, wound counter-clockwise from above.
MeshData grid(int n, float spacing) {
    // n samples make n - 1 squares a side, two triangles each: 65 samples give 64 × 64 × 2 = 8192
    // triangles, 9 give 128.
    MeshData m;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            m.vertices.push_back(MeshVertex{
                {c * spacing, std::sin(c * 0.3f) * 5.0f, r * spacing}, {0, 1, 0}, {}, {}});
    for (int r = 0; r + 1 < n; ++r)
        for (int c = 0; c + 1 < n; ++c) {
            // The corners of one square: b is the next column, d the next row, e the one across.
            // With n = 65, row 1 and column 1 give a = 66, b = 67, d = 131 and e = 132.
            const auto a = static_cast<std::uint32_t>(r * n + c), b = a + 1,
                       d = a + static_cast<std::uint32_t>(n), e = d + 1;
            for (std::uint32_t i : {a, d, b, b, d, e}) m.indices.push_back(i);
        }
    m.boundsMin = {0, -5, 0};
    m.boundsMax = {(n - 1) * spacing, 5, (n - 1) * spacing};
    return m;
}

// Ground area the triangles of a run cover (x/z), each counted once.
double areaOf(const MeshData& m, const MeshRun& run) {
    double area = 0;
    for (std::uint32_t i = run.firstIndex; i + 2 < run.firstIndex + run.indexCount; i += 3) {
        const glm::vec3 a = m.vertices[m.indices[i]].position,
                        b = m.vertices[m.indices[i + 1]].position,
                        c = m.vertices[m.indices[i + 2]].position;
        // Half the cross product of two edges, leaving height out, so the waves do not add area.
        // The absolute value makes winding irrelevant.
        area += std::abs((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z)) / 2.0;
    }
    return area;
}

TEST(MeshChunks, ABigGridIsCutIntoCellsWhoseLevelsCoverTheGroundWithoutGapsOrOverlaps) {
    MeshData m = grid(65, 32.0f);  // 8192 triangles over 2048 × 2048
    // Taken before the cut, because chunkMesh may rewrite the mesh's index list.
    const std::vector<std::uint32_t> original = m.indices;
    const std::vector<MeshChunk> chunks = chunkMesh(m);
    ASSERT_EQ(chunks.size(), static_cast<std::size_t>(kChunkCells * kChunkCells));

    // Full detail: every original triangle exactly once.
    std::vector<std::array<std::uint32_t, 3>> before, after;
    for (std::size_t i = 0; i < original.size(); i += 3)
        before.push_back({original[i], original[i + 1], original[i + 2]});
    for (const MeshChunk& c : chunks)
        for (std::uint32_t i = c.lods[0].firstIndex;
             i < c.lods[0].firstIndex + c.lods[0].indexCount; i += 3)
            after.push_back({m.indices[i], m.indices[i + 1], m.indices[i + 2]});
    // The cut may reorder triangles, so both lists are sorted. The corners within a triangle are
    // not, so their order, and with it the winding, must survive.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(before, after);

    const double ground = 2048.0 * 2048.0;
    std::array<std::size_t, kMeshLods> triangles{};
    for (int level = 0; level < kMeshLods; ++level) {
        double area = 0;
        for (const MeshChunk& c : chunks) {
            area += areaOf(m, c.lods[static_cast<std::size_t>(level)]);
            triangles[static_cast<std::size_t>(level)] +=
                c.lods[static_cast<std::size_t>(level)].indexCount / 3;
        }
        // The tolerance is about 419 square units, less than the 512 of one full-detail triangle
        // (32 × 32 / 2), so losing a single one fails.
        EXPECT_NEAR(area, ground, ground * 1e-4) << "level " << level;
    }
    EXPECT_EQ(triangles[0], 8192u);
    // A third instead of a quarter leaves room for extra triangles: at most 2730 here, and at most
    // 910 at the next level.
    EXPECT_LE(triangles[1], triangles[0] / 3) << "about a quarter";
    EXPECT_LE(triangles[2], triangles[1] / 3);
    // A cell may be one grid step wider than its share, since triangles on its border reach past
    // it.
    for (const MeshChunk& c : chunks)
        EXPECT_LE(c.boundsMax.x - c.boundsMin.x, 2048.0f / kChunkCells + 32.0f + 1e-3f);
}

TEST(MeshChunks, ACellsFullDetailIsItsFourQuartersOneAfterAnother) {
    MeshData m = grid(65, 32.0f);
    const std::vector<MeshChunk> chunks = chunkMesh(m);
    const float cell = 2048.0f / kChunkCells;
    for (const MeshChunk& c : chunks) {
        ASSERT_EQ(c.quarters.size(), 4u);
        // Walks the index list from quarter to quarter. Any gap or overlap between runs breaks the
        // match, and the walk must end where the cell's full-detail run ends.
        std::uint32_t next = c.lods[0].firstIndex;
        double area = 0;
        for (const MeshPart& q : c.quarters) {
            EXPECT_EQ(q.run.firstIndex, next) << "the quarters follow one another";
            next += q.run.indexCount;
            area += areaOf(m, q.run);
            // Half a cell across, and a grid step where a triangle's centre is just inside.
            EXPECT_LE(q.boundsMax.x - q.boundsMin.x, cell / 2 + 32.0f + 1e-3f);
            EXPECT_LE(q.boundsMax.z - q.boundsMin.z, cell / 2 + 32.0f + 1e-3f);
            EXPECT_GE(q.boundsMin.x, c.boundsMin.x);
            EXPECT_LE(q.boundsMax.z, c.boundsMax.z);
            EXPECT_GT(q.run.vertexCount, 0u);
            EXPECT_LE(q.run.vertexCount, c.lods[0].vertexCount);
        }
        EXPECT_EQ(next, c.lods[0].firstIndex + c.lods[0].indexCount) << "and make the whole";
        EXPECT_NEAR(area, cell * cell, 1e-3);
    }
    // A small mesh is one piece: nothing to cut.
    MeshData small = grid(9, 1.0f);
    EXPECT_TRUE(chunkMesh(small)[0].quarters.empty());
}

TEST(MeshChunks, TheLevelFollowsTheDistanceInChunkSizes) {
    MeshChunk c;
    c.boundsMax = {100, 10, 100};
    // Each level's first index is its own number, so the run that runAt returns tells which level
    // was chosen.
    for (int i = 0; i < kMeshLods; ++i)
        c.lods[static_cast<std::size_t>(i)].firstIndex = static_cast<std::uint32_t>(i);
    EXPECT_EQ(c.runAt(0).firstIndex, 0u);
    // The chunk is 100 across, so the first change lies around 1.5 sizes (between 149 and 151) and
    // the second comes no later than 301.
    EXPECT_EQ(c.runAt(149).firstIndex, 0u);
    EXPECT_EQ(c.runAt(151).firstIndex, 1u);
    EXPECT_EQ(c.runAt(301).firstIndex, 2u);
}

TEST(MeshChunks, ASmallMeshIsOneChunkAtFullDetailAtEveryDistance) {
    MeshData m = grid(9, 1.0f);  // 128 triangles
    const std::vector<std::uint32_t> original = m.indices;
    const std::vector<MeshChunk> chunks = chunkMesh(m);
    ASSERT_EQ(chunks.size(), 1u);
    EXPECT_EQ(m.indices, original);
    // Every level holds the whole mesh, with all 9 × 9 = 81 vertices, so distance makes no
    // difference.
    for (const MeshRun& r : chunks[0].lods) {
        EXPECT_EQ(r.indexCount, original.size());
        EXPECT_EQ(r.vertexCount, 81u);
    }
}

}  // namespace
}  // namespace sw
