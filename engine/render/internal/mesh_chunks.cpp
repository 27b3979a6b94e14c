/*
 * Splits a mesh into chunks on an x/z grid and gives each one index runs at several levels of
 * detail, all over the same untouched vertices. chunkMesh() sorts triangles into quarters of cells
 * by their centre, then writes a new index list: first the full detail of each chunk, quarter by
 * quarter, then the coarser levels. Coarser triangles come from clusterMap(), which replaces each
 * vertex by one that stands in for its neighbourhood. A mesh with too few triangles stays one
 * chunk with the same run at each level. runAt() later picks a level by distance.
 */
#include "engine/render/internal/mesh_chunks.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <unordered_map>

namespace sw {

// The limits scale with the chunk's longer side in x/z: one 10 units wide is drawn in full below
// 15, at level 1 below 30 and at level 2 from there on. The small floor keeps the size above zero
// for a chunk with no extent.
const MeshRun& MeshChunk::runAt(float distance) const {
    const glm::vec3 extent = boundsMax - boundsMin;
    const float size = std::max({extent.x, extent.z, 1e-3f});
    return lods[distance < 1.5f * size ? 0 : distance < 3.0f * size ? 1 : 2];
}

namespace {

// How many distinct vertices these triangles (index triples) use.
std::uint32_t distinctVertices(const std::vector<std::uint32_t>& triangles,
                               std::vector<std::uint32_t>& seen, std::uint32_t stamp) {
    // `seen` holds the stamp of the last count that met each vertex, so it need not be cleared
    // between counts. Each call needs a stamp not used before, and never 0, the value `seen`
    // starts with.
    std::uint32_t count = 0;
    for (std::uint32_t v : triangles)
        if (seen[v] != stamp) {
            seen[v] = stamp;
            ++count;
        }
    return count;
}

// The run of these triangles appended to `out`, with its vertex count.
MeshRun appendRun(const std::vector<std::uint32_t>& triangles, std::vector<std::uint32_t>& out,
                  std::vector<std::uint32_t>& seen, std::uint32_t stamp) {
    // The run's start is the length of `out` before the insert below, so this must come first. An
    // empty list gives a run of no indices.
    const MeshRun run{static_cast<std::uint32_t>(out.size()),
                      static_cast<std::uint32_t>(triangles.size()),
                      distinctVertices(triangles, seen, stamp)};
    out.insert(out.end(), triangles.begin(), triangles.end());
    return run;
}

// For each vertex, the vertex standing in for its cluster on a grid of `cell` in x/z.
std::vector<std::uint32_t> clusterMap(const MeshData& data, glm::vec2 origin, float cell) {
    struct Best {
        std::uint32_t vertex = 0;
        float distance = 0.0f;
    };
    std::unordered_map<std::uint64_t, Best> best;
    // Remembers each vertex's cell, so the second pass can look up the winner once all vertices
    // have competed.
    std::vector<std::uint64_t> keyOf(data.vertices.size());
    for (std::uint32_t v = 0; v < data.vertices.size(); ++v) {
        const glm::vec2 p{data.vertices[v].position.x, data.vertices[v].position.z};
        // The origin must not lie beyond any vertex in x or z, so that cell numbers start at 0 and
        // fit the unsigned halves of the key. With a cell of 2, x = 2 and x = 3 both fall in
        // column 1.
        const glm::vec2 c = glm::floor((p - origin) / cell);
        const std::uint64_t key =
            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.x)) << 32) |
            static_cast<std::uint32_t>(c.y);
        keyOf[v] = key;
        // The corner vertex stands in: on a regular grid that keeps every other row and
        // column, the mesh's edges included.
        const float d = glm::distance(p, origin + c * cell);
        auto [it, fresh] = best.try_emplace(key, Best{v, d});
        // A tie keeps the earlier vertex, so vertices that share an x/z position end up as one.
        if (!fresh && d < it->second.distance) it->second = {v, d};
    }
    std::vector<std::uint32_t> map(data.vertices.size());
    for (std::uint32_t v = 0; v < data.vertices.size(); ++v) map[v] = best[keyOf[v]].vertex;
    return map;
}

// The mesh's own spacing: the commonest x step of its edges (a grid's sample spacing).
float groundSpacing(const MeshData& data) {
    std::vector<float> steps;
    for (std::size_t i = 0; i + 2 < data.indices.size(); i += 3)
        for (int k = 0; k < 3; ++k) {
            const float dx = std::abs(
                data.vertices[data.indices[i + static_cast<std::size_t>(k)]].position.x -
                data.vertices[data.indices[i + static_cast<std::size_t>((k + 1) % 3)]].position.x);
            // Edges that run along z have no x step and would drag the result towards zero.
            if (dx > 1e-4f) steps.push_back(dx);
        }
    if (steps.empty()) return 1.0f;
    // Takes the median step. In a regular grid cut by diagonals, each triangle has one edge along
    // z, which was dropped, and two whose x step is the spacing, so the median is the spacing.
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2),
                     steps.end());
    return steps[steps.size() / 2];
}

}  // namespace

std::vector<MeshChunk> chunkMesh(MeshData& data) {
    const std::size_t triangleCount = data.indices.size() / 3;
    // Shared by all the vertex counts below, each with its own stamp.
    std::vector<std::uint32_t> seen(data.vertices.size(), 0);
    std::uint32_t stamp = 0;
    auto boundsOf = [&](auto& c, const std::vector<std::uint32_t>& triangles) {
        for (std::size_t i = 0; i < triangles.size(); ++i) {
            const glm::vec3 p = data.vertices[triangles[i]].position;
            c.boundsMin = i == 0 ? p : glm::min(c.boundsMin, p);
            c.boundsMax = i == 0 ? p : glm::max(c.boundsMax, p);
        }
    };
    if (triangleCount < kChunkTriangles) {
        MeshChunk c;
        // The indices are moved out and appended back, so the run starts at 0. No quarters are
        // made on this path.
        const std::vector<std::uint32_t> all = std::move(data.indices);
        data.indices.clear();
        c.lods.fill(appendRun(all, data.indices, seen, ++stamp));
        boundsOf(c, all);
        return {c};
    }

    // Each triangle goes to the quarter of a cell that holds its centre.
    constexpr int kQuarterCells = kChunkCells * 2;
    const glm::vec2 lo{data.boundsMin.x, data.boundsMin.z}, hi{data.boundsMax.x, data.boundsMax.z};
    // Keeps the division below defined for a mesh that is flat in x or z.
    const glm::vec2 span = glm::max(hi - lo, glm::vec2(1e-6f));
    std::vector<std::array<std::vector<std::uint32_t>, 4>> quarters(kChunkCells * kChunkCells);
    for (std::size_t t = 0; t < triangleCount; ++t) {
        glm::vec2 centre{0.0f};
        for (int k = 0; k < 3; ++k) {
            const glm::vec3& p =
                data.vertices[data.indices[t * 3 + static_cast<std::size_t>(k)]].position;
            centre += glm::vec2(p.x, p.z) / 3.0f;
        }
        // A centre on the far edge would give kQuarterCells, one too many, hence the clamp.
        // Halving q gives the cell and the remainder the quarter: q = (5, 2) lands in column 2,
        // row 1, quarter 1.
        const glm::ivec2 q =
            glm::clamp(glm::ivec2((centre - lo) / span * static_cast<float>(kQuarterCells)),
                       glm::ivec2(0), glm::ivec2(kQuarterCells - 1));
        auto& list = quarters[static_cast<std::size_t>(q.y / 2 * kChunkCells + q.x / 2)]
                             [static_cast<std::size_t>(q.y % 2 * 2 + q.x % 2)];
        for (int k = 0; k < 3; ++k)
            list.push_back(data.indices[t * 3 + static_cast<std::size_t>(k)]);
    }
    // Empty cells go before anything is numbered, so that quarters, cells and chunks share one
    // index from here on.
    std::erase_if(quarters, [](const auto& q) {
        return std::all_of(q.begin(), q.end(), [](const auto& t) { return t.empty(); });
    });
    // Joined in the same quarter order as they are written out later, so a cell's list matches its
    // full-detail run.
    std::vector<std::vector<std::uint32_t>> cells(quarters.size());
    for (std::size_t i = 0; i < quarters.size(); ++i)
        for (const auto& q : quarters[i]) cells[i].insert(cells[i].end(), q.begin(), q.end());

    const float spacing = groundSpacing(data);
    // Level 1 clusters over 2 spacings and level 2 over 4. The maps are made for the whole mesh,
    // not for each chunk, so neighbours at the same level move a shared border vertex to the same
    // place and no gap opens between them.
    std::vector<std::vector<std::uint32_t>> maps;
    for (int level = 1; level < kMeshLods; ++level)
        maps.push_back(clusterMap(data, lo, spacing * static_cast<float>(1 << level)));

    std::vector<std::uint32_t> out;
    // Full detail fills half of this; the rest is room for the coarser levels.
    out.reserve(data.indices.size() * 2);
    std::vector<MeshChunk> chunks(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        boundsOf(chunks[i], cells[i]);
        // The cell's full detail is its quarters' runs, laid down one after another.
        chunks[i].lods[0] = {static_cast<std::uint32_t>(out.size()),
                             static_cast<std::uint32_t>(cells[i].size()),
                             distinctVertices(cells[i], seen, ++stamp)};
        // The cell's run above only records where these will land, so nothing else may be appended
        // to `out` in between. Quarters without triangles get no part.
        for (const auto& q : quarters[i]) {
            if (q.empty()) continue;
            MeshPart part;
            boundsOf(part, q);
            // The new stamp counts each quarter by itself: a vertex on the line between two
            // quarters counts in both, but once in the cell's total.
            part.run = appendRun(q, out, seen, ++stamp);
            chunks[i].quarters.push_back(part);
        }
    }
    std::vector<std::uint32_t> coarse;
    for (int level = 1; level < kMeshLods; ++level) {
        const std::vector<std::uint32_t>& map = maps[static_cast<std::size_t>(level - 1)];
        for (std::size_t i = 0; i < cells.size(); ++i) {
            coarse.clear();
            for (std::size_t t = 0; t + 2 < cells[i].size(); t += 3) {
                const std::uint32_t a = map[cells[i][t]], b = map[cells[i][t + 1]],
                                    c = map[cells[i][t + 2]];
                // A triangle with two corners in one cluster has collapsed to a line or a point
                // and is dropped. With a spacing of 1, corners at x = 0 and x = 1 in the same row
                // both become the one at x = 0 on level 1.
                if (a != b && b != c && a != c) coarse.insert(coarse.end(), {a, b, c});
            }
            // If every triangle collapsed, the chunk's run at this level is empty.
            chunks[i].lods[static_cast<std::size_t>(level)] = appendRun(coarse, out, seen, ++stamp);
        }
    }
    // The runs are offsets into this new list, so the chunks are only valid together with it.
    data.indices = std::move(out);
    return chunks;
}

}  // namespace sw
