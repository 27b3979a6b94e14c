// The generated meshes parse, face outward, sit where the game expects them (aircraft nose
// along +z, vehicles and buildings on the ground) and have their documented sizes. The
// terrains have their own tests (generated_terrains_test.cpp).
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string_view>

#include "engine/assetio/asset_io.h"
#include "tools/generated.h"

namespace sw {
namespace {

enum class Kind { Aircraft, Grounded, Free, Open };

struct Expected {
    const char* file;
    Kind kind;
    glm::vec3 size;  // documented extent along x, y, z
};

const Expected kMeshes[] = {
    {"jet_fighter.swmesh", Kind::Aircraft, {9.6f, 2.9f, 10.0f}},
    {"fighter_enemy.swmesh", Kind::Aircraft, {9.6f, 3.4f, 10.0f}},
    {"attack_plane.swmesh", Kind::Aircraft, {11.2f, 2.3f, 10.4f}},
    {"prop_plane.swmesh", Kind::Aircraft, {10.2f, 2.8f, 9.8f}},
    {"landing_gear.swmesh", Kind::Free, {0.3f, 1.5f, 0.6f}},
    {"tank.swmesh", Kind::Grounded, {3.2f, 3.6f, 8.1f}},
    {"truck.swmesh", Kind::Grounded, {2.5f, 3.2f, 7.6f}},
    {"aa_gun_base.swmesh", Kind::Grounded, {6.6f, 1.4f, 6.6f}},
    {"aa_gun_mount.swmesh", Kind::Free, {1.24f, 1.15f, 4.1f}},
    {"bunker.swmesh", Kind::Grounded, {10.0f, 3.5f, 10.0f}},
    {"radar.swmesh", Kind::Grounded, {5.7f, 10.6f, 5.5f}},
    {"fuel_depot.swmesh", Kind::Grounded, {16.0f, 5.9f, 12.0f}},
    {"hangar.swmesh", Kind::Grounded, {32.0f, 12.4f, 42.0f}},
    {"control_tower.swmesh", Kind::Grounded, {10.1f, 26.3f, 10.1f}},
    {"block_building.swmesh", Kind::Grounded, {16.0f, 14.0f, 12.0f}},
    {"runway.swmesh", Kind::Open, {40.0f, 0.5f, 600.0f}},
    {"runway_paint.swmesh", Kind::Open, {38.8f, 0.0f, 594.0f}},
    {"terrain.swmesh", Kind::Open, {4096.0f, 597.6f, 4096.0f}},
    {"missile.swmesh", Kind::Free, {0.5f, 0.5f, 2.6f}},
    {"tracer.swmesh", Kind::Free, {0.24f, 0.2f, 4.0f}},
    {"tree.swmesh", Kind::Grounded, {4.3f, 7.5f, 4.2f}},
    {"rock.swmesh", Kind::Free, {3.2f, 2.2f, 2.4f}},
};

glm::vec3 corner(const MeshData& m, std::size_t triangle, int k) {
    return m.vertices[m.indices[triangle * 3 + k]].position;
}

MeshData load(const char* file) {
    std::string error;
    auto mesh = loadMesh(test::generatedFile("meshes", file), error);
    EXPECT_TRUE(mesh) << error;
    return mesh ? std::move(*mesh) : MeshData{};
}

TEST(GeneratedMeshes, HaveTheirDocumentedShape) {
    for (const Expected& e : kMeshes) {
        SCOPED_TRACE(e.file);
        MeshData mesh = load(e.file);
        if (mesh.vertices.empty()) continue;
        glm::vec3 size = mesh.boundsMax - mesh.boundsMin;
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(size[axis], e.size[axis], 0.02f * e.size[axis] + 0.05f) << "axis " << axis;

        if (e.kind == Kind::Grounded) {
            EXPECT_NEAR(mesh.boundsMin.y, 0.0f, 1e-4f);
        }
        if (e.kind == Kind::Aircraft) {
            // Nose forward on the centre line, wings level either side of it, fins up.
            EXPECT_NEAR(mesh.boundsMin.x, -mesh.boundsMax.x, 1e-3f);
            EXPECT_NEAR(mesh.boundsMin.z + mesh.boundsMax.z, 0.0f, 0.5f);
            EXPECT_GT(mesh.boundsMax.y, -mesh.boundsMin.y);
            const MeshVertex* nose = &mesh.vertices.front();
            for (const MeshVertex& v : mesh.vertices)
                if (v.position.z > nose->position.z) nose = &v;
            EXPECT_LT(std::abs(nose->position.x), 0.05f);
            EXPECT_GT(nose->position.z, 4.5f);
        }
    }
}

TEST(GeneratedMeshes, FacesPointOutward) {
    for (const Expected& e : kMeshes) {
        SCOPED_TRACE(e.file);
        MeshData mesh = load(e.file);
        const bool terrain = std::string_view(e.file) == "terrain.swmesh";
        double volume = 0.0;
        std::size_t wrong = 0;
        for (std::size_t t = 0; t < mesh.indices.size() / 3; ++t) {
            glm::vec3 a = corner(mesh, t, 0), b = corner(mesh, t, 1), c = corner(mesh, t, 2);
            glm::vec3 face = glm::normalize(glm::cross(b - a, c - a));
            for (int k = 0; k < 3; ++k) {
                glm::vec3 n = mesh.vertices[mesh.indices[t * 3 + k]].normal;
                // Flat shading: each corner carries its face's normal. The terrain is smooth
                // but its faces and normals all point up.
                bool ok = terrain ? face.y > 0.0f && n.y > 0.0f : glm::dot(face, n) > 0.999f;
                if (!ok) ++wrong;
            }
            volume += glm::dot(a, glm::cross(b, c)) / 6.0;
        }
        EXPECT_EQ(wrong, 0u) << "corners whose normal disagrees with the winding";
        // Solids built of closed parts enclose a positive volume only when faces point out.
        if (e.kind != Kind::Open) {
            EXPECT_GT(volume, 0.0);
        }
    }
}

}  // namespace
}  // namespace sw
