/*
 * Turns simple solids into a list of flat-shaded, coloured triangles, then into an indexed mesh.
 * Each solid is reduced to rings of corners, which loftRings joins with quads and closes with caps
 * where asked. Every face ends in emit, which applies the state on top of the stack and appends
 * three vertices. Transforms and colours therefore have to be set before the shape they are meant
 * for; later changes leave emitted triangles alone. finish merges identical vertices and does not
 * alter the builder.
 */
#include "tools/assetgen/meshes/mesh_builder.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>
#include <unordered_map>

namespace sw::assetgen {
namespace {

// Reached when a face's normal points more than about 20 degrees below the horizontal, so upright
// sides keep the main colour.
constexpr float kUndersideNormalY = -0.35f;
// Twice the area below which a triangle is dropped as degenerate.
constexpr float kMinDoubleArea = 1e-9f;

std::array<std::uint8_t, 4> toRgba8(Rgb c) {
    auto channel = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {channel(c.r), channel(c.g), channel(c.b), 255};
}

glm::vec3 centroid(const std::vector<glm::vec3>& ring) {
    glm::vec3 sum(0.0f);
    for (glm::vec3 p : ring) sum += p;
    return sum / static_cast<float>(ring.size());
}

// Newell's method: the area-weighted normal of a possibly non-planar ring.
glm::vec3 ringNormal(const std::vector<glm::vec3>& ring) {
    glm::vec3 n(0.0f);
    for (std::size_t i = 0; i < ring.size(); ++i) {
        glm::vec3 a = ring[i], b = ring[(i + 1) % ring.size()];
        n += glm::vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x),
                       (a.x - b.x) * (a.y + b.y));
    }
    // The length is twice the ring's area: a unit square in x and y gives (0, 0, 2) or its
    // opposite. A ring shrunk to a point gives zero, which loftRings tests for.
    return n;
}

// Works on the raw bits, nine 32-bit words, to agree with VertexEqual: vertices that compare equal
// there must hash alike.
struct VertexHash {
    std::size_t operator()(const MeshVertex& v) const {
        std::uint32_t words[9];
        std::memcpy(words, &v, sizeof(words));
        std::size_t h = 1469598103934665603ull;
        for (std::uint32_t w : words) h = (h ^ w) * 1099511628211ull;
        return h;
    }
};
// Bitwise, so 0.0 and -0.0 differ. That costs at most a duplicate vertex, whereas a float
// comparison would match vertices with different hashes.
struct VertexEqual {
    bool operator()(const MeshVertex& a, const MeshVertex& b) const {
        return std::memcmp(&a, &b, sizeof(MeshVertex)) == 0;
    }
};

}  // namespace

// Corners run from +x towards +y. A zero radius puts them all at the centre, which is how a loft
// closes to a point.
std::vector<glm::vec3> ellipseRing(glm::vec3 centre, glm::vec2 radius, int sides,
                                   float angleOffset) {
    std::vector<glm::vec3> ring;
    ring.reserve(static_cast<std::size_t>(sides));
    for (int k = 0; k < sides; ++k) {
        float a = angleOffset + 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) /
                                    static_cast<float>(sides);
        ring.push_back(centre + glm::vec3(radius.x * std::cos(a), radius.y * std::sin(a), 0.0f));
    }
    return ring;
}

// The stack starts with one default state, so back() is valid before any push.
MeshBuilder::MeshBuilder() : stack_(1) {}

void MeshBuilder::push() {
    stack_.push_back(stack_.back());
}

void MeshBuilder::pop() {
    assert(stack_.size() > 1 && "MeshBuilder::pop without a matching push");
    stack_.pop_back();
}

// Applied in the current local axes: after a 90 degree turn about y, an offset along +z moves the
// part along the builder's +x.
void MeshBuilder::translate(glm::vec3 offset) {
    stack_.back().transform = glm::translate(stack_.back().transform, offset);
}

void MeshBuilder::rotate(float degrees, glm::vec3 axis) {
    stack_.back().transform =
        glm::rotate(stack_.back().transform, glm::radians(degrees), glm::normalize(axis));
}

void MeshBuilder::scale(glm::vec3 factors) {
    stack_.back().transform = glm::scale(stack_.back().transform, factors);
}

void MeshBuilder::colour(Rgb rgb) {
    stack_.back().colour = rgb;
}

void MeshBuilder::underside(std::optional<Rgb> rgb) {
    stack_.back().underside = rgb;
}

void MeshBuilder::emit(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const State& s = stack_.back();
    glm::vec3 wa = glm::vec3(s.transform * glm::vec4(a, 1.0f));
    glm::vec3 wb = glm::vec3(s.transform * glm::vec4(b, 1.0f));
    glm::vec3 wc = glm::vec3(s.transform * glm::vec4(c, 1.0f));
    // A mirroring transform reverses the corner order as seen from outside; swapping two corners
    // restores it before the normal is taken.
    if (glm::determinant(glm::mat3(s.transform)) < 0.0f) std::swap(wb, wc);
    // Taken from the transformed corners, so it stays right under uneven scaling.
    glm::vec3 n = glm::cross(wb - wa, wc - wa);
    float doubleArea = glm::length(n);
    // Written as a negation so that a NaN area is dropped too. Cone tips rely on this, as their
    // collapsed edges yield empty triangles.
    if (!(doubleArea > kMinDoubleArea)) return;
    n /= doubleArea;
    Rgb rgb = (s.underside && n.y < kUndersideNormalY) ? *s.underside : s.colour;
    auto colour = toRgba8(rgb);
    for (glm::vec3 p : {wa, wb, wc}) vertices_.push_back(MeshVertex{p, n, colour, {0.0f, 0.0f}});
}

void MeshBuilder::triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    emit(a, b, c);
}

void MeshBuilder::quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    emit(a, b, c);
    emit(a, c, d);
}

void MeshBuilder::quadFacing(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d,
                             glm::vec3 outward) {
    // Swapping b and d reverses the winding but keeps the a-c diagonal.
    if (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f)
        quad(a, d, c, b);
    else
        quad(a, b, c, d);
}

void MeshBuilder::polygon(std::span<const glm::vec3> corners) {
    for (std::size_t i = 1; i + 1 < corners.size(); ++i)
        emit(corners[0], corners[i], corners[i + 1]);
}

void MeshBuilder::loftRings(std::span<const std::vector<glm::vec3>> rings, bool capStart,
                            bool capEnd, std::span<const std::optional<Rgb>> stripColours) {
    assert(rings.size() >= 2 && "a loft needs two rings");
    const std::size_t n = rings.front().size();
    assert(n >= 3 && "a loft ring needs three corners");
    for ([[maybe_unused]] const auto& r : rings)
        assert(r.size() == n && "loft rings differ in size");

    // An end ring may be a single point with no normal, as at the tracer's tail, so the first ring
    // with a usable one decides for the whole loft.
    glm::vec3 normal(0.0f);
    for (const auto& r : rings) {
        normal = ringNormal(r);
        if (glm::length(normal) > 1e-8f) break;
    }
    // Only the first and last centres give the direction, so these must be apart along the rings'
    // normal.
    bool reversed = glm::dot(normal, centroid(rings.back()) - centroid(rings.front())) < 0.0f;
    auto at = [&](std::size_t ring, std::size_t k) -> glm::vec3 {
        // Walks the ring backwards while keeping corner 0 in place: for n = 4 the order is 0, 3,
        // 2, 1.
        return rings[ring][reversed ? (n - k) % n : k];
    };

    Rgb base = stack_.back().colour;
    for (std::size_t s = 0; s + 1 < rings.size(); ++s) {
        // A strip without a colour returns to the caller's colour, not to the previous strip's.
        colour(s < stripColours.size() && stripColours[s] ? *stripColours[s] : base);
        for (std::size_t k = 0; k < n; ++k)
            quad(at(s, k), at(s, (k + 1) % n), at(s + 1, (k + 1) % n), at(s + 1, k));
    }
    // Runs before the colour changes again, so the end cap matches the last strip; the start cap
    // takes the first strip's.
    if (capEnd) {
        std::vector<glm::vec3> cap;
        for (std::size_t k = 0; k < n; ++k) cap.push_back(at(rings.size() - 1, k));
        polygon(cap);
    }
    colour(stripColours.size() > 0 && stripColours[0] ? *stripColours[0] : base);
    if (capStart) {
        std::vector<glm::vec3> cap;
        // Reversed because this cap faces back along the loft.
        for (std::size_t k = 0; k < n; ++k) cap.push_back(at(0, n - 1 - k));
        polygon(cap);
    }
    colour(base);
}

void MeshBuilder::loft(std::span<const LoftSection> sections, int sides, float angleOffset) {
    std::vector<std::vector<glm::vec3>> rings;
    std::vector<std::optional<Rgb>> colours;
    for (const LoftSection& s : sections) {
        rings.push_back(ellipseRing({s.centre, s.z}, s.radius, sides, angleOffset));
        // The last section's colour is never read, since no strip follows it.
        colours.push_back(s.colour);
    }
    loftRings(rings, true, true, colours);
}

void MeshBuilder::box(glm::vec3 centre, glm::vec3 size) {
    glm::vec3 h = size * 0.5f;
    std::vector<glm::vec3> face = {
        centre + glm::vec3(-h.x, -h.y, -h.z), centre + glm::vec3(h.x, -h.y, -h.z),
        centre + glm::vec3(h.x, h.y, -h.z), centre + glm::vec3(-h.x, h.y, -h.z)};
    extrude(face, {0.0f, 0.0f, size.z});
}

void MeshBuilder::extrude(std::span<const glm::vec3> polygon, glm::vec3 offset) {
    std::vector<std::vector<glm::vec3>> rings(2);
    rings[0].assign(polygon.begin(), polygon.end());
    for (glm::vec3 p : polygon) rings[1].push_back(p + offset);
    loftRings(rings, true, true);
}

void MeshBuilder::tube(glm::vec3 a, glm::vec3 b, float radiusA, float radiusB, int sides) {
    glm::vec3 axis = glm::normalize(b - a);
    // The helper must not be parallel to the axis, or the cross product would be zero and
    // normalising it would give NaN. Upright tubes therefore use x.
    glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    glm::vec3 u = glm::normalize(glm::cross(helper, axis));
    glm::vec3 v = glm::cross(axis, u);
    std::vector<std::vector<glm::vec3>> rings(2);
    for (int k = 0; k < sides; ++k) {
        // The half step centres a flat side, not a corner, on +z for an upright eight-sided tube.
        // buildBunker counts on this when it places its slit at radius times cos 22.5 degrees.
        float t = 2.0f * std::numbers::pi_v<float> * (static_cast<float>(k) + 0.5f) /
                  static_cast<float>(sides);
        glm::vec3 d = u * std::cos(t) + v * std::sin(t);
        rings[0].push_back(a + d * radiusA);
        rings[1].push_back(b + d * radiusB);
    }
    loftRings(rings, true, true);
}

void MeshBuilder::sphere(glm::vec3 centre, glm::vec3 radius, int rings, int segments) {
    std::vector<std::vector<glm::vec3>> loops;
    // `rings` counts bands, so there is one more loop than that. The first and last shrink to the
    // poles, which is why no caps are asked for.
    for (int i = 0; i <= rings; ++i) {
        float phi =
            std::numbers::pi_v<float> * (static_cast<float>(i) / static_cast<float>(rings) - 0.5f);
        std::vector<glm::vec3> loop;
        for (int k = 0; k < segments; ++k) {
            float theta = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) /
                          static_cast<float>(segments);
            loop.push_back(centre + radius * glm::vec3(std::cos(phi) * std::cos(theta),
                                                       std::sin(phi),
                                                       std::cos(phi) * std::sin(theta)));
        }
        loops.push_back(std::move(loop));
    }
    loftRings(loops, false, false);
}

void MeshBuilder::wing(const WingShape& w) {
    std::vector<float> stations = {0.0f};
    std::vector<std::optional<Rgb>> colours = {std::nullopt};
    // An extra station splits the span where the tip colour begins. At 0 or below the whole wing
    // takes it; at 1 or above, the default, none does.
    if (w.tipColour && w.tipColourFrom > 0.0f && w.tipColourFrom < 1.0f) {
        stations.push_back(w.tipColourFrom);
        colours.push_back(w.tipColour);
    } else if (w.tipColour && w.tipColourFrom <= 0.0f) {
        colours[0] = w.tipColour;
    }
    stations.push_back(1.0f);
    std::vector<std::vector<glm::vec3>> rings;
    for (float t : stations) {
        glm::vec3 le = w.rootLeadingEdge + glm::vec3(t * w.span, t * w.dihedral, t * w.sweep);
        float chord = w.rootChord + (w.tipChord - w.rootChord) * t;
        // Thickness is a share of the local chord, so the section thins towards a narrower tip.
        float half = 0.5f * w.thickness * chord;
        // The chord runs back towards -z, with the thickest point 35% of the way from the leading
        // edge.
        float crest = le.z - 0.35f * chord;
        rings.push_back({le,
                         {le.x, le.y + half, crest},
                         {le.x, le.y, le.z - chord},
                         {le.x, le.y - half, crest}});
    }
    loftRings(rings, true, true, colours);
}

MeshData MeshBuilder::finish() const {
    MeshData mesh;
    std::unordered_map<MeshVertex, std::uint32_t, VertexHash, VertexEqual> seen;
    mesh.indices.reserve(vertices_.size());
    for (const MeshVertex& v : vertices_) {
        // The size is read before the vertex is added, so it is the index a new vertex will get.
        // Normal and colour must match as well as position, which keeps edges between facets
        // sharp.
        auto [it, added] = seen.try_emplace(v, static_cast<std::uint32_t>(mesh.vertices.size()));
        if (added) mesh.vertices.push_back(v);
        mesh.indices.push_back(it->second);
    }
    return mesh;
}

}  // namespace sw::assetgen
