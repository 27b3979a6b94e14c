// Ground targets on wheels and tracks: a battle tank and a covered army truck.
#include <glm/glm.hpp>
#include <vector>

#include "tools/assetgen/meshes/mesh_builder.h"
#include "tools/assetgen/meshes/meshes.h"

namespace sw::assetgen {
namespace {

// A side outline given as (z, y) points, extruded across x from x0 to x1.
void sideProfile(MeshBuilder& b, std::initializer_list<glm::vec2> zy, float x0, float x1) {
    // Corners must go round a convex outline, because the end caps are fans from the first point.
    // x1 may be less than x0: loftRings works out the winding from the direction of the sweep.
    std::vector<glm::vec3> polygon;
    // The vec2 holds z in its x and height in its y, hence the swapped look of p.y and p.x.
    for (glm::vec2 p : zy) polygon.push_back({x0, p.y, p.x});
    b.extrude(polygon, {x1 - x0, 0.0f, 0.0f});
}

// A wheel turning about x: its hub faces outward on the +x side.
void wheel(MeshBuilder& b, glm::vec3 centre, float radius, float width, Rgb tyre, Rgb hub) {
    // Saved and restored so that the tyre and hub colours do not leak into whatever the caller
    // draws next.
    b.push();
    b.colour(tyre);
    b.tube(centre - glm::vec3(width * 0.5f, 0, 0), centre + glm::vec3(width * 0.5f, 0, 0), radius,
           radius, 10);
    b.colour(hub);
    // The hub goes on the face away from the vehicle's middle, so a wheel at negative x gets it on
    // its -x face; x = 0 counts as the +x side.
    float side = centre.x >= 0.0f ? 1.0f : -1.0f;
    glm::vec3 face = centre + glm::vec3(side * width * 0.5f, 0, 0);
    b.tube(face, face + glm::vec3(side * 0.04f, 0, 0), radius * 0.5f, radius * 0.45f, 8);
    b.pop();
}

}  // namespace

MeshData buildTank() {
    const Rgb olive{0.36f, 0.4f, 0.23f};
    const Rgb darkOlive{0.27f, 0.3f, 0.18f};
    const Rgb track{0.14f, 0.14f, 0.13f};
    MeshBuilder b;

    for (float side : {1.0f, -1.0f}) {
        // On the -x side outer is less than inner, so the track is swept towards -x.
        float inner = side * 0.85f, outer = side * 1.55f;
        b.colour(track);
        sideProfile(b,
                    {{-3.2f, 0.45f},
                     {-2.8f, 0.0f},
                     {2.8f, 0.0f},
                     {3.3f, 0.5f},
                     {3.05f, 0.95f},
                     {-3.0f, 0.95f}},
                    inner, outer);
        // Road wheels stand at z = -2.3, -1.15, 0, 1.15 and 2.3. They are 0.76 wide against the
        // track's 0.7, so each face shows 0.03 proud of the track block instead of being buried in
        // it.
        for (int i = 0; i < 5; ++i)
            wheel(b, {side * 1.2f, 0.42f, -2.3f + 1.15f * static_cast<float>(i)}, 0.36f, 0.76f,
                  {0.22f, 0.23f, 0.2f}, {0.3f, 0.32f, 0.26f});
    }
    b.colour(darkOlive);
    // The lower hull fills the gap between the tracks' inner faces at x = -0.85 and 0.85, with its
    // belly 0.35 off the ground.
    sideProfile(b, {{-3.1f, 0.35f}, {2.9f, 0.35f}, {3.3f, 0.9f}, {-3.2f, 0.9f}}, -0.85f, 0.85f);
    // Upper hull over the tracks, with a sloped glacis at the front.
    b.colour(olive);
    // Starting at y = 0.9 sinks this hull 0.05 into the track tops at 0.95, which leaves no gap
    // between them.
    sideProfile(b, {{-3.25f, 0.9f}, {3.45f, 0.9f}, {2.6f, 1.4f}, {-3.25f, 1.4f}}, -1.62f, 1.62f);

    // Turret: a low faceted wedge, wider at the base.
    std::vector<std::vector<glm::vec3>> turret(2);
    // Six (x, z) corners in order round the plan. Both rings take them in the same order, since
    // loftRings joins corner k of one to corner k of the next.
    for (auto [x, z] : {std::pair{-0.85f, 1.3f},
                        {-1.35f, 0.3f},
                        {-1.3f, -1.7f},
                        {1.3f, -1.7f},
                        {1.35f, 0.3f},
                        {0.85f, 1.3f}}) {
        // The base sits on the hull top at y = 1.4. The front edge, z = 1.3, lands at 1.0 here and
        // at 0.755 on the roof, which gives the sloping face.
        turret[0].push_back({x, 1.4f, z - 0.3f});
        turret[1].push_back({x * 0.82f, 2.1f, z * 0.85f - 0.35f});
    }
    b.loftRings(turret, true, true);
    b.colour(darkOlive);
    b.box({0.0f, 1.72f, 0.95f}, {0.7f, 0.5f, 0.4f});
    // The barrel starts inside the box, whose front is at z = 1.15, and runs 0.1 into the muzzle
    // piece, so neither joint shows a gap.
    b.tube({0.0f, 1.72f, 1.1f}, {0.0f, 1.72f, 4.4f}, 0.13f, 0.11f, 8);
    b.tube({0.0f, 1.72f, 4.3f}, {0.0f, 1.72f, 4.8f}, 0.18f, 0.18f, 8);
    b.tube({0.55f, 2.1f, -0.9f}, {0.55f, 2.4f, -0.9f}, 0.32f, 0.28f, 8);
    b.colour({0.2f, 0.2f, 0.2f});
    b.tube({-0.8f, 2.1f, -1.5f}, {-0.8f, 3.6f, -1.55f}, 0.025f, 0.02f, 4);
    return b.finish();
}

MeshData buildTruck() {
    const Rgb cab{0.45f, 0.47f, 0.32f};
    const Rgb canvas{0.36f, 0.4f, 0.27f};
    const Rgb chassis{0.15f, 0.15f, 0.15f};
    const Rgb tyre{0.1f, 0.1f, 0.1f};
    const Rgb hub{0.4f, 0.42f, 0.3f};
    MeshBuilder b;

    b.colour(chassis);
    // Spans z = -3.5 to 3.9, under both the cargo bed and the bonnet.
    b.box({0.0f, 0.75f, 0.2f}, {1.6f, 0.35f, 7.4f});
    b.box({0.0f, 0.8f, 3.95f}, {2.3f, 0.25f, 0.2f});

    b.colour(cab);
    // Bonnet, then the cab with a raked windscreen.
    sideProfile(b, {{2.95f, 0.9f}, {3.9f, 0.9f}, {3.9f, 1.75f}, {2.95f, 1.9f}}, -1.05f, 1.05f);
    // Begins at z = 3.0, so the bonnet's rear at 2.95 is hidden inside it.
    sideProfile(b, {{1.55f, 0.9f}, {3.0f, 0.9f}, {3.0f, 2.0f}, {2.6f, 2.85f}, {1.55f, 2.85f}},
                -1.2f, 1.2f);
    // The windscreen follows the cab's slope from (z 3.0, y 2.0) to (2.6, 2.85): at y = 2.07 the
    // cab is at z = 2.967 and the glass at 2.99. Without that gap the two surfaces would fight for
    // the same depth.
    b.colour({0.12f, 0.18f, 0.24f});
    // Windscreen and side windows, set a hair proud of the cab.
    b.quadFacing({-1.1f, 2.07f, 2.99f}, {1.1f, 2.07f, 2.99f}, {1.1f, 2.76f, 2.665f},
                 {-1.1f, 2.76f, 2.665f}, {0.0f, 0.43f, 0.9f});
    for (float side : {1.0f, -1.0f}) {
        float x = side * 1.205f;
        b.quadFacing({x, 2.05f, 1.75f}, {x, 2.05f, 2.55f}, {x, 2.7f, 2.55f}, {x, 2.7f, 1.75f},
                     {side, 0.0f, 0.0f});
    }
    b.colour({0.1f, 0.1f, 0.1f});
    b.box({0.0f, 1.35f, 3.92f}, {1.3f, 0.6f, 0.06f});
    b.colour({0.95f, 0.9f, 0.65f});
    for (float x : {-0.85f, 0.85f}) b.box({x, 1.45f, 3.93f}, {0.28f, 0.2f, 0.06f});

    // Cargo bed and its canvas cover.
    b.colour(cab);
    b.box({0.0f, 1.05f, -1.05f}, {2.4f, 0.3f, 5.0f});
    b.colour(canvas);
    // The hood's outline is drawn in x and y at the rear and swept forward to z = 1.35. Its feet
    // rest on the bed's top at y = 1.2.
    std::vector<glm::vec3> hood;
    for (glm::vec2 p : {glm::vec2{1.2f, 1.2f},
                        {1.2f, 2.45f},
                        {0.95f, 2.95f},
                        {0.45f, 3.15f},
                        {-0.45f, 3.15f},
                        {-0.95f, 2.95f},
                        {-1.2f, 2.45f},
                        {-1.2f, 1.2f}})
        hood.push_back({p.x, p.y, -3.5f});
    b.extrude(hood, {0.0f, 0.0f, 4.85f});

    // One front axle and two rear ones. The centre height equals the radius, 0.55, so the tyres
    // just reach the ground at y = 0.
    for (float side : {1.0f, -1.0f})
        for (float z : {3.05f, -1.45f, -2.75f})
            wheel(b, {side * 1.0f, 0.55f, z}, 0.55f, 0.42f, tyre, hub);
    return b.finish();
}

}  // namespace sw::assetgen
