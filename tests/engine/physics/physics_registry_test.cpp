/*
 * Checks that the physics components can be found by name, with the fields a scene file would set.
 * It fills a registry of its own, without an engine, then walks a table of component type, field
 * and expected kind, looking up the type first and the field through it.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics.h"

namespace sw {
namespace {

TEST(PhysicsRegistry, SceneFilesCarryEveryPhysicsComponent) {
    ComponentRegistry registry;
    registerPhysicsComponents(registry);
    struct Case {
        const char* type;
        const char* field;
        FieldKind kind;
        // True where the field holds many values of that kind: a mesh's vertices are a list of
        // Vec3, a box's size is one Vec3.
        bool list;
    };
    for (const Case& c : {Case{"BoxCollider", "center", FieldKind::Vec3, false},
                          Case{"BoxCollider", "size", FieldKind::Vec3, false},
                          Case{"SphereCollider", "radius", FieldKind::Float, false},
                          Case{"CapsuleCollider", "height", FieldKind::Float, false},
                          Case{"CapsuleCollider", "direction", FieldKind::Int, false},
                          Case{"MeshCollider", "mesh", FieldKind::Mesh, false},
                          Case{"MeshCollider", "vertices", FieldKind::Vec3, true},
                          Case{"MeshCollider", "triangles", FieldKind::Int, true},
                          Case{"HeightFieldCollider", "heights", FieldKind::Float, true},
                          Case{"HeightFieldCollider", "size", FieldKind::Vec3, false},
                          Case{"RigidBody", "mass", FieldKind::Float, false},
                          Case{"RigidBody", "useGravity", FieldKind::Bool, false},
                          Case{"RigidBody", "isKinematic", FieldKind::Bool, false}}) {
        const ComponentType* t = registry.find(c.type);
        // A missing type ends the test, since the next line reads through the pointer; a wrong
        // kind below lets the remaining rows run.
        ASSERT_NE(t, nullptr) << c.type;
        const FieldInfo* f = t->field(c.field);
        ASSERT_NE(f, nullptr) << c.type << "." << c.field;
        EXPECT_EQ(f->kind, c.kind) << c.type << "." << c.field;
        EXPECT_EQ(f->list, c.list) << c.type << "." << c.field;
    }
}

}  // namespace
}  // namespace sw
