// Structures: the radar station, the fuel depot, and the airfield's hangar, control tower and
// an office block.
#include <cmath>
#include <glm/glm.hpp>
#include <numbers>
#include <vector>

#include "tools/assetgen/meshes/mesh_builder.h"
#include "tools/assetgen/meshes/meshes.h"

namespace sw::assetgen {
namespace {

const Rgb kConcrete{0.68f, 0.67f, 0.63f};
const Rgb kWindow{0.16f, 0.24f, 0.33f};

// A parabolic dish facing +z with its rim at radius, as a closed shell of some thickness.
void dish(MeshBuilder& b, float radius, float depth, float thickness, int sides) {
    // The rings run from the centre out along the front face, then back in along the rear, each
    // rear ring one thickness behind its twin. Height follows the square of the radius: with
    // radius 2.4 and depth 0.7, the ring at 1.2 lies at 0.175. The zero-radius rings at both ends
    // close the shell.
    const int steps = 4;
    std::vector<std::vector<glm::vec3>> rings;
    std::vector<std::optional<Rgb>> colours;
    rings.push_back(ellipseRing({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f}, sides));
    for (int i = 1; i <= steps; ++i) {
        float r = radius * static_cast<float>(i) / steps;
        rings.push_back(
            ellipseRing({0.0f, 0.0f, depth * (r / radius) * (r / radius)}, {r, r}, sides));
    }
    for (int i = steps; i >= 1; --i) {
        float r = radius * static_cast<float>(i) / steps;
        rings.push_back(ellipseRing({0.0f, 0.0f, depth * (r / radius) * (r / radius) - thickness},
                                    {r, r}, sides));
    }
    rings.push_back(ellipseRing({0.0f, 0.0f, -thickness}, {0.0f, 0.0f}, sides));
    // One colour for each strip between two rings. Strips 0 to 3 are the light front face; strip 4
    // is the rim's edge, which is dark like the back.
    for (std::size_t i = 0; i + 1 < rings.size(); ++i)
        colours.push_back(i < steps ? Rgb{0.86f, 0.87f, 0.85f} : Rgb{0.55f, 0.57f, 0.56f});
    b.loftRings(rings, false, false, colours);
}

}  // namespace

MeshData buildRadar() {
    MeshBuilder b;
    b.colour(kConcrete);
    b.box({0.0f, 0.4f, 0.0f}, {5.0f, 0.8f, 5.0f});
    b.colour({0.42f, 0.46f, 0.36f});
    b.box({-1.1f, 1.8f, -1.2f}, {2.2f, 2.0f, 2.0f});
    b.colour(kWindow);
    // The cabin's front wall is at z = -0.2; the pane reaches -0.17 and so shows in front of it.
    b.box({-1.1f, 2.0f, -0.19f}, {1.2f, 0.6f, 0.04f});
    b.colour({0.5f, 0.52f, 0.5f});
    b.tube({0.8f, 0.8f, 0.6f}, {0.8f, 6.2f, 0.6f}, 0.32f, 0.22f, 8);
    for (float y : {2.2f, 3.8f, 5.2f}) b.box({0.8f, y, 0.6f}, {1.1f, 0.12f, 0.12f});
    b.colour({0.3f, 0.32f, 0.32f});
    b.tube({0.8f, 6.2f, 0.6f}, {0.8f, 6.55f, 0.6f}, 0.6f, 0.6f, 10);

    // The dish looks ahead and a little up.
    b.push();
    b.translate({0.8f, 8.1f, 1.3f});
    // A negative turn about x lifts the +z axis, so the dish looks 20 degrees above the horizon.
    // All up to the pop, struts and receiver included, is placed in the dish's own frame.
    b.rotate(-20.0f, {1.0f, 0.0f, 0.0f});
    b.colour({0.5f, 0.52f, 0.5f});
    b.box({0.0f, -1.0f, -0.45f}, {0.5f, 2.0f, 0.5f});
    dish(b, 2.4f, 0.7f, 0.12f, 12);
    glm::vec3 focus(0.0f, 0.0f, 1.6f);
    b.colour({0.35f, 0.36f, 0.36f});
    for (int k = 0; k < 3; ++k) {
        float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / 3.0f + 0.5f;
        // At radius 2.2 the dish is 0.7 * (2.2 / 2.4)^2 = 0.59 deep, so z = 0.6 starts the strut
        // on its face. New dish sizes need new numbers here.
        glm::vec3 rim(2.2f * std::cos(a), 2.2f * std::sin(a), 0.6f);
        b.tube(rim, focus, 0.04f, 0.04f, 4);
    }
    b.box(focus, {0.3f, 0.3f, 0.3f});
    b.pop();
    return b.finish();
}

MeshData buildFuelDepot() {
    MeshBuilder b;
    b.colour(kConcrete);
    b.box({0.0f, 0.15f, 0.0f}, {16.0f, 0.3f, 12.0f});
    // The bund wall that would hold a spill.
    b.colour(kConcrete * 0.85f);
    for (float z : {-5.8f, 5.8f}) b.box({0.0f, 0.8f, z}, {16.0f, 1.0f, 0.4f});
    // The side walls are 11.2 long, the clear space between the inner faces of the front and back
    // walls at 5.6, so the corners do not overlap.
    for (float x : {-7.8f, 7.8f}) b.box({x, 0.8f, 0.0f}, {0.4f, 1.0f, 11.2f});
    // Two storage tanks with shallow roofs, a walkway ladder and the pipe between them.
    for (float x : {-3.6f, 3.6f}) {
        b.colour({0.55f, 0.58f, 0.45f});
        b.tube({x, 0.3f, -0.8f}, {x, 5.2f, -0.8f}, 2.8f, 2.8f, 12);
        b.colour({0.75f, 0.2f, 0.15f});
        // A painted band, 0.05 wider than the tank so that it covers the wall beneath.
        b.tube({x, 4.2f, -0.8f}, {x, 4.6f, -0.8f}, 2.85f, 2.85f, 12);
        b.colour({0.48f, 0.5f, 0.4f});
        b.tube({x, 5.2f, -0.8f}, {x, 5.9f, -0.8f}, 2.8f, 0.6f, 12);
        b.colour({0.3f, 0.3f, 0.3f});
        b.box({x, 2.8f, 1.95f}, {0.5f, 5.0f, 0.1f});
    }
    b.colour({0.35f, 0.35f, 0.33f});
    b.tube({-3.6f, 1.0f, 2.6f}, {3.6f, 1.0f, 2.6f}, 0.25f, 0.25f, 6);
    // The pump house at the front.
    b.colour({0.52f, 0.5f, 0.44f});
    b.box({0.0f, 1.3f, 4.2f}, {2.6f, 2.0f, 1.8f});
    b.colour(kWindow);
    b.box({0.0f, 1.0f, 5.12f}, {1.0f, 1.4f, 0.04f});
    return b.finish();
}

MeshData buildHangar() {
    const float halfWidth = 15.0f, height = 12.0f, halfDepth = 18.0f;
    MeshBuilder b;
    b.colour(kConcrete);
    b.box({0.0f, 0.1f, 0.0f}, {2.0f * halfWidth + 2.0f, 0.2f, 2.0f * halfDepth + 6.0f});

    // Extrudes a half ellipse from z0 to z1, standing on the slab's top at 0.2. A positive grow
    // makes it larger than the roof, a negative one smaller, so the same shape serves for roof,
    // end walls and ribs.
    auto arch = [&](float grow, float z0, float z1) {
        std::vector<glm::vec3> profile;
        const int segments = 12;
        for (int i = 0; i <= segments; ++i) {
            float a = std::numbers::pi_v<float> * static_cast<float>(i) / segments;
            profile.push_back(
                {(halfWidth + grow) * std::cos(a), 0.2f + (height + grow) * std::sin(a), z0});
        }
        b.extrude(profile, {0.0f, 0.0f, z1 - z0});
    };
    b.colour({0.5f, 0.55f, 0.5f});
    arch(0.0f, -halfDepth + 0.3f, halfDepth - 0.3f);
    // End walls, set just inside the roof's edge.
    b.colour({0.7f, 0.7f, 0.66f});
    // The roof stops 0.3 short of either end and these thin slabs fill the rest, 0.1 smaller so
    // the roof's edge stands out round them.
    arch(-0.1f, -halfDepth, -halfDepth + 0.3f);
    arch(-0.1f, halfDepth - 0.3f, halfDepth);
    b.colour({0.42f, 0.46f, 0.42f});
    for (float z : {-halfDepth - 0.2f, -6.0f, 6.0f, halfDepth - 0.3f}) arch(0.25f, z, z + 0.5f);

    // The big sliding door on the front, in four leaves.
    for (int i = 0; i < 4; ++i) {
        // Leaf centres fall at -6.75, -2.25, 2.25 and 6.75. Leaves 4.4 wide on a pitch of 4.5
        // leave a 0.1 gap between neighbours.
        float x = -6.75f + 4.5f * static_cast<float>(i);
        b.colour(i % 2 == 0 ? Rgb{0.3f, 0.32f, 0.34f} : Rgb{0.34f, 0.36f, 0.38f});
        b.box({x, 4.7f, halfDepth + 0.35f}, {4.4f, 9.0f, 0.3f});
    }
    b.colour({0.85f, 0.65f, 0.1f});
    b.box({0.0f, 9.45f, halfDepth + 0.35f}, {18.0f, 0.3f, 0.34f});
    b.colour(kWindow);
    b.box({11.5f, 2.0f, halfDepth + 0.3f}, {1.2f, 2.2f, 0.2f});
    return b.finish();
}

MeshData buildControlTower() {
    MeshBuilder b;
    b.colour({0.78f, 0.77f, 0.72f});
    b.box({0.0f, 3.0f, 0.0f}, {10.0f, 6.0f, 10.0f});
    b.colour(kWindow);
    // One box slightly wider than the walls shows as a window band on all four sides.
    b.box({0.0f, 3.6f, 0.0f}, {10.1f, 1.4f, 10.1f});
    b.colour({0.72f, 0.71f, 0.66f});
    b.box({0.0f, 13.0f, 0.0f}, {4.0f, 14.0f, 4.0f});
    b.colour(kWindow);
    b.box({0.0f, 13.0f, 0.0f}, {0.8f, 12.0f, 4.06f});

    // The glass cab flares outward like an upturned cup under a wide roof.
    b.colour({0.62f, 0.61f, 0.58f});
    LoftSection floor[] = {{20.0f, {0, 0}, {3.2f, 3.2f}}, {20.4f, {0, 0}, {3.3f, 3.3f}}};
    LoftSection glass[] = {{20.4f, {0, 0}, {3.25f, 3.25f}}, {22.8f, {0, 0}, {3.85f, 3.85f}}};
    LoftSection roof[] = {{22.8f, {0, 0}, {4.1f, 4.1f}}, {23.3f, {0, 0}, {4.0f, 4.0f}}};
    b.push();
    // Lofts run along z, and this turn takes +z to +y, so the section positions above read as
    // heights: the floor starts at 20.0, the top of the shaft.
    b.rotate(-90.0f, {1.0f, 0.0f, 0.0f});
    b.loft(floor, 8, 0.3926991f);
    b.colour({0.2f, 0.35f, 0.42f});
    b.loft(glass, 8, 0.3926991f);
    b.colour({0.35f, 0.36f, 0.38f});
    b.loft(roof, 8, 0.3926991f);
    b.pop();
    b.colour({0.3f, 0.3f, 0.3f});
    b.tube({1.5f, 23.3f, 0.0f}, {1.5f, 26.0f, 0.0f}, 0.08f, 0.05f, 5);
    b.colour({0.95f, 0.15f, 0.1f});
    b.sphere({1.5f, 26.1f, 0.0f}, {0.2f, 0.2f, 0.2f}, 3, 6);
    b.colour({0.9f, 0.9f, 0.88f});
    b.box({-1.5f, 23.6f, 0.0f}, {1.2f, 0.6f, 1.2f});
    return b.finish();
}

MeshData buildBlockBuilding() {
    const glm::vec3 size{16.0f, 0.0f, 12.0f};
    const float storey = 3.6f;
    const int storeys = 3;
    MeshBuilder b;
    for (int i = 0; i < storeys; ++i) {
        // Each storey stacks 1.2 of wall under 2.4 of glass: the second has wall from 3.6 to 4.8
        // and glass up to 7.2. The glass is set back 0.15 on each side.
        float y0 = storey * static_cast<float>(i);
        b.colour({0.8f, 0.76f, 0.68f});
        b.box({0.0f, y0 + 0.6f, 0.0f}, {size.x, 1.2f, size.z});
        b.colour(kWindow);
        b.box({0.0f, y0 + 2.4f, 0.0f}, {size.x - 0.3f, 2.4f, size.z - 0.3f});
        // Mullions divide the window bands into panes.
        b.colour({0.7f, 0.68f, 0.62f});
        // Seven mullions 2.0 apart make eight panes over the 16 width, and five below make six
        // over the 12 depth. These counts do not follow size, so change them together.
        for (int k = 1; k < 8; ++k) {
            float x = -size.x * 0.5f + 2.0f * static_cast<float>(k);
            for (float z : {size.z * 0.5f - 0.1f, -size.z * 0.5f + 0.1f})
                b.box({x, y0 + 2.4f, z}, {0.25f, 2.4f, 0.2f});
        }
        for (int k = 1; k < 6; ++k) {
            float z = -size.z * 0.5f + 2.0f * static_cast<float>(k);
            for (float x : {size.x * 0.5f - 0.1f, -size.x * 0.5f + 0.1f})
                b.box({x, y0 + 2.4f, z}, {0.2f, 2.4f, 0.25f});
        }
    }
    float top = storey * storeys;
    b.colour({0.8f, 0.76f, 0.68f});
    b.box({0.0f, top + 0.5f, 0.0f}, {size.x, 1.0f, size.z});
    b.colour({0.55f, 0.56f, 0.57f});
    // The unit's underside is at top + 1.0, so it rests on the roof slab.
    b.box({3.0f, top + 1.6f, -2.0f}, {3.0f, 1.2f, 2.5f});
    b.colour({0.45f, 0.4f, 0.35f});
    b.tube({-4.0f, top + 1.0f, 1.5f}, {-4.0f, top + 3.2f, 1.5f}, 1.1f, 1.1f, 8);
    return b.finish();
}

}  // namespace sw::assetgen
