// The aircraft: a swept-wing jet fighter (and its enemy variant), a heavy straight-wing
// attack plane with rear engine pods, and a propeller fighter. Fuselages are octagonal lofts
// with a flat top facet so the sun catches a clear ridge line; undersides are painted lighter.
#include <glm/glm.hpp>
#include <vector>

#include "tools/assetgen/meshes/mesh_builder.h"
#include "tools/assetgen/meshes/meshes.h"

namespace sw::assetgen {
namespace {

// This turn fits eight-sided lofts alone, being half of the 45 degrees between corners. The
// twelve-sided propeller fuselage passes pi / 12 to the same end.
constexpr float kOctagonFlatTop = 0.3926991f;  // pi / 8: a facet, not a corner, on top

const Rgb kGlass{0.12f, 0.2f, 0.3f};
const Rgb kNozzle{0.2f, 0.2f, 0.22f};
const Rgb kAfterglow{1.0f, 0.55f, 0.15f};
const Rgb kIntake{0.08f, 0.08f, 0.09f};
const Rgb kWhite{0.92f, 0.92f, 0.9f};

// Builds `part` on the right (+x) side and again mirrored onto the left.
template <class Part>
void bothSides(MeshBuilder& b, Part part) {
    // The part runs twice, so it must not depend on what its first run left behind. Anything on
    // the centre line belongs outside, or it would be built twice in one place.
    part();
    b.push();
    b.scale({-1.0f, 1.0f, 1.0f});
    part();
    b.pop();
}

// A fin standing on root, leaning outward by cant degrees from vertical.
void fin(MeshBuilder& b, glm::vec3 root, float cant, WingShape shape) {
    // The wing reaches out along +x, and turning it about z stands it up: a cant of 0 turns it the
    // full 90 degrees, a cant of 16 turns it 74 and leaves it leaning towards +x. Under bothSides
    // the mirrored copy leans the other way.
    b.push();
    b.translate(root);
    b.rotate(90.0f - cant, {0.0f, 0.0f, 1.0f});
    // The translation has already placed the root, so an offset in the shape would count twice.
    // Callers can therefore leave that field empty.
    shape.rootLeadingEdge = glm::vec3(0.0f);
    b.wing(shape);
    b.pop();
}

// Lofts a glass bubble from front to back, where front is the larger z. The end sections have zero
// radius and close to points. For the jet, 3.1 to 0.3 puts the sections at 3.1, 2.4, 1.7, 0.86 and
// 0.3. The centre line lies below the top of the fuselage, so the lower part of the bubble is
// buried and no seam shows.
void canopy(MeshBuilder& b, float front, float back, float baseY, glm::vec2 radius) {
    float mid = 0.5f * (front + back);
    LoftSection s[] = {
        {front, {0.0f, baseY}, {0.0f, 0.0f}},
        {front - 0.25f * (front - back), {0.0f, baseY + 0.05f}, radius * 0.8f},
        {mid, {0.0f, baseY + 0.08f}, radius},
        {back + 0.2f * (front - back), {0.0f, baseY + 0.04f}, radius * 0.75f},
        {back, {0.0f, baseY - 0.05f}, {0.0f, 0.0f}},
    };
    // The push and pop keep the glass colour and the switched-off belly paint from reaching the
    // parts built next, which count on the caller's paint.
    b.push();
    b.colour(kGlass);
    b.underside(std::nullopt);
    b.loft(s, 8, kOctagonFlatTop);
    b.pop();
}

// A wingtip or pylon missile along z, nose forward.
void slungMissile(MeshBuilder& b, glm::vec3 tail, float length, float radius) {
    b.push();
    b.colour(kWhite);
    b.underside(std::nullopt);
    glm::vec3 nose = tail + glm::vec3(0.0f, 0.0f, length);
    // The nose cone starts three radii behind the tip: a missile 2.3 long with radius 0.08 tapers
    // over its last 0.24.
    LoftSection s[] = {
        {tail.z, {tail.x, tail.y}, {radius, radius}},
        {nose.z - 3.0f * radius, {tail.x, tail.y}, {radius, radius}},
        {nose.z, {tail.x, tail.y}, {0.0f, 0.0f}, Rgb{0.35f, 0.35f, 0.38f}},
    };
    s[1].colour = Rgb{0.35f, 0.35f, 0.38f};
    b.loft(s, 6);
    for (int k = 0; k < 4; ++k) {
        b.push();
        b.translate(tail + glm::vec3(0.0f, 0.0f, 0.1f));
        // Turns of 45, 135, 225 and 315 degrees set the four fins in an X.
        b.rotate(45.0f + 90.0f * static_cast<float>(k), {0.0f, 0.0f, 1.0f});
        WingShape f{{0.0f, 0.0f, 2.0f * radius},
                    2.5f * radius,
                    1.2f * radius,
                    4.0f * radius,
                    -radius,
                    0.0f,
                    0.1f};
        b.wing(f);
        b.pop();
    }
    b.pop();
}

// What sets the two jets apart. Both share one hull, so a change to the shape in jet() alters the
// player's and the enemy's mesh together.
struct JetPaint {
    Rgb top;
    Rgb belly;
    Rgb radome;
    Rgb accent;
    bool twinTail;
    bool canards;
};

// Builds the hull from nose (+z) to tail, then the paired parts, then the fin of a single-tailed
// jet. The top and belly paint set first holds for all that follows, except where a part brackets
// its own colour with push and pop.
MeshData jet(const JetPaint& paint) {
    MeshBuilder b;
    b.colour(paint.top);
    b.underside(paint.belly);

    // The last section steps forward again, from -4.95 to -4.8, with a smaller radius. That folds
    // the skin inward into a hollow exhaust, so the sections must not be sorted by z.
    LoftSection body[] = {
        {5.0f, {0.0f, -0.05f}, {0.0f, 0.0f}, paint.radome},
        {4.2f, {0.0f, -0.02f}, {0.26f, 0.24f}, paint.radome},
        {3.3f, {0.0f, 0.0f}, {0.46f, 0.42f}},
        {2.0f, {0.0f, 0.02f}, {0.6f, 0.55f}},
        {0.4f, {0.0f, 0.0f}, {0.78f, 0.58f}},
        {-2.4f, {0.0f, 0.0f}, {0.74f, 0.55f}},
        {-4.2f, {0.0f, 0.02f}, {0.52f, 0.47f}, kNozzle},
        {-4.95f, {0.0f, 0.02f}, {0.44f, 0.42f}, kAfterglow},
        {-4.8f, {0.0f, 0.02f}, {0.3f, 0.28f}, kAfterglow},
    };
    b.loft(body, 8, kOctagonFlatTop);
    canopy(b, 3.1f, 0.3f, 0.42f, {0.34f, 0.36f});

    bothSides(b, [&] {
        // Side intakes under the wing roots.
        b.box({0.72f, -0.18f, 0.55f}, {0.42f, 0.56f, 2.5f});
        b.push();
        b.colour(kIntake);
        // The intake box ends at z = 0.55 + 1.25 = 1.8. This dark plate reaches 1.83, just proud
        // of it, so the two faces do not flicker against each other.
        b.box({0.72f, -0.18f, 1.81f}, {0.36f, 0.48f, 0.04f});
        b.pop();

        b.wing({{0.45f, -0.05f, 1.3f}, 4.3f, 0.85f, 4.05f, -3.05f, -0.12f, 0.06f});
        // The wing starts at x = 0.45 and reaches 4.05 further, to 4.5, so x = 4.55 hangs the
        // missile on its tip. A change of span must move the missile too.
        slungMissile(b, {4.55f, -0.14f, -2.2f}, 2.3f, 0.08f);
        b.wing({{0.4f, -0.02f, -3.1f}, 1.9f, 0.7f, 2.0f, -1.25f, -0.05f, 0.05f});
        if (paint.canards) b.wing({{0.5f, 0.12f, 2.7f}, 0.8f, 0.3f, 1.0f, -0.55f, 0.05f, 0.05f});
        if (paint.twinTail) {
            WingShape f{{}, 2.2f, 0.75f, 2.0f, -1.45f, 0.0f, 0.06f, 0.78f, paint.accent};
            fin(b, {0.42f, 0.42f, -2.5f}, 16.0f, f);
        }
    });
    // The single fin stands on the centre line and so is built once, outside bothSides.
    if (!paint.twinTail) {
        WingShape f{{}, 2.6f, 0.8f, 2.4f, -1.8f, 0.0f, 0.06f, 0.75f, paint.accent};
        fin(b, {0.0f, 0.45f, -2.2f}, 0.0f, f);
    }
    return b.finish();
}

}  // namespace

MeshData buildJetFighter() {
    return jet({.top = {0.55f, 0.6f, 0.66f},
                .belly = {0.78f, 0.8f, 0.82f},
                .radome = {0.3f, 0.32f, 0.35f},
                .accent = {0.16f, 0.28f, 0.55f},
                .twinTail = true,
                .canards = false});
}

// The same hull as the jet fighter, told apart by its red paint, single fin and canards.
MeshData buildEnemyFighter() {
    return jet({.top = {0.52f, 0.2f, 0.17f},
                .belly = {0.66f, 0.6f, 0.52f},
                .radome = {0.2f, 0.2f, 0.2f},
                .accent = {0.95f, 0.78f, 0.15f},
                .twinTail = false,
                .canards = true});
}

// Order matters little between the parts, but the top and belly paint must come first, since the
// wings, pods and fins take it over.
MeshData buildAttackPlane() {
    const Rgb top{0.4f, 0.45f, 0.34f};
    MeshBuilder b;
    b.colour(top);
    b.underside(Rgb{0.6f, 0.63f, 0.58f});

    LoftSection body[] = {
        {5.0f, {0.0f, -0.15f}, {0.2f, 0.2f}, Rgb{0.28f, 0.3f, 0.26f}},
        {4.4f, {0.0f, -0.05f}, {0.55f, 0.55f}},
        {3.0f, {0.0f, 0.05f}, {0.8f, 0.82f}},
        {0.5f, {0.0f, 0.05f}, {0.85f, 0.85f}},
        {-2.5f, {0.0f, 0.1f}, {0.65f, 0.7f}},
        {-4.6f, {0.0f, 0.2f}, {0.25f, 0.3f}},
        {-4.9f, {0.0f, 0.22f}, {0.0f, 0.0f}},
    };
    b.loft(body, 8, kOctagonFlatTop);
    canopy(b, 3.8f, 1.6f, 0.62f, {0.42f, 0.42f});
    // The nose cannon.
    b.push();
    b.colour(kNozzle);
    // The barrel starts inside the nose at 4.6 and sticks out 0.3 past its tip at 5.0, so its rear
    // end stays hidden.
    b.tube({0.0f, -0.3f, 4.6f}, {0.0f, -0.3f, 5.3f}, 0.08f, 0.08f, 6);
    b.pop();

    bothSides(b, [&] {
        b.wing({{0.6f, -0.25f, 1.2f},
                2.7f,
                1.6f,
                5.0f,
                -0.45f,
                0.35f,
                0.12f,
                0.9f,
                Rgb{0.85f, 0.75f, 0.2f}});
        // Engine pod on a pylon above the rear fuselage.
        b.box({0.75f, 0.72f, -2.2f}, {0.5f, 0.35f, 1.6f});
        // The first band widens from 0.3 to 0.5 over a short 0.15 and makes the intake face. The
        // pod's inner side, at x = 1.15 - 0.52 = 0.63, overlaps the pylon, which ends at 1.0, so
        // no gap opens.
        LoftSection pod[] = {
            {-0.9f, {1.15f, 0.95f}, {0.3f, 0.3f}, kIntake},
            {-1.05f, {1.15f, 0.95f}, {0.5f, 0.5f}},
            {-2.6f, {1.15f, 0.95f}, {0.52f, 0.52f}},
            {-3.6f, {1.15f, 0.95f}, {0.4f, 0.4f}, kNozzle},
            {-3.75f, {1.15f, 0.95f}, {0.25f, 0.25f}},
        };
        b.loft(pod, 10);
        b.wing({{0.2f, 0.25f, -3.6f}, 1.5f, 1.0f, 2.6f, -0.3f, 0.0f, 0.08f});
        WingShape f{{}, 1.4f, 1.0f, 1.8f, -0.4f, 0.0f, 0.08f};
        // The tailplane runs from x = 0.2 to 2.8, so the fin at 2.75 stands at its tip, and
        // bothSides gives the other tip its own.
        fin(b, {2.75f, -0.4f, -3.55f}, 0.0f, f);
        // Bombs under the wings.
        for (float x : {2.0f, 3.3f}) {
            b.push();
            b.colour({0.3f, 0.32f, 0.28f});
            b.underside(std::nullopt);
            // The pylon's lower end, -0.32 - 0.1 = -0.42, meets the top of the bomb, -0.62 + 0.2.
            // Move one and the other must follow.
            b.box({x, -0.32f, 0.05f}, {0.08f, 0.2f, 0.8f});
            LoftSection bomb[] = {
                {-0.7f, {x, -0.62f}, {0.1f, 0.1f}},
                {-0.4f, {x, -0.62f}, {0.2f, 0.2f}},
                {0.5f, {x, -0.62f}, {0.2f, 0.2f}},
                {0.8f, {x, -0.62f}, {0.0f, 0.0f}},
            };
            b.loft(bomb, 8);
            b.pop();
        }
    });
    return b.finish();
}

MeshData buildPropPlane() {
    const Rgb top{0.28f, 0.38f, 0.25f};
    const Rgb cowling{0.82f, 0.7f, 0.2f};
    MeshBuilder b;
    b.colour(top);
    b.underside(Rgb{0.62f, 0.68f, 0.72f});

    LoftSection body[] = {
        {4.25f, {0.0f, 0.0f}, {0.42f, 0.42f}, cowling},
        {4.2f, {0.0f, 0.0f}, {0.62f, 0.62f}, cowling},
        {3.4f, {0.0f, 0.02f}, {0.66f, 0.66f}},
        {1.0f, {0.0f, 0.05f}, {0.62f, 0.66f}},
        {-1.5f, {0.0f, 0.1f}, {0.45f, 0.55f}},
        {-4.4f, {0.0f, 0.3f}, {0.1f, 0.16f}},
        {-4.55f, {0.0f, 0.32f}, {0.0f, 0.0f}},
    };
    b.loft(body, 12, 0.2617994f);
    canopy(b, 1.5f, -0.8f, 0.55f, {0.32f, 0.36f});

    // Spinner and three blades with yellow tips.
    b.push();
    b.colour({0.75f, 0.12f, 0.1f});
    b.underside(std::nullopt);
    // The spinner's base at 4.2 lies behind the cowling's front at 4.25, which hides its open
    // edge.
    LoftSection spinner[] = {
        {4.2f, {0.0f, 0.0f}, {0.3f, 0.3f}},
        {4.7f, {0.0f, 0.0f}, {0.2f, 0.2f}},
        {5.05f, {0.0f, 0.0f}, {0.0f, 0.0f}},
    };
    b.loft(spinner, 8);
    b.colour({0.12f, 0.12f, 0.12f});
    for (int k = 0; k < 3; ++k) {
        b.push();
        b.translate({0.0f, 0.0f, 4.5f});
        // Later transforms act on the blade first: it is pitched 70 degrees about its own length,
        // then swung round the shaft to 90, 210 or 330 degrees. Swapping the two rotations would
        // tilt the blades out of the propeller's disc.
        b.rotate(90.0f + 120.0f * static_cast<float>(k), {0.0f, 0.0f, 1.0f});
        b.rotate(70.0f, {1.0f, 0.0f, 0.0f});
        // The root starts 0.15 from the shaft, inside the spinner. The z of 0.14 is about half the
        // 0.3 chord, so the pitch turns the blade about its middle.
        b.wing({{0.15f, 0.0f, 0.14f},
                0.3f,
                0.2f,
                1.55f,
                0.0f,
                0.0f,
                0.14f,
                0.88f,
                Rgb{0.95f, 0.8f, 0.1f}});
        b.pop();
    }
    b.pop();

    bothSides(b, [&] {
        b.wing({{0.5f, -0.4f, 1.6f}, 2.4f, 1.05f, 4.6f, -0.55f, 0.45f, 0.12f});
        b.wing({{0.1f, 0.3f, -3.35f}, 1.2f, 0.6f, 1.7f, -0.35f, 0.0f, 0.08f});
    });
    WingShape f{{}, 1.5f, 0.6f, 1.4f, -0.7f, 0.0f, 0.1f};
    fin(b, {0.0f, 0.4f, -3.2f}, 0.0f, f);
    return b.finish();
}

// The origin is the top of the strut, where the leg joins the aircraft. The wheel's centre is at
// -1.2 and its radius 0.32, so the tyre touches the ground at y = -1.52.
MeshData buildLandingGear() {
    MeshBuilder b;
    b.colour({0.62f, 0.63f, 0.65f});
    b.tube({0.0f, 0.0f, 0.0f}, {0.0f, -1.2f, 0.0f}, 0.07f, 0.06f, 6);
    b.box({0.0f, -1.2f, 0.0f}, {0.32f, 0.1f, 0.12f});
    b.colour({0.1f, 0.1f, 0.11f});
    b.tube({-0.11f, -1.2f, 0.0f}, {0.11f, -1.2f, 0.0f}, 0.32f, 0.32f, 12);
    b.colour({0.55f, 0.56f, 0.58f});
    // The hubs begin where the tyre ends, at 0.11, and stand out 0.02 on either side.
    b.tube({0.11f, -1.2f, 0.0f}, {0.13f, -1.2f, 0.0f}, 0.16f, 0.16f, 8);
    b.tube({-0.13f, -1.2f, 0.0f}, {-0.11f, -1.2f, 0.0f}, 0.16f, 0.16f, 8);
    return b.finish();
}

}  // namespace sw::assetgen
