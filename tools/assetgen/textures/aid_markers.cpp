// The player aids' markers on the flight HUD. They are drawn white on a dark outline so the
// game tints them (the arrows amber, the lead marker cyan) and they read on sky and ground
// alike; each has a shape of its own, so they never differ by colour alone.
#include <array>
#include <cmath>
#include <glm/glm.hpp>

#include "tools/assetgen/textures/canvas.h"
#include "tools/assetgen/textures/icon_style.h"
#include "tools/assetgen/textures/textures.h"

namespace sw::assetgen {
namespace {
const glm::vec4 kOutline{0.05f, 0.06f, 0.08f, 0.85f};
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kOutlineWidth = 0.09f;

// A shape in white with a dark rim round it.
void outlined(Canvas& c, const Sdf& shape) {
    c.fill([&](glm::vec2 p) { return shape(p) - kOutlineWidth; }, kOutline, 0.02f);
    c.fill(shape, kWhite);
}
}  // namespace

std::vector<std::byte> drawAidArrow() {
    Canvas c(kIconSize, kIconSize);
    // A head on a shaft, tip on the right: no corner but the tip is sharp, so the way it
    // points reads at any turn.
    const std::array<glm::vec2, 3> head{{{0.86f, 0.0f}, {0.06f, 0.6f}, {0.06f, -0.6f}}};
    outlined(c, [&](glm::vec2 p) {
        const float tip = sdf::polygon(p, head);
        const float shaft = sdf::roundedBox(p, {-0.32f, 0.0f}, {0.44f, 0.2f}, 0.08f);
        return sdf::unite(tip, shaft);
    });
    return png(c);
}

std::vector<std::byte> drawAidLeadMarker() {
    Canvas c(kIconSize, kIconSize);
    const std::array<glm::vec2, 4> diamond{
        {{0.0f, 0.72f}, {0.72f, 0.0f}, {0.0f, -0.72f}, {-0.72f, 0.0f}}};
    outlined(c, [&](glm::vec2 p) {
        const float ring = std::abs(sdf::polygon(p, diamond)) - 0.07f;
        return sdf::unite(ring, sdf::circle(p, {0.0f, 0.0f}, 0.12f));
    });
    return png(c);
}

}  // namespace sw::assetgen
