// The runway: an asphalt slab with tyre rubber in its touchdown zones, and its painted
// markings as a mesh of their own drawn over it as a decal. It reads from the south end
// (z = 0, the take-off end): threshold bars, "36", a dashed centre line, aiming and
// touchdown marks, and "18" upside down at the far end for the other direction.
//
// The slab's top is a few broad rectangles rather than strips cut around the paint: every
// strip's long edges cross the screen during the take-off roll, and a software rasteriser
// pays for the blocks of pixels along each edge, about as much again as for the asphalt.
#include <algorithm>
#include <glm/glm.hpp>
#include <vector>

#include "tools/assetgen/meshes/mesh_builder.h"
#include "tools/assetgen/meshes/meshes.h"

namespace sw::assetgen {
namespace {

constexpr float kHalfWidth = 20.0f;
constexpr float kLength = 600.0f;
constexpr float kSurfaceY = 0.1f;
constexpr float kBottomY = -0.4f;
// The slab's top is cut across at least this often, so its fog, worked out at the corners,
// follows the distance from the eye.
constexpr float kBandLength = 100.0f;
// Texture coordinates repeat the ground detail every this many units.
constexpr float kUvUnits = 16.0f;

const Rgb kAsphalt{0.23f, 0.24f, 0.25f};
const Rgb kRubber{0.17f, 0.17f, 0.18f};
const Rgb kPaint{0.93f, 0.93f, 0.9f};

struct Patch {
    float x0, x1, z0, z1;
    Rgb colour;
};

// Seven-segment digits, painted as rectangles in a cell of the given size.
void paintDigit(std::vector<Patch>& patches, int digit, float x0, float z0, float width,
                float height, float stroke, bool upsideDown) {
    // Segments a..g as bits: a top, b top right, c bottom right, d bottom, e bottom left,
    // f top left, g middle.
    static constexpr int kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                          0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    float mid = height * 0.5f;
    struct Rect {
        float x0, x1, y0, y1;
    };
    const Rect rects[7] = {
        {0, width, height - stroke, height},                   // a
        {width - stroke, width, mid, height},                  // b
        {width - stroke, width, 0, mid},                       // c
        {0, width, 0, stroke},                                 // d
        {0, stroke, 0, mid},                                   // e
        {0, stroke, mid, height},                              // f
        {0, width, mid - stroke * 0.5f, mid + stroke * 0.5f},  // g
    };
    for (int s = 0; s < 7; ++s) {
        if (!(kSegments[digit] & (1 << s))) continue;
        Rect r = rects[s];
        if (upsideDown) r = {width - r.x1, width - r.x0, height - r.y1, height - r.y0};
        patches.push_back({x0 + r.x0, x0 + r.x1, z0 + r.y0, z0 + r.y1, kPaint});
    }
}

std::vector<Patch> markings() {
    std::vector<Patch> p;
    // Tyre rubber in the touchdown zones, under the paint.
    p.push_back({-9.0f, 9.0f, 40.0f, 200.0f, kRubber});
    p.push_back({-9.0f, 9.0f, kLength - 200.0f, kLength - 40.0f, kRubber});
    // Side stripes along the whole length.
    p.push_back({-kHalfWidth + 0.6f, -kHalfWidth + 1.5f, 3.0f, kLength - 3.0f, kPaint});
    p.push_back({kHalfWidth - 1.5f, kHalfWidth - 0.6f, 3.0f, kLength - 3.0f, kPaint});
    for (bool far : {false, true}) {
        auto along = [&](float z0, float z1) {
            return far ? std::pair{kLength - z1, kLength - z0} : std::pair{z0, z1};
        };
        // Threshold bars: four either side of the centre.
        for (int i = 0; i < 4; ++i) {
            float x = 3.0f + 3.6f * static_cast<float>(i);
            auto [z0, z1] = along(6.0f, 36.0f);
            p.push_back({x, x + 1.8f, z0, z1, kPaint});
            p.push_back({-x - 1.8f, -x, z0, z1, kPaint});
        }
        // Aiming point blocks and touchdown bars.
        auto [az0, az1] = along(150.0f, 195.0f);
        p.push_back({4.5f, 8.5f, az0, az1, kPaint});
        p.push_back({-8.5f, -4.5f, az0, az1, kPaint});
        for (float start : {230.0f, 260.0f}) {
            auto [z0, z1] = along(start, start + 22.0f);
            for (float x : {5.0f, 7.5f}) {
                p.push_back({x, x + 1.5f, z0, z1, kPaint});
                p.push_back({-x - 1.5f, -x, z0, z1, kPaint});
            }
        }
    }
    // Runway numbers, read by a pilot lined up at each end.
    paintDigit(p, 3, -8.5f, 44.0f, 7.0f, 14.0f, 1.4f, false);
    paintDigit(p, 6, 1.5f, 44.0f, 7.0f, 14.0f, 1.4f, false);
    paintDigit(p, 1, 1.5f, kLength - 58.0f, 7.0f, 14.0f, 1.4f, true);
    paintDigit(p, 8, -8.5f, kLength - 58.0f, 7.0f, 14.0f, 1.4f, true);
    // Centre line dashes between the numbers.
    for (float z = 72.0f; z + 30.0f <= kLength - 72.0f; z += 50.0f)
        p.push_back({-0.45f, 0.45f, z, z + 30.0f, kPaint});
    return p;
}

void sortUnique(std::vector<float>& cuts) {
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
}

void setGroundUvs(MeshData& mesh) {
    for (MeshVertex& v : mesh.vertices) v.uv = glm::vec2(v.position.x, v.position.z) / kUvUnits;
}

}  // namespace

// The paint: each marking a rectangle of its own. Where two meet (a digit's strokes) they
// overlap in the same colour.
MeshData buildRunwayPaint() {
    MeshBuilder b;
    b.colour(kPaint);
    for (const Patch& p : markings())
        if (p.colour == kPaint)
            b.quadFacing({p.x0, kSurfaceY, p.z0}, {p.x1, kSurfaceY, p.z0}, {p.x1, kSurfaceY, p.z1},
                         {p.x0, kSurfaceY, p.z1}, {0.0f, 1.0f, 0.0f});
    MeshData mesh = b.finish();
    setGroundUvs(mesh);
    return mesh;
}

// The slab: its top as bands across the runway, each asphalt with the tyre rubber where a
// touchdown zone crosses it, and its edges down into the ground.
MeshData buildRunway() {
    std::vector<Patch> rubber;
    for (const Patch& p : markings())
        if (p.colour == kRubber) rubber.push_back(p);
    std::vector<float> zs = {kLength};
    for (float z = 0.0f; z < kLength; z += kBandLength) zs.push_back(z);
    for (const Patch& p : rubber) {
        zs.push_back(p.z0);
        zs.push_back(p.z1);
    }
    sortUnique(zs);

    MeshBuilder b;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    for (std::size_t i = 0; i + 1 < zs.size(); ++i) {
        const float z0 = zs[i], z1 = zs[i + 1];
        std::vector<Patch> runs = {{-kHalfWidth, kHalfWidth, z0, z1, kAsphalt}};
        for (const Patch& p : rubber) {
            if (p.z0 > z0 || p.z1 < z1) continue;
            const Patch whole = runs.back();
            runs.back().x1 = p.x0;
            runs.push_back({p.x0, p.x1, z0, z1, kRubber});
            runs.push_back({p.x1, whole.x1, z0, z1, kAsphalt});
        }
        for (const Patch& r : runs) {
            b.colour(r.colour);
            b.quadFacing({r.x0, kSurfaceY, z0}, {r.x1, kSurfaceY, z0}, {r.x1, kSurfaceY, z1},
                         {r.x0, kSurfaceY, z1}, up);
        }
    }
    // The slab's edges, down into the ground.
    b.colour({0.3f, 0.3f, 0.3f});
    glm::vec3 c[4] = {{-kHalfWidth, 0, 0},
                      {kHalfWidth, 0, 0},
                      {kHalfWidth, 0, kLength},
                      {-kHalfWidth, 0, kLength}};
    for (int i = 0; i < 4; ++i) {
        glm::vec3 a = c[i], d = c[(i + 1) % 4];
        glm::vec3 outward = 0.5f * (a + d) - glm::vec3(0.0f, 0.0f, 0.5f * kLength);
        b.quadFacing({a.x, kBottomY, a.z}, {d.x, kBottomY, d.z}, {d.x, kSurfaceY, d.z},
                     {a.x, kSurfaceY, a.z}, outward);
    }
    MeshData mesh = b.finish();
    setGroundUvs(mesh);
    return mesh;
}

}  // namespace sw::assetgen
