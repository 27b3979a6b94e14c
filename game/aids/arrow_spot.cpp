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
    if (best < kNearestShare) return std::nullopt;
    return edge * best;
}

}  // namespace sw::game
