// Small things: the missile and the gun tracer the weapons fire, and scenery props.
#include <cmath>
#include <glm/glm.hpp>
#include <numbers>
#include <vector>

#include "tools/assetgen/common/random.h"
#include "tools/assetgen/meshes/mesh_builder.h"
#include "tools/assetgen/meshes/meshes.h"

namespace sw::assetgen {

MeshData buildMissile() {
    const Rgb body{0.9f, 0.9f, 0.88f};
    const Rgb seeker{0.3f, 0.3f, 0.33f};
    MeshBuilder b;
    b.colour(body);
    // Listed from tail to nose. Sections without a colour fall back to the body's, so the red band
    // covers only z = 0.25 to 0.4. The zero radius at 1.3 closes the nose.
    LoftSection s[] = {
        {-1.3f, {0, 0}, {0.08f, 0.08f}, Rgb{0.2f, 0.2f, 0.2f}},
        {-1.2f, {0, 0}, {0.11f, 0.11f}},
        {0.25f, {0, 0}, {0.11f, 0.11f}, Rgb{0.8f, 0.15f, 0.12f}},
        {0.4f, {0, 0}, {0.11f, 0.11f}},
        {0.8f, {0, 0}, {0.11f, 0.11f}, seeker},
        {1.05f, {0, 0}, {0.085f, 0.085f}, seeker},
        {1.22f, {0, 0}, {0.045f, 0.045f}, seeker},
        {1.3f, {0, 0}, {0.0f, 0.0f}},
    };
    b.loft(s, 8);
    for (int k = 0; k < 4; ++k) {
        b.push();
        // Turns the wing's +x span outwards at 45, 135, 225 and 315 degrees.
        b.rotate(45.0f + 90.0f * static_cast<float>(k), {0.0f, 0.0f, 1.0f});
        // The root lies on the missile's axis, so the 0.11 body hides the first part of each fin:
        // about 0.23 of this 0.34 span shows.
        b.wing({{0.0f, 0.0f, -0.8f}, 0.42f, 0.2f, 0.34f, -0.2f, 0.0f, 0.08f});
        b.wing({{0.0f, 0.0f, 0.75f}, 0.16f, 0.08f, 0.16f, -0.06f, 0.0f, 0.1f});
        b.pop();
    }
    return b.finish();
}

MeshData buildTracer() {
    MeshBuilder b;
    // Pointed at both ends, with the widest ring at z = 1.2: a long tail of 3.2 and a short front
    // of 0.8.
    LoftSection s[] = {
        {-2.0f, {0, 0}, {0.0f, 0.0f}, Rgb{1.0f, 0.7f, 0.25f}},
        {1.2f, {0, 0}, {0.12f, 0.12f}, Rgb{1.0f, 0.95f, 0.7f}},
        {2.0f, {0, 0}, {0.0f, 0.0f}},
    };
    b.loft(s, 6);
    return b.finish();
}

MeshData buildTree() {
    MeshBuilder b;
    b.colour({0.36f, 0.25f, 0.15f});
    b.tube({0.0f, 0.0f, 0.0f}, {0.0f, 1.6f, 0.0f}, 0.3f, 0.22f, 6);
    const Rgb greens[] = {{0.16f, 0.33f, 0.16f}, {0.19f, 0.38f, 0.18f}, {0.22f, 0.43f, 0.2f}};
    // Bottom height, tip height and base radius of each cone. Each starts below the tip of the one
    // before (2.6 under 4.2), so the tiers overlap and no gap opens.
    const float tiers[][3] = {{1.0f, 4.2f, 2.2f}, {2.6f, 5.8f, 1.7f}, {4.2f, 7.5f, 1.15f}};
    for (int i = 0; i < 3; ++i) {
        b.colour(greens[i]);
        b.tube({0.0f, tiers[i][0], 0.0f}, {0.0f, tiers[i][1], 0.0f}, tiers[i][2], 0.0f, 7);
    }
    return b.finish();
}

MeshData buildRock() {
    // The seed is fixed to repeat the same rock. The draws are taken in loop order, so changing
    // the ring or segment count shifts every later value.
    Random random(4242);
    MeshBuilder b;
    const int rings = 5, segments = 7;
    std::vector<std::vector<glm::vec3>> loops;
    std::vector<std::optional<Rgb>> colours;
    for (int i = 0; i <= rings; ++i) {
        float phi = std::numbers::pi_v<float> * (static_cast<float>(i) / rings - 0.5f);
        std::vector<glm::vec3> loop;
        for (int k = 0; k < segments; ++k) {
            float theta = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / segments;
            // The poles are left unvaried; otherwise their corners would spread out in height and
            // leave the uncapped ends open.
            float r = (i == 0 || i == rings) ? 1.0f : random.range(0.8f, 1.15f);
            loop.push_back(glm::vec3(1.6f * std::cos(phi) * std::cos(theta) * r,
                                     0.6f + 1.1f * std::sin(phi) * r,
                                     1.3f * std::cos(phi) * std::sin(theta) * r));
        }
        loops.push_back(std::move(loop));
        // One draw shared by all three channels, so a band gets lighter or darker without changing
        // its tint much.
        float shade = random.range(-0.05f, 0.05f);
        colours.push_back(Rgb{0.5f + shade, 0.49f + shade, 0.46f + shade});
    }
    b.loftRings(loops, false, false, colours);
    return b.finish();
}

}  // namespace sw::assetgen
