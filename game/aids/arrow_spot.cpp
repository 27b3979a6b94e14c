#include "game/aids/arrow_spot.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace sw::game {

namespace {
// An arrow closer to the centre than this share of the way out would read as a mark on
// the view, not as a pointer off it.
constexpr float kNearestShare = 0.3f;

// How far apart the spots along the edge are tried when the line is covered.
constexpr float kEdgeStep = 0.2f;

struct Span {
    float from, to;
};

// The open stretch of s where s · edge lies inside `r`, if any.
std::optional<Span> inside(glm::vec2 edge, const HudRect& r) {
    float from = -std::numeric_limits<float>::infinity();
    float to = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 2; ++axis) {
        const float lo = r.lo[axis], hi = r.hi[axis], e = edge[axis];
        if (std::abs(e) < std::numeric_limits<float>::epsilon()) {
            if (lo >= 0.0f || hi <= 0.0f) return std::nullopt;
            continue;
        }
        float a = lo / e, b = hi / e;
        if (a > b) std::swap(a, b);
        from = std::max(from, a);
        to = std::min(to, b);
    }
    if (from >= to) return std::nullopt;
    return Span{from, to};
}
// The rectangle of half-size `room` round the centre, walked counter-clockwise from its
// lower right corner: the point `u` units along it, and how far along it a point of it is.
glm::vec2 alongEdge(glm::vec2 room, float u) {
    const float perimeter = 4.0f * (room.x + room.y);
    u = std::fmod(std::fmod(u, perimeter) + perimeter, perimeter);
    if (u < 2.0f * room.y) return {room.x, -room.y + u};
    u -= 2.0f * room.y;
    if (u < 2.0f * room.x) return {room.x - u, room.y};
    u -= 2.0f * room.x;
    if (u < 2.0f * room.y) return {-room.x, room.y - u};
    return {-room.x + (u - 2.0f * room.y), -room.y};
}
float distanceAlong(glm::vec2 room, glm::vec2 p) {
    if (p.x >= room.x) return p.y + room.y;
    if (p.y >= room.y) return 2.0f * room.y + (room.x - p.x);
    if (p.x <= -room.x) return 2.0f * room.y + 2.0f * room.x + (room.y - p.y);
    return 4.0f * room.y + 2.0f * room.x + (p.x + room.x);
}

bool clearOf(glm::vec2 spot, const ArrowFrame& frame, std::span<const HudRect> controls) {
    const HudRect box =
        HudRect::around(spot, frame.arrowHalf * 2.0f).grown(glm::vec2(frame.margin));
    return std::none_of(controls.begin(), controls.end(),
                        [&](const HudRect& c) { return c.overlaps(box); });
}
}  // namespace

std::optional<glm::vec2> arrowSpot(glm::vec2 direction, const ArrowFrame& frame,
                                   std::span<const HudRect> controls) {
    if (glm::length(direction) <= 0.0f) return std::nullopt;
    const glm::vec2 room = frame.viewHalf - frame.arrowHalf - frame.margin;
    if (room.x <= 0.0f || room.y <= 0.0f) return std::nullopt;
    const float toSide = std::abs(direction.x) > 0.0f ? room.x / std::abs(direction.x)
                                                      : std::numeric_limits<float>::max();
    const float toTopOrBottom = std::abs(direction.y) > 0.0f ? room.y / std::abs(direction.y)
                                                             : std::numeric_limits<float>::max();
    const glm::vec2 edge = direction * std::min(toSide, toTopOrBottom);

    // The arrow stands at the outermost point of the line where its box meets no control:
    // each pass pulls it in past a control it still meets, to where it first would.
    float best = 1.0f;
    for (bool moved = true; moved;) {
        moved = false;
        for (const HudRect& c : controls)
            if (const auto s = inside(edge, c.grown(frame.arrowHalf + frame.margin));
                s && s->from < best && best < s->to) {
                best = s->from;
                moved = true;
            }
    }
    if (best >= kNearestShare) return edge * best;

    // Covered from near the centre out: the nearest clear spot along the edge instead.
    const float from = distanceAlong(room, edge);
    const float halfWay = 2.0f * (room.x + room.y);
    for (float d = kEdgeStep; d <= halfWay; d += kEdgeStep)
        for (const float u : {from - d, from + d})
            if (const glm::vec2 spot = alongEdge(room, u); clearOf(spot, frame, controls))
                return spot;
    return std::nullopt;
}

}  // namespace sw::game
