// Dug-in works that fight back or shelter: the anti-aircraft gun (its sandbagged pit and,
// apart, the mount that turns on it) and the concrete bunker.
#include <cmath>
#include <glm/glm.hpp>

#include "tools/assetgen/meshes/mesh_builder.h"
#include "tools/assetgen/meshes/meshes.h"

namespace sw::assetgen {
namespace {

const Rgb kSandbag{0.6f, 0.54f, 0.38f};
const Rgb kGunMetal{0.25f, 0.28f, 0.24f};
const Rgb kConcrete{0.62f, 0.61f, 0.57f};

// A ring of sandbags, one block per segment, around the origin on the ground.
void sandbagRing(MeshBuilder& b, float radius, int segments, glm::vec3 bag) {
    for (int k = 0; k < segments; ++k) {
        b.push();
        b.rotate(360.0f * static_cast<float>(k) / static_cast<float>(segments), {0, 1, 0});
        b.colour(k % 2 == 0 ? kSandbag : kSandbag * 0.9f);
        b.box({0.0f, bag.y * 0.5f, radius}, bag);
        b.pop();
    }
}

}  // namespace

MeshData buildAAGunBase() {
    MeshBuilder b;
    b.colour({0.45f, 0.42f, 0.34f});
    b.tube({0.0f, 0.0f, 0.0f}, {0.0f, 0.15f, 0.0f}, 3.0f, 3.0f, 12);
    sandbagRing(b, 2.9f, 12, {1.6f, 1.0f, 0.8f});
    // The pedestal and the turntable the mount sits on.
    b.colour(kGunMetal);
    b.tube({0.0f, 0.15f, 0.0f}, {0.0f, 1.2f, 0.0f}, 0.55f, 0.4f, 8);
    b.colour(kGunMetal * 0.8f);
    b.tube({0.0f, 1.2f, 0.0f}, {0.0f, 1.4f, 0.0f}, 0.95f, 0.95f, 10);
    // Ammunition boxes against the wall.
    b.colour({0.33f, 0.36f, 0.22f});
    b.box({-1.6f, 0.45f, -1.2f}, {0.9f, 0.6f, 0.5f});
    b.box({1.7f, 0.45f, -1.0f}, {0.5f, 0.6f, 0.9f});
    return b.finish();
}

MeshData buildAAGunMount() {
    MeshBuilder b;
    // The cradle between two cheek plates, turning about x at the origin.
    b.colour(kGunMetal);
    b.box({0.0f, 0.0f, 0.1f}, {0.8f, 0.5f, 1.4f});
    b.colour(kGunMetal * 0.85f);
    for (float x : {-0.55f, 0.55f}) b.box({x, -0.05f, -0.1f}, {0.14f, 0.9f, 1.2f});
    // Twin barrels with flash hiders, along +z.
    b.colour({0.18f, 0.18f, 0.18f});
    for (float x : {-0.2f, 0.2f}) {
        b.tube({x, 0.05f, 0.8f}, {x, 0.05f, 3.2f}, 0.08f, 0.07f, 6);
        b.tube({x, 0.05f, 3.0f}, {x, 0.05f, 3.4f}, 0.12f, 0.12f, 6);
    }
    // The magazine on top and the gunner's sight.
    b.colour({0.33f, 0.36f, 0.22f});
    b.box({0.0f, 0.4f, -0.1f}, {0.6f, 0.3f, 0.7f});
    b.colour({0.2f, 0.2f, 0.2f});
    b.box({-0.55f, 0.55f, 0.3f}, {0.08f, 0.2f, 0.08f});
    return b.finish();
}

MeshData buildBunker() {
    MeshBuilder b;
    // An earth bank against the walls, the sloping concrete drum and its roof slab.
    b.colour({0.42f, 0.38f, 0.27f});
    b.tube({0.0f, 0.0f, 0.0f}, {0.0f, 0.9f, 0.0f}, 5.4f, 4.3f, 8);
    b.colour(kConcrete);
    b.tube({0.0f, 0.0f, 0.0f}, {0.0f, 2.4f, 0.0f}, 4.5f, 3.9f, 8);
    b.colour(kConcrete * 0.85f);
    b.tube({0.0f, 2.4f, 0.0f}, {0.0f, 2.9f, 0.0f}, 4.2f, 3.7f, 8);
    // The firing slit on the front face and the entrance at the back.
    b.colour({0.08f, 0.08f, 0.08f});
    const float face = 4.2f * std::cos(glm::radians(22.5f));
    b.box({0.0f, 1.55f, face - 0.25f}, {3.2f, 0.35f, 0.6f});
    b.box({0.0f, 0.95f, -face + 0.3f}, {1.2f, 1.9f, 0.7f});
    // A periscope and a vent on the roof.
    b.colour({0.3f, 0.3f, 0.3f});
    b.tube({1.2f, 2.9f, -0.8f}, {1.2f, 3.5f, -0.8f}, 0.18f, 0.15f, 6);
    b.box({-1.0f, 3.05f, 0.6f}, {0.6f, 0.3f, 0.6f});
    return b.finish();
}

}  // namespace sw::assetgen
