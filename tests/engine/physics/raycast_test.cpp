/*
 * Casts rays into scenes built by code and compares the hits with geometry worked out by hand. A
 * test loads its scene through the fixture and calls raycast, whose result is empty on a miss and
 * otherwise carries distance, point, normal, object and collider. Rays see objects as they stand
 * at the call, so a test that moves one can cast again at once, while a removed object goes only
 * when a frame runs.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "physics_fixture.h"

namespace sw::test {
namespace {

constexpr float kTolerance = 1e-3f;

// Each shape in its object's full world transform: the ray must meet the surface where
// hand geometry puts it, and a ray just past the edge must miss.
TEST_F(PhysicsTest, RaysMeetEachShapeWhereItsObjectPutsIt) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> build;
        glm::vec3 origin, direction;
        float distance;  // negative: a miss
    };
    auto scaledBox = [](Scene& s) {
        SceneObject& parent = s.createObject("parent");
        // The parent's scale multiplies the child's offset and its box alike: 4 becomes 12, and
        // half a side of 1.5 puts the near face at z 10.5.
        parent.setLocalScale({3, 3, 3});
        SceneObject& o = s.createObject("it", &parent);
        o.setLocalPosition({0, 0, 4});  // world z 12, a cube of side 3
        o.add<BoxCollider>();
    };
    auto offsetSphere = [](Scene& s) {
        SceneObject& o = s.createObject("it");
        o.setLocalPosition({0, 0, 10});
        o.setLocalRotation(
            glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));  // its +z is world +x
        auto& sphere = o.add<SphereCollider>();
        sphere.radius = 1.0f;
        // The centre is given in the object's own axes, so the turn carries it along. The ray at x
        // 2 meets the surface at z 9, one radius before the centre.
        sphere.center = {0, 0, 2};  // world (2, 0, 10)
    };
    auto sidewaysCapsule = [](Scene& s) {
        SceneObject& o = s.createObject("it");
        o.setLocalPosition({0, 0, 10});
        auto& capsule = o.add<CapsuleCollider>();
        capsule.radius = 0.5f;
        // The height includes both round caps. At x 1.9 the ray is 0.4 from the cap's centre,
        // where the surface stands sqrt(0.25 - 0.16) = 0.3 in front of the axis, hence the
        // distance 9.7.
        capsule.height = 4.0f;
        capsule.direction = 0;  // from x -2 to 2; its end cap is centred at x 1.5
    };
    auto wall = [](Scene& s) {
        SceneObject& o = s.createObject("it");
        o.setLocalPosition({0, 0, 10});
        auto& mesh = o.add<MeshCollider>();
        mesh.vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        // Both triangles are wound the same way, so the rays from in front and from behind show
        // that a mesh is hit from either side.
        mesh.triangles = {0, 1, 2, 0, 2, 3};
    };
    auto hill = [](Scene& s) {
        SceneObject& o = s.createObject("it");
        o.setLocalPosition({100, 0, 0});
        auto& field = o.add<HeightFieldCollider>();
        field.columns = 3;
        field.rows = 3;
        // Heights are multiplied by size.y, so the middle sample stands at 5. The object's
        // position is the field's first corner, not its middle. Three samples make two cells of 5
        // units: x 102.5 is halfway to the peak, at height 2.5, so a ray from 20 travels 17.5.
        field.heights = {0, 0, 0, 0, 1, 0, 0, 0, 0};
        field.size = {10, 5, 10};  // the peak at world (105, 5, 5)
    };
    const Case cases[] = {
        {"scaled box", scaledBox, {0, 0, 0}, {0, 0, 1}, 10.5f},
        {"scaled box, past its edge", scaledBox, {1.6f, 0, 0}, {0, 0, 1}, -1},
        {"sphere off its centre", offsetSphere, {2, 0, 0}, {0, 0, 1}, 9.0f},
        {"sphere where its object is", offsetSphere, {0, 0, 0}, {0, 0, 1}, -1},
        {"capsule end cap", sidewaysCapsule, {1.9f, 0, 0}, {0, 0, 1}, 10.0f - 0.3f},
        {"capsule, past its end", sidewaysCapsule, {2.1f, 0, 0}, {0, 0, 1}, -1},
        {"capsule, above its side", sidewaysCapsule, {0, 0.6f, 0}, {0, 0, 1}, -1},
        {"mesh wall", wall, {0.5f, 0.5f, 0}, {0, 0, 1}, 10.0f},
        {"mesh wall from behind", wall, {0.5f, 0.5f, 20}, {0, 0, -1}, 10.0f},
        {"mesh wall, beside it", wall, {1.5f, 0, 0}, {0, 0, 1}, -1},
        {"height field peak", hill, {105, 20, 5}, {0, -1, 0}, 15.0f},
        {"height field slope", hill, {102.5f, 20, 5}, {0, -1, 0}, 17.5f},
        {"height field near its first corner", hill, {100.5f, 20, 5}, {0, -1, 0}, 19.5f},
        {"height field, off its edge", hill, {99, 20, 5}, {0, -1, 0}, -1},
    };
    for (const Case& c : cases) {
        // Each case replaces the scene in the same engine, so a shape left over from the case
        // before would show as a wrong hit.
        load(c.build);
        const auto hit = raycast(*engine.scene(), c.origin, c.direction);
        if (c.distance < 0) {
            EXPECT_FALSE(hit) << c.what;
            continue;
        }
        ASSERT_TRUE(hit) << c.what;
        EXPECT_NEAR(hit->distance, c.distance, kTolerance) << c.what;
        EXPECT_LT(glm::length(hit->point - (c.origin + c.direction * c.distance)), kTolerance)
            << c.what;
        EXPECT_EQ(hit->object->name(), "it") << c.what;
        // This holds for the wall from both sides, so the normal follows the ray's side and not
        // just the winding.
        EXPECT_LT(glm::dot(hit->normal, c.direction), 0.0f)
            << c.what << ": the normal faces the ray";
    }
}

TEST_F(PhysicsTest, ARayReturnsTheFirstColliderWithinItsReachAndLayers) {
    load([&](Scene& s) {
        box(s, "first", {0, 0, 10}, {2, 2, 2}).setLayer(5);
        box(s, "second", {0, 0, 20}, {2, 2, 2});
        box(s, "behind", {0, 0, -10}, {2, 2, 2});
    });
    Scene& s = *engine.scene();
    struct Case {
        float reach;
        std::uint32_t layers;
        const char* expected;  // null: nothing
    };
    // The first box's face is at z 9, so a reach of 8.5 falls short. With layer 5 masked out the
    // ray passes through it to the second box at 19, which a reach of 15 does not get to.
    for (const Case& c :
         {Case{PhysicsWorld::kUnlimited, kAllLayers, "first"}, Case{8.5f, kAllLayers, nullptr},
          Case{PhysicsWorld::kUnlimited, ~layerBit(5), "second"},
          Case{15.0f, ~layerBit(5), nullptr},
          Case{PhysicsWorld::kUnlimited, layerBit(5), "first"}}) {
        const auto hit = raycast(s, {0, 0, 0}, {0, 0, 1}, c.reach, c.layers);
        if (!c.expected) {
            EXPECT_FALSE(hit) << c.reach;
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object->name(), c.expected);
        EXPECT_EQ(hit->collider.get(), s.find(c.expected)->get<BoxCollider>());
    }
    // The direction has length 3, yet the distance is 9: it is measured in world units, not in
    // multiples of the direction.
    const auto hit = raycast(s, {0, 0, 0}, {0, 0, 3});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 9.0f, kTolerance);
    EXPECT_NEAR(hit->normal.z, -1.0f, kTolerance);
    EXPECT_FALSE(raycast(s, {0, 0, 0}, {0, 0, 0})) << "a ray needs a direction";
}

// The aiming line starts inside the aircraft's own collider and must see past it.
TEST_F(PhysicsTest, ARayStartingInsideAColliderSeesPastIt) {
    load([&](Scene& s) {
        box(s, "aircraft", {0, 0, 0}, {4, 2, 6});
        box(s, "target", {0, 0, 500}, {10, 10, 10});
    });
    // Nothing tells the ray to ignore the aircraft; it is passed over because the origin lies
    // inside its box. The target's face is at z 495.
    const auto hit = raycast(*engine.scene(), {0, 0, 0}, {0, 0, 1}, 2000.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "target");
}

// A ray cast by a script sees objects where other scripts left them earlier that frame.
TEST_F(PhysicsTest, RaysSeeObjectsWhereScriptsLeftThemThisFrame) {
    std::vector<float> seen;
    load([&](Scene& s) {
        // The test relies on this script running before the eye's, which is created after it. In
        // frame 0 the door's near face is at z 4, and each frame moves it one unit on.
        box(s, "door", {0, 0, 5}, {2, 2, 2}).add<Driver>([](SceneObject& o, std::uint64_t frame) {
            o.setPosition({0, 0, 5.0f + static_cast<float>(frame)});
        });
        s.createObject("eye").add<Driver>([&](SceneObject& o, std::uint64_t) {
            const auto hit = raycast(o.scene(), {0, 0, 0}, {0, 0, 1});
            // A miss is noted as -1, so the list keeps one entry a frame and its index matches the
            // frame number.
            seen.push_back(hit ? hit->distance : -1.0f);
        });
    });
    frames(4);
    EXPECT_EQ(seen.size(), 4u);
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_NEAR(seen[i], 4.0f + static_cast<float>(i), kTolerance) << i;
}

// A dialog slid into view by its parent carries its buttons' colliders along.
TEST_F(PhysicsTest, CollidersFollowTheirParentsMoves) {
    load([&](Scene& s) {
        SceneObject& dialog = s.createObject("dialog");
        dialog.setLocalPosition({0, 40, 0});
        // Placed relative to the dialog, the button starts at world y 40, far above the ray.
        box(s, "ok", {2, 0, 10}, {1, 1, 1}, &dialog);
    });
    Scene& s = *engine.scene();
    EXPECT_FALSE(raycast(s, {2, 0, 0}, {0, 0, 1}));
    s.find("dialog")->setLocalPosition({0, 0, 0});
    const auto hit = raycast(s, {2, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "ok");
    // Half a turn about y takes the button from (2, 0, 10) to (-2, 0, -10), where the last ray
    // finds it from behind.
    s.find("dialog")->setLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    EXPECT_FALSE(raycast(s, {2, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(raycast(s, {-2, 0, -20}, {0, 0, 1}));
}

TEST_F(PhysicsTest, AHitOnARemovedObjectReadsAsMissing) {
    load([&](Scene& s) { box(s, "crate", {0, 0, 5}, {2, 2, 2}); });
    Scene& s = *engine.scene();
    const auto hit = raycast(s, {0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit && hit->object && hit->collider);
    s.remove(*s.find("crate"));
    frames(1);
    // The kept hit does not hold the object alive; its references turn empty, so they must be
    // tested before use in a later frame.
    EXPECT_FALSE(hit->object);
    EXPECT_FALSE(hit->collider);
}

TEST_F(PhysicsTest, ChangedShapeFieldsTakeEffectAfterShapeChanged) {
    load([&](Scene& s) { box(s, "crate", {0, 0, 10}, {2, 2, 2}); });
    Scene& s = *engine.scene();
    auto& crate = *s.find("crate")->get<BoxCollider>();
    // At x 3 the ray would miss the old box, which reaches to 1. The new one reaches to 4 and has
    // its near face at z 6.
    crate.size = {8, 8, 8};
    crate.shapeChanged();
    const auto hit = raycast(s, {3, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 6.0f, kTolerance);
}

TEST_F(PhysicsTest, BadShapeDataIsLoggedAndCollidesWithNothing) {
    load([&](Scene& s) {
        auto& field = s.createObject("broken terrain").add<HeightFieldCollider>();
        field.columns = 4;
        field.rows = 4;
        // Four by four samples need 16 heights. The scene still loads; the collider is left out of
        // the world and the log names its object.
        field.heights = {0, 1, 2};
        s.createObject("no mesh").add<MeshCollider>().mesh.name = "missing";
    });
    EXPECT_FALSE(raycast(*engine.scene(), {1, 10, 1}, {0, -1, 0}));
    EXPECT_TRUE(engine.log().contains(
        "physics: collider on 'broken terrain': height field of 4 x 4 samples has 3 heights"));
    EXPECT_TRUE(engine.log().contains(
        "physics: collider on 'no mesh': mesh 'missing' has no triangles to collide with"));
}

TEST_F(PhysicsTest, AMeshColliderCanTakeItsTrianglesFromTheMeshSource) {
    // The source is static, shared by mesh colliders rather than held by a scene. It fills both
    // lists and returns true for the name it knows, and returns false for others.
    MeshCollider::setMeshSource(
        [](std::string_view name, std::vector<glm::vec3>& vertices, std::vector<int>& triangles) {
            if (name != "runway") return false;
            vertices = {{-10, 0, -100}, {10, 0, -100}, {10, 0, 100}, {-10, 0, 100}};
            triangles = {0, 2, 1, 0, 3, 2};
            return true;
        });
    load([&](Scene& s) {
        SceneObject& o = s.createObject("runway");
        o.setLocalPosition({0, 2, 0});
        o.add<MeshCollider>().mesh.name = "runway";
    });
    const auto hit = raycast(*engine.scene(), {0, 10, 50}, {0, -1, 0});
    // Cleared before the assertions, because a failed ASSERT_TRUE leaves the function at once and
    // the source would stay in place for later tests.
    MeshCollider::setMeshSource(nullptr);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 8.0f, kTolerance);
}

}  // namespace
}  // namespace sw::test
