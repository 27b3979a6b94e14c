// HUD icons. Buttons share one look: a dark translucent disc with a light rim and a white
// symbol with a soft shadow, so they sit on any sky or ground and read when the game tints
// them (unselected weapon slots are drawn at 30% alpha).
#include <cmath>
#include <glm/glm.hpp>
#include <numbers>

#include "tools/assetgen/common/png_writer.h"
#include "tools/assetgen/textures/canvas.h"
#include "tools/assetgen/textures/icon_style.h"
#include "tools/assetgen/textures/textures.h"

namespace sw::assetgen {
namespace {

constexpr int kSize = kIconSize;

// `top` is reached at y1 and `bottom` at y0, and both hold beyond that range; y points up, so y0
// is the lower edge. Captures are by value because the returned paint outlives the arguments.
Paint verticalGradient(glm::vec4 top, glm::vec4 bottom, float y0, float y1) {
    return [=](glm::vec2 p) {
        return glm::mix(bottom, top, glm::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f));
    };
}

// Draws shadow, disc and rim in that order, and `alpha` affects the disc alone. The rim spans
// radii 0.82 to 0.88, so its outer edge falls exactly on the disc's.
void buttonBase(Canvas& c, glm::vec3 top, glm::vec3 bottom, float alpha) {
    c.fill(
        [](glm::vec2 p) {
            return sdf::circle(p, {0.0f, -0.03f}, 0.9f);
        },
        {0, 0, 0, 0.35f}, 0.08f);
    c.fill(
        [](glm::vec2 p) {
            return sdf::circle(p, {0.0f, 0.0f}, 0.88f);
        },
        verticalGradient({top, alpha}, {bottom, alpha}, -0.88f, 0.88f));
    c.fill(
        [](glm::vec2 p) {
            return sdf::ring(p, {0.0f, 0.0f}, 0.85f, 0.06f);
        },
        {1.0f, 1.0f, 1.0f, 0.85f});
}

void darkButton(Canvas& c) {
    buttonBase(c, {0.22f, 0.27f, 0.33f}, {0.08f, 0.1f, 0.13f}, 0.62f);
}

// An arc of the circle (centre, radius) from one angle to another, counter-clockwise.
float arc(glm::vec2 p, glm::vec2 centre, float radius, float thickness, float fromDeg,
          float toDeg) {
    glm::vec2 d = p - centre;
    float a = glm::degrees(std::atan2(d.y, d.x));
    // Angles are measured forward from `fromDeg`; adding 720 keeps fmod's argument positive, since
    // fmod keeps the sign. From -40 to 165 the span is 205, and a point at -60 lies 340 forward,
    // so it is outside. A sweep of exactly 360 would come out as 0, so full circles use
    // `sdf::ring`.
    auto within = [&](float x) {
        float span = std::fmod(toDeg - fromDeg + 720.0f, 360.0f);
        float off = std::fmod(x - fromDeg + 720.0f, 360.0f);
        return off <= span;
    };
    if (within(a)) return std::abs(glm::length(d) - radius) - 0.5f * thickness;
    auto end = [&](float deg) {
        float r = glm::radians(deg);
        return glm::length(p - (centre + radius * glm::vec2(std::cos(r), std::sin(r))));
    };
    // Outside the sweep the nearest part of the stroke is one of its end points, and taking off
    // half the thickness there gives round caps.
    return std::min(end(fromDeg), end(toDeg)) - 0.5f * thickness;
}

// Digits 0, 1 and 2 as strokes inside a box of the given height, centred on c.
float digit(int value, glm::vec2 p, glm::vec2 c, float height, float stroke) {
    // h and w describe the centre line of the stroke. Taking half a stroke off h keeps the digit
    // within its height: at height 0.3 and stroke 0.075, h is 0.1125 and w is 0.09.
    float h = height * 0.5f - stroke * 0.5f, w = height * 0.3f;
    switch (value) {
        case 0:
            // A corner radius equal to the half width turns the box into an upright oval, and abs
            // leaves only its outline. This needs w to be no larger than h.
            return std::abs(sdf::roundedBox(p, c, {w, h}, w)) - stroke * 0.5f;
        case 1:
            return sdf::unite(
                sdf::capsule(p, c + glm::vec2(0.05f * height, -h), c + glm::vec2(0.05f * height, h),
                             stroke * 0.5f),
                sdf::capsule(p, c + glm::vec2(0.05f * height, h),
                             c + glm::vec2(-0.22f * height, h - 0.25f * height), stroke * 0.5f));
        // Any value other than 0 or 1 ends up here and is drawn as a 2.
        default: {
            glm::vec2 top = c + glm::vec2(0.0f, h - w);
            float bowl = arc(p, top, w, stroke, -40.0f, 165.0f);
            // The same -40 degrees that starts the bowl, so the diagonal begins exactly where the
            // arc ends. Change both angles together or the stroke breaks.
            glm::vec2 from =
                top + w * glm::vec2(std::cos(glm::radians(-40.0f)), std::sin(glm::radians(-40.0f)));
            float diagonal = sdf::capsule(p, from, c + glm::vec2(-w, -h), stroke * 0.5f);
            float base =
                sdf::capsule(p, c + glm::vec2(-w, -h), c + glm::vec2(w * 1.05f, -h), stroke * 0.5f);
            return sdf::unite(bowl, sdf::unite(diagonal, base));
        }
    }
}

}  // namespace

std::vector<std::byte> drawPauseIcon() {
    Canvas c(kSize, kSize);
    darkButton(c);
    ink(c, [](glm::vec2 p) {
        // Each bar is 0.2 wide and the gap between them is also 0.2, from x = -0.1 to 0.1.
        return sdf::unite(sdf::roundedBox(p, {-0.2f, 0.0f}, {0.1f, 0.37f}, 0.05f),
                          sdf::roundedBox(p, {0.2f, 0.0f}, {0.1f, 0.37f}, 0.05f));
    });
    return png(c);
}

std::vector<std::byte> drawCameraIcon() {
    Canvas c(kSize, kSize);
    darkButton(c);
    ink(c, [](glm::vec2 p) {
        float body = sdf::unite(sdf::roundedBox(p, {0.0f, -0.08f}, {0.48f, 0.3f}, 0.08f),
                                sdf::roundedBox(p, {-0.12f, 0.24f}, {0.17f, 0.1f}, 0.04f));
        // The lens hole is cut first and the smaller disc is added afterwards, which leaves a dark
        // ring between radii 0.12 and 0.21. Adding the disc before the cut would remove it.
        body = sdf::subtract(body, sdf::circle(p, {0.02f, -0.08f}, 0.21f));
        body = sdf::subtract(body, sdf::circle(p, {0.33f, 0.1f}, 0.045f));
        return sdf::unite(body, sdf::circle(p, {0.02f, -0.08f}, 0.12f));
    });
    return png(c);
}

std::vector<std::byte> drawGearIcon() {
    Canvas c(kSize, kSize);
    darkButton(c);
    ink(c, [](glm::vec2 p) {
        glm::vec2 hub(0.05f, -0.3f);
        float wheel = sdf::unite(sdf::ring(p, hub, 0.22f, 0.11f), sdf::circle(p, hub, 0.065f));
        float strut = sdf::capsule(p, hub, {0.05f, 0.38f}, 0.055f);
        float brace = sdf::capsule(p, {0.05f, 0.08f}, {-0.32f, 0.38f}, 0.04f);
        // The wing's lower edge is at 0.40, while the round ends of the strut and brace reach
        // 0.435 and 0.42, so they merge with it without a gap.
        float wing = sdf::roundedBox(p, {0.0f, 0.46f}, {0.5f, 0.06f}, 0.03f);
        return sdf::unite(sdf::unite(wheel, strut), sdf::unite(brace, wing));
    });
    return png(c);
}

// `slot` picks the pictogram and is also the number on the badge. Both choices treat everything
// except 0 and 1 as 2, so a further slot needs a new case here and in `digit`.
std::vector<std::byte> drawWeaponIcon(int slot) {
    Canvas c(kSize, kSize);
    c.fill(
        [](glm::vec2 p) {
            return sdf::roundedBox(p, {0.0f, -0.03f}, {0.88f, 0.88f}, 0.22f);
        },
        {0, 0, 0, 0.35f}, 0.08f);
    c.fill(
        [](glm::vec2 p) {
            return sdf::roundedBox(p, {0.0f, 0.0f}, {0.86f, 0.86f}, 0.2f);
        },
        verticalGradient({0.22f, 0.27f, 0.33f, 0.65f}, {0.08f, 0.1f, 0.13f, 0.65f}, -0.86f, 0.86f));
    c.fill(
        [](glm::vec2 p) {
            return std::abs(sdf::roundedBox(p, {0, 0}, {0.83f, 0.83f}, 0.18f)) - 0.03f;
        },
        {1.0f, 1.0f, 1.0f, 0.85f});
    // Moves the pictogram up and to the left to leave room for the badge at the lower right.
    const glm::vec2 pictogram(-0.1f, 0.1f);
    if (slot == 0) {
        // Two cartridges side by side.
        ink(c, [&](glm::vec2 p) {
            // A distance larger than any on the canvas, so the first unite simply takes the first
            // shape.
            float d = 1e9f;
            for (float x : {-0.2f, 0.2f}) {
                glm::vec2 o = pictogram + glm::vec2(x, 0.0f);
                // An ogive: the lens where two large circles overlap, above the case mouth.
                float head = sdf::intersect(sdf::circle(p, o + glm::vec2(0.22f, 0.08f), 0.34f),
                                            sdf::circle(p, o + glm::vec2(-0.22f, 0.08f), 0.34f));
                // Keeps only the part of the lens above o.y + 0.04. The casing reaches up to 0.06,
                // so the two overlap, and the lens is 0.34 - 0.22 = 0.12 wide to each side, the
                // same as the casing.
                head = sdf::intersect(head, o.y + 0.04f - p.y);
                float casing =
                    sdf::roundedBox(p, o + glm::vec2(0.0f, -0.2f), {0.12f, 0.26f}, 0.02f);
                d = sdf::unite(d, sdf::unite(head, casing));
                // The groove cuts everything gathered in d so far, including the first cartridge.
                // It reaches 0.2 to each side of its own centre, so it stops at x = 0 relative to
                // the pictogram, short of the neighbour's edge at 0.08.
                d = sdf::subtract(
                    d, sdf::roundedBox(p, o + glm::vec2(0.0f, 0.03f), {0.2f, 0.018f}, 0.0f));
            }
            return d;
        });
    } else if (slot == 1) {
        // A missile climbing to the upper right.
        ink(c, [&](glm::vec2 world) {
            // The missile is laid out along x with its nose at +x. Turning the sample point by -45
            // degrees turns the drawn shape by +45, which points the nose up and to the right.
            glm::vec2 p = sdf::rotate(world - pictogram, -45.0f);
            glm::vec2 nose[] = {{0.3f, 0.085f}, {0.56f, 0.0f}, {0.3f, -0.085f}};
            glm::vec2 finTop[] = {{-0.52f, 0.08f}, {-0.28f, 0.08f}, {-0.56f, 0.26f}};
            glm::vec2 finBottom[] = {{-0.52f, -0.08f}, {-0.28f, -0.08f}, {-0.56f, -0.26f}};
            // The body ends at x = 0.31 and the nose starts at 0.30; the fins likewise start at
            // 0.08 inside a half width of 0.085. These small overlaps keep seams from showing.
            float d = sdf::roundedBox(p, {-0.11f, 0.0f}, {0.42f, 0.085f}, 0.02f);
            d = sdf::unite(d, sdf::polygon(p, nose));
            d = sdf::unite(d, sdf::unite(sdf::polygon(p, finTop), sdf::polygon(p, finBottom)));
            return sdf::subtract(d, sdf::roundedBox(p, {0.18f, 0.0f}, {0.02f, 0.2f}, 0.0f));
        });
        c.fill(
            [&](glm::vec2 world) {
                // A separate fill because `ink` takes one colour for a shape. It repeats the
                // missile's transform so the flame stays in line behind the body, which ends at x
                // = -0.53.
                glm::vec2 p = sdf::rotate(world - pictogram, -45.0f);
                glm::vec2 flame[] = {{-0.55f, 0.06f}, {-0.55f, -0.06f}, {-0.78f, 0.0f}};
                return sdf::polygon(p, flame);
            },
            {1.0f, 0.6f, 0.15f, 1.0f});
    } else {
        // A finned bomb falling.
        ink(c, [&](glm::vec2 world) {
            glm::vec2 p = world - pictogram;
            // The corner radius equals the half width, so both ends are fully round. The body
            // reaches up to y = 0.22 and overlaps the tail, which starts at 0.2.
            float body = sdf::roundedBox(p, {0.0f, -0.08f}, {0.17f, 0.3f}, 0.17f);
            glm::vec2 tail[] = {{-0.06f, 0.2f}, {0.06f, 0.2f}, {0.06f, 0.34f}, {-0.06f, 0.34f}};
            glm::vec2 fins[] = {{-0.22f, 0.46f}, {0.22f, 0.46f}, {0.08f, 0.3f}, {-0.08f, 0.3f}};
            float d = sdf::unite(body, sdf::unite(sdf::polygon(p, tail), sdf::polygon(p, fins)));
            return sdf::subtract(d, sdf::roundedBox(p, {0.0f, 0.08f}, {0.2f, 0.02f}, 0.0f));
        });
    }
    // The slot number on an amber badge.
    const glm::vec2 badge(0.5f, -0.5f);
    c.fill([&](glm::vec2 p) { return sdf::circle(p - kShadowOffset, badge, 0.27f); }, kShadow,
           0.05f);
    c.fill([&](glm::vec2 p) { return sdf::circle(p, badge, 0.27f); }, {1.0f, 0.74f, 0.16f, 1.0f});
    c.fill([&](glm::vec2 p) { return digit(slot, p, badge, 0.3f, 0.075f); },
           {0.12f, 0.1f, 0.05f, 1.0f});
    return png(c);
}

std::vector<std::byte> drawFireIcon() {
    Canvas c(kSize, kSize);
    buttonBase(c, {0.95f, 0.3f, 0.22f}, {0.6f, 0.06f, 0.04f}, 0.9f);
    ink(c, [](glm::vec2 p) {
        float d = sdf::ring(p, {0, 0}, 0.42f, 0.08f);
        for (int k = 0; k < 4; ++k) {
            // Quarter turns of the x axis give the four directions. Each tick runs from 0.24 to
            // 0.62 and so crosses the ring, which covers 0.38 to 0.46.
            glm::vec2 dir = sdf::rotate({1.0f, 0.0f}, 90.0f * static_cast<float>(k));
            d = sdf::unite(d, sdf::capsule(p, dir * 0.24f, dir * 0.62f, 0.045f));
        }
        return sdf::unite(d, sdf::circle(p, {0, 0}, 0.075f));
    });
    return png(c);
}

std::vector<std::byte> drawLeverKnob() {
    Canvas c(kSize, kSize);
    c.fill(
        [](glm::vec2 p) {
            return sdf::roundedBox(p, {0.0f, -0.06f}, {0.84f, 0.44f}, 0.24f);
        },
        {0, 0, 0, 0.4f}, 0.1f);
    c.fill(
        [](glm::vec2 p) {
            return sdf::roundedBox(p, {0.0f, 0.0f}, {0.8f, 0.4f}, 0.22f);
        },
        verticalGradient({0.98f, 0.42f, 0.3f, 1.0f}, {0.55f, 0.08f, 0.05f, 1.0f}, -0.4f, 0.4f));
    // Grip ridges and a highlight along the top edge.
    for (float y : {-0.16f, 0.0f, 0.16f}) {
        // The light strip goes first and 0.02 lower, so the dark groove drawn over it leaves just
        // a thin light edge below.
        c.fill(
            [y](glm::vec2 p) {
                return sdf::roundedBox(p, {0.0f, y - 0.02f}, {0.55f, 0.025f}, 0.02f);
            },
            {1.0f, 0.75f, 0.65f, 0.5f});
        c.fill(
            [y](glm::vec2 p) {
                return sdf::roundedBox(p, {0.0f, y}, {0.55f, 0.025f}, 0.02f);
            },
            {0.3f, 0.03f, 0.02f, 0.9f});
    }
    c.fill(
        [](glm::vec2 p) {
            return sdf::roundedBox(p, {0.0f, 0.31f}, {0.6f, 0.03f}, 0.03f);
        },
        {1.0f, 1.0f, 1.0f, 0.55f}, 0.02f);
    c.fill(
        [](glm::vec2 p) {
            return std::abs(sdf::roundedBox(p, {0, 0}, {0.8f, 0.4f}, 0.22f)) - 0.015f;
        },
        {0.25f, 0.02f, 0.02f, 0.9f});
    return png(c);
}

std::vector<std::byte> drawLeverTrack() {
    // The width sets the scale, so y spans -4 to 4 here. The outer shape ends at 3.82, which
    // leaves room for its soft edge and the rim.
    Canvas c(128, 512);
    const float top = 3.7f;
    c.fill(
        [&](glm::vec2 p) {
            return sdf::roundedBox(p, {0.0f, 0.0f}, {0.42f, top + 0.12f}, 0.42f);
        },
        {0.05f, 0.06f, 0.08f, 0.55f}, 0.06f);
    c.fill(
        [&](glm::vec2 p) {
            return sdf::roundedBox(p, {0.0f, 0.0f}, {0.22f, top - 0.1f}, 0.22f);
        },
        [&](glm::vec2 p) {
            float t = glm::clamp((p.y + top) / (2.0f * top), 0.0f, 1.0f);
            glm::vec3 low(0.2f, 0.75f, 0.35f), high(1.0f, 0.35f, 0.15f);
            return glm::vec4(glm::mix(low, high, t) * 0.85f, 0.9f);
        });
    c.fill(
        [&](glm::vec2 p) {
            return std::abs(sdf::roundedBox(p, {0, 0}, {0.42f, top + 0.12f}, 0.42f)) - 0.03f;
        },
        {1.0f, 1.0f, 1.0f, 0.7f});
    // Ticks at the edges of the four throttle bands.
    for (int k = 0; k <= 4; ++k) {
        // Five ticks bound the four bands: y runs from -3.5 to 3.5 in steps of 1.75.
        float y = -top + 0.2f + (2.0f * top - 0.4f) * static_cast<float>(k) / 4.0f;
        float half = (k == 0 || k == 4) ? 0.16f : 0.11f;
        for (float side : {-1.0f, 1.0f})
            c.fill(
                [&](glm::vec2 p) {
                    // Ticks start outside the track's rim, which ends at x = 0.45. The longest
                    // reach 0.62 + 0.32 = 0.94, or 0.975 with the round cap, just inside the
                    // canvas edge at 1.
                    return sdf::capsule(p, {side * (0.62f), y}, {side * (0.62f + half * 2.0f), y},
                                        0.035f);
                },
                {1.0f, 1.0f, 1.0f, 0.9f});
    }
    return png(c);
}

std::vector<std::byte> drawSkipIcon() {
    Canvas c(kSize, kSize);
    darkButton(c);
    ink(c, [](glm::vec2 p) {
        glm::vec2 a[] = {{-0.46f, 0.3f}, {-0.06f, 0.0f}, {-0.46f, -0.3f}};
        glm::vec2 b[] = {{-0.08f, 0.3f}, {0.32f, 0.0f}, {-0.08f, -0.3f}};
        // Taking 0.02 off the distance grows each triangle by that much and rounds its corners.
        // The second tip then ends at 0.34, just short of the bar's edge at 0.36.
        float d = sdf::unite(sdf::polygon(p, a) - 0.02f, sdf::polygon(p, b) - 0.02f);
        return sdf::unite(d, sdf::roundedBox(p, {0.42f, 0.0f}, {0.06f, 0.32f}, 0.03f));
    });
    return png(c);
}

std::vector<std::byte> drawCoinIcon() {
    Canvas c(kSize, kSize);
    c.fill(
        [](glm::vec2 p) {
            return sdf::circle(p, {0.03f, -0.05f}, 0.86f);
        },
        {0, 0, 0, 0.4f}, 0.1f);
    c.fill([](glm::vec2 p) { return sdf::circle(p, {0, 0}, 0.86f); }, {0.72f, 0.45f, 0.05f, 1.0f});
    c.fill(
        [](glm::vec2 p) {
            return sdf::circle(p, {0, 0}, 0.74f);
        },
        [](glm::vec2 p) {
            // The gradient runs along the diagonal, lightest at the upper left: at (-0.5, 0.5) t
            // is 0.92 and at (0.5, -0.5) it is 0.08.
            float t = glm::clamp(0.5f + 0.6f * (p.y - p.x) * 0.7f, 0.0f, 1.0f);
            return glm::vec4(
                glm::mix(glm::vec3(0.9f, 0.6f, 0.08f), glm::vec3(1.0f, 0.88f, 0.35f), t), 1.0f);
        });
    c.fill(
        [](glm::vec2 p) {
            return sdf::ring(p, {0, 0}, 0.63f, 0.03f);
        },
        {0.75f, 0.48f, 0.05f, 0.8f});
    auto star = [](glm::vec2 p) {
        glm::vec2 corners[10];
        // Corners alternate between the outer and inner radius every 36 degrees, starting at 90 so
        // that one point faces up. The count must stay even for the alternation to close.
        for (int k = 0; k < 10; ++k) {
            float a = glm::radians(90.0f + 36.0f * static_cast<float>(k));
            float r = k % 2 == 0 ? 0.45f : 0.19f;
            corners[k] = {r * std::cos(a), r * std::sin(a) - 0.02f};
        }
        return sdf::polygon(p, corners);
    };
    // Adding to p moves the dark copy left and down. It is drawn before the light star, which
    // covers all but a thin edge of it.
    c.fill([&](glm::vec2 p) { return star(p + glm::vec2(0.02f, 0.03f)); },
           {0.6f, 0.35f, 0.02f, 0.8f});
    c.fill(star, {1.0f, 0.95f, 0.7f, 1.0f});
    c.fill(
        [](glm::vec2 p) {
            return arc(p, {0, 0}, 0.8f, 0.05f, 100.0f, 160.0f);
        },
        {1.0f, 1.0f, 0.9f, 0.7f}, 0.02f);
    return png(c);
}

std::vector<std::byte> drawLockIcon() {
    Canvas c(kSize, kSize);
    c.fill(
        [](glm::vec2 p) {
            return sdf::roundedBox(p, {0, 0}, {0.96f, 0.96f}, 0.16f);
        },
        {0.02f, 0.03f, 0.05f, 0.6f});
    const glm::vec4 metal{0.95f, 0.8f, 0.3f, 1.0f};
    auto shackle = [](glm::vec2 p) {
        // The half circle ends at x = -0.24 and 0.24, exactly where the legs begin, and the legs'
        // radius is half the arc's thickness, so the bow runs into them smoothly.
        float bow = arc(p, {0.0f, 0.14f}, 0.24f, 0.1f, 0.0f, 180.0f);
        float legs = sdf::unite(sdf::capsule(p, {-0.24f, 0.14f}, {-0.24f, -0.05f}, 0.05f),
                                sdf::capsule(p, {0.24f, 0.14f}, {0.24f, -0.05f}, 0.05f));
        return sdf::unite(bow, legs);
    };
    // The shackle goes before the body: its legs reach down to y = -0.05, below the body's top
    // edge at 0.06, and the body then hides their ends.
    ink(c, shackle, {0.8f, 0.82f, 0.86f, 1.0f});
    ink(
        c,
        [](glm::vec2 p) {
            float body = sdf::roundedBox(p, {0.0f, -0.24f}, {0.38f, 0.3f}, 0.07f);
            glm::vec2 slot[] = {{-0.04f, -0.2f}, {0.04f, -0.2f}, {0.07f, -0.4f}, {-0.07f, -0.4f}};
            float hole = sdf::unite(sdf::circle(p, {0.0f, -0.16f}, 0.075f), sdf::polygon(p, slot));
            // The keyhole is cut out of the body instead of painted on it, so what was drawn
            // before shows through.
            return sdf::subtract(body, hole);
        },
        metal);
    return png(c);
}

// --- menu buttons

std::vector<std::byte> drawArrowIcon() {
    Canvas c(kSize, kSize);
    buttonBase(c, {0.3f, 0.62f, 0.98f}, {0.08f, 0.3f, 0.7f}, 0.95f);
    ink(c, [](glm::vec2 p) {
        // Both strokes end at (0.2, 0.0), where their round caps merge into the tip of the
        // chevron.
        return sdf::unite(sdf::capsule(p, {-0.14f, 0.36f}, {0.2f, 0.0f}, 0.1f),
                          sdf::capsule(p, {-0.14f, -0.36f}, {0.2f, 0.0f}, 0.1f));
    });
    return png(c);
}

std::vector<std::byte> drawBackIcon() {
    Canvas c(kSize, kSize);
    darkButton(c);
    ink(c, [](glm::vec2 p) {
        glm::vec2 head[] = {{-0.5f, 0.08f}, {-0.14f, 0.4f}, {-0.14f, -0.24f}};
        // The right half of a circle, from y = -0.38 up to 0.14. The two straight pieces start at
        // those ends with radius 0.08, half the arc's thickness, so the three read as one bent
        // stroke.
        float shaft = arc(p, {0.06f, -0.12f}, 0.26f, 0.16f, -90.0f, 90.0f);
        float top = sdf::capsule(p, {-0.2f, 0.14f}, {0.06f, 0.14f}, 0.08f);
        float tail = sdf::capsule(p, {0.06f, -0.38f}, {-0.16f, -0.38f}, 0.08f);
        return sdf::unite(sdf::polygon(p, head) - 0.02f, sdf::unite(shaft, sdf::unite(top, tail)));
    });
    return png(c);
}

}  // namespace sw::assetgen
