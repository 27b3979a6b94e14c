// Menu art: the mission-type emblems (a pictogram on a round badge, one colour per type),
// the game's winged logo, and the plates that panels and wide buttons are drawn on. Same drawing
// rules as the HUD icons: shapes in ink with a soft shadow.
#include <cmath>
#include <glm/glm.hpp>

#include "tools/assetgen/common/png_writer.h"
#include "tools/assetgen/textures/canvas.h"
#include "tools/assetgen/textures/icon_style.h"
#include "tools/assetgen/textures/textures.h"

namespace sw::assetgen {
namespace {

// Builds each picture by layering signed-distance shapes on a Canvas from back to front and
// returning the encoded PNG bytes. Lambdas give the distance from a point to a shape, and a flat
// colour or a gradient paints it. Mission emblems share one badge and add a pictogram chosen by
// type, while the logo sets the same jet shape on a smaller badge between wings. The order of the
// fills matters, since later layers cover earlier ones.
constexpr int kSize = kIconSize;

// Blends linearly from bottom at y0 to top at y1 and holds the end colours outside that range.
// With -0.9 and 0.9, a point at y = 0 gets the even mix of both. y0 and y1 must differ, as their
// difference is the divisor. The lambda captures by value because it outlives this call.
Paint gradient(glm::vec3 top, glm::vec3 bottom, float y0, float y1, float alpha = 1.0f) {
    return [=](glm::vec2 p) {
        return glm::vec4(glm::mix(bottom, top, glm::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f)),
                         alpha);
    };
}

// A jet seen from above, nose up, centred on c, span about 2 * s.
float jet(glm::vec2 p, glm::vec2 c, float s, float turnDeg = 0.0f) {
    // Moves the point into the jet's own unit frame, so the outline below is written once for
    // every position, size and turn.
    const glm::vec2 q = sdf::rotate(p - c, turnDeg) / s;
    const glm::vec2 wings[] = {{0.0f, 0.35f},  {0.95f, -0.25f},  {0.95f, -0.42f},
                               {0.0f, -0.18f}, {-0.95f, -0.42f}, {-0.95f, -0.25f}};
    const glm::vec2 tail[] = {{0.0f, -0.55f}, {0.42f, -0.85f},  {0.42f, -0.97f},
                              {0.0f, -0.85f}, {-0.42f, -0.97f}, {-0.42f, -0.85f}};
    float d = sdf::capsule(q, {0.0f, -0.9f}, {0.0f, 0.85f}, 0.13f);
    d = sdf::unite(d, sdf::polygon(q, wings));
    d = sdf::unite(d, sdf::polygon(q, tail));
    // Dividing by s shrank the distances too, so multiplying restores canvas units. Without it,
    // edge and shadow widths would vary with the jet's size.
    return d * s;
}

// Lays down the badge, so it must run before the pictogram is inked or it would cover it. The
// shadow disc is slightly larger and sits 0.03 lower: it reaches y = -0.95 against the badge's
// -0.9, but stops at 0.89 on top, so it shows mainly below.
void emblemBase(Canvas& c, glm::vec3 top, glm::vec3 bottom) {
    c.fill(
        [](glm::vec2 p) {
            return sdf::circle(p, {0.0f, -0.03f}, 0.92f);
        },
        {0, 0, 0, 0.4f}, 0.08f);
    c.fill(
        [](glm::vec2 p) {
            return sdf::circle(p, {0.0f, 0.0f}, 0.9f);
        },
        gradient(top, bottom, -0.9f, 0.9f));
    c.fill(
        [](glm::vec2 p) {
            return sdf::ring(p, {0.0f, 0.0f}, 0.86f, 0.05f);
        },
        {1.0f, 0.86f, 0.4f, 1.0f});
    c.fill(
        [](glm::vec2 p) {
            return sdf::ring(p, {0.0f, 0.0f}, 0.76f, 0.015f);
        },
        {1.0f, 1.0f, 1.0f, 0.45f});
}

}  // namespace

// Starts a fresh canvas, paints the badge in the type's colours, then draws the pictogram over it.
// Any type other than 0, 1 or 2, negative values included, falls through to the dogfight emblem,
// so a new type needs its own case above the default.
std::vector<std::byte> drawMissionIcon(int type) {
    Canvas c(kSize, kSize);
    switch (type) {
        case 0:  // gunship: a jet with its guns' tracers ahead of it
            emblemBase(c, {0.25f, 0.5f, 0.85f}, {0.06f, 0.16f, 0.38f});
            ink(c, [](glm::vec2 p) {
                // The nose ends near y = 0.23 (-0.18 + 0.98 * 0.42), which leaves a gap before the
                // first tracers at about 0.3.
                float d = jet(p, {0.0f, -0.18f}, 0.42f);
                for (float x : {-0.12f, 0.12f})
                    for (float y : {0.32f, 0.5f})
                        d = sdf::unite(d, sdf::capsule(p, {x, y}, {x, y + 0.1f}, 0.025f));
                return d;
            });
            break;
        case 1:  // ground attack: a tank under a falling bomb
            emblemBase(c, {0.5f, 0.62f, 0.28f}, {0.18f, 0.26f, 0.08f});
            ink(c, [](glm::vec2 p) {
                float hull = sdf::roundedBox(p, {0.0f, -0.38f}, {0.46f, 0.11f}, 0.08f);
                float turret = sdf::roundedBox(p, {-0.05f, -0.2f}, {0.2f, 0.09f}, 0.06f);
                float barrel = sdf::capsule(p, {0.1f, -0.18f}, {0.5f, -0.1f}, 0.035f);
                // The corner radius equals the half width, which rounds the bomb's ends fully. The
                // fins start at y = 0.45, below the body's top at 0.49, so the two overlap and
                // read as one shape.
                float bomb = sdf::roundedBox(p, {-0.05f, 0.3f}, {0.1f, 0.19f}, 0.1f);
                const glm::vec2 fins[] = {
                    {-0.2f, 0.6f}, {0.1f, 0.6f}, {0.0f, 0.45f}, {-0.1f, 0.45f}};
                return sdf::unite(sdf::unite(hull, turret),
                                  sdf::unite(barrel, sdf::unite(bomb, sdf::polygon(p, fins))));
            });
            break;
        case 2:  // peak hits: a crosshair over a mountain ridge
            emblemBase(c, {0.85f, 0.45f, 0.2f}, {0.38f, 0.12f, 0.05f});
            ink(c, [](glm::vec2 p) {
                // The fourth point, (0.2, 0.3), is the summit. The crosshair below repeats it as
                // its centre, so move them together.
                const glm::vec2 ridge[] = {{-0.62f, -0.45f},
                                           {-0.25f, 0.1f},
                                           {-0.08f, -0.1f},
                                           {0.2f, 0.3f},
                                           {0.62f, -0.45f}};
                return sdf::polygon(p, ridge);
            });
            // A separate fill after the ridge, because the crosshair has its own colour and must
            // lie on top. Its arms run from 0.12 to 0.3 out from the centre and so cross the ring
            // at radius 0.2.
            c.fill(
                [](glm::vec2 p) {
                    float d = sdf::ring(p, {0.2f, 0.3f}, 0.2f, 0.05f);
                    for (glm::vec2 dir :
                         {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)})
                        d = sdf::unite(d, sdf::capsule(p, glm::vec2(0.2f, 0.3f) + dir * 0.12f,
                                                       glm::vec2(0.2f, 0.3f) + dir * 0.3f, 0.025f));
                    return d;
                },
                {1.0f, 0.25f, 0.18f, 1.0f});
            break;
        default:  // dogfight: two jets crossing
            emblemBase(c, {0.6f, 0.3f, 0.75f}, {0.22f, 0.07f, 0.32f});
            ink(c, [](glm::vec2 p) {
                return sdf::unite(jet(p, {-0.2f, 0.05f}, 0.3f, -35.0f),
                                  jet(p, {0.22f, -0.1f}, 0.3f, 40.0f));
            });
            break;
    }
    return png(c);
}

// 192 x 96: gold pilot's wings spread from a blue badge that carries a jet.
std::vector<std::byte> drawGameLogo() {
    Canvas c(192, 96);
    // Folding x with abs means only the right wing is described. Each lower feather drops by 0.11
    // and is 0.14 shorter, so the tips go 0.95, 0.81, 0.67, 0.53.
    const auto wings = [](glm::vec2 p) {
        const glm::vec2 q{std::abs(p.x), p.y};  // the right wing, mirrored
        // A huge starting distance lets the first feather win the union.
        float d = 1e9f;
        for (int feather = 0; feather < 4; ++feather) {
            const float y = 0.2f - 0.11f * static_cast<float>(feather);
            const float tip = 0.95f - 0.14f * static_cast<float>(feather);
            d = sdf::unite(d, sdf::capsule(q, {0.2f, y - 0.04f}, {tip, y + 0.06f}, 0.035f));
        }
        return d;
    };
    // Inked before the badge, whose disc of radius 0.34 then hides the feather roots at x = 0.2.
    ink(c, wings, {1.0f, 0.8f, 0.32f, 1.0f});
    c.fill(
        [](glm::vec2 p) {
            return sdf::circle(p, {0.0f, -0.03f}, 0.36f);
        },
        {0, 0, 0, 0.4f}, 0.06f);
    c.fill(
        [](glm::vec2 p) {
            return sdf::circle(p, {0.0f, 0.0f}, 0.34f);
        },
        gradient({0.25f, 0.5f, 0.85f}, {0.06f, 0.16f, 0.38f}, -0.34f, 0.34f));
    c.fill(
        [](glm::vec2 p) {
            return sdf::ring(p, {0.0f, 0.0f}, 0.32f, 0.02f);
        },
        {1.0f, 0.86f, 0.4f, 1.0f});
    ink(c, [](glm::vec2 p) { return jet(p, {0.0f, 0.0f}, 0.21f); });
    return png(c);
}

// Stacks a shadow, a slightly translucent body, a gold outline and a faint light strip near the
// top edge. The gradient limits of -0.44 and 0.44 repeat the half height, so change them along
// with it.
std::vector<std::byte> drawPanelPlate() {
    Canvas c(512, 256);
    const glm::vec2 half{0.94f, 0.44f};
    c.fill(
        [&](glm::vec2 p) {
            return sdf::roundedBox(p, {0.0f, -0.02f}, half, 0.1f);
        },
        {0, 0, 0, 0.45f}, 0.05f);
    c.fill(
        [&](glm::vec2 p) {
            return sdf::roundedBox(p, {0.0f, 0.0f}, half, 0.09f);
        },
        gradient({0.14f, 0.2f, 0.3f}, {0.05f, 0.07f, 0.11f}, -0.44f, 0.44f, 0.92f));
    c.fill(
        [&](glm::vec2 p) {
            return std::abs(sdf::roundedBox(p, {0, 0}, half, 0.09f)) - 0.008f;
        },
        {1.0f, 0.8f, 0.35f, 1.0f});
    c.fill(
        [&](glm::vec2 p) {
            return sdf::roundedBox(p, {0.0f, 0.36f}, {0.86f, 0.012f}, 0.01f);
        },
        {1.0f, 1.0f, 1.0f, 0.18f});
    return png(c);
}

// 512 x 128: a glossy pill for wide buttons; `hue` 0 orange (go), 1 green (buy), 2 grey.
std::vector<std::byte> drawButtonPlate(int hue) {
    Canvas c(512, 128);
    const glm::vec3 tops[] = {{1.0f, 0.66f, 0.18f}, {0.45f, 0.85f, 0.3f}, {0.55f, 0.6f, 0.66f}};
    const glm::vec3 bottoms[] = {{0.85f, 0.3f, 0.04f}, {0.1f, 0.5f, 0.12f}, {0.22f, 0.25f, 0.3f}};
    // The corner radius of 0.19 used below nearly equals the half height of 0.2, which makes the
    // ends almost semicircular.
    const glm::vec2 half{0.96f, 0.2f};
    c.fill(
        [&](glm::vec2 p) {
            return sdf::roundedBox(p, {0.0f, -0.015f}, half, 0.2f);
        },
        {0, 0, 0, 0.4f}, 0.03f);
    c.fill(
        [&](glm::vec2 p) {
            return sdf::roundedBox(p, {0.0f, 0.0f}, half, 0.19f);
        },
        gradient(tops[hue], bottoms[hue], -0.2f, 0.2f));
    // The gloss spans y = 0.03 to 0.15, staying within the upper half and clear of the rim, which
    // is drawn last.
    c.fill(
        [&](glm::vec2 p) {
            return sdf::roundedBox(p, {0.0f, 0.09f}, {0.88f, 0.06f}, 0.06f);
        },
        {1.0f, 1.0f, 1.0f, 0.28f});
    c.fill(
        [&](glm::vec2 p) {
            return std::abs(sdf::roundedBox(p, {0, 0}, half, 0.19f)) - 0.006f;
        },
        {1.0f, 1.0f, 1.0f, 0.7f});
    return png(c);
}

}  // namespace sw::assetgen
