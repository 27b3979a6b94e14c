/*
 * Checks how a scene finds its objects and components, when references to them go dead, and how
 * transforms combine through a parent. Some tests build a bare Scene and call goLive themselves;
 * those that need frames or scene changes go through an Engine. Removal is deferred, so the tests
 * run a frame between removing an object and expecting its references to read missing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <typeinfo>

#include "engine/core/ref.h"
#include "support/test_engine.h"

namespace sw {
namespace {

struct Marker : Component {};
struct SpecialMarker : Marker {};

// What findAllOfExactType must give: a sweep of every object, in the order the
// components were added.
std::vector<Marker*> sweptMarkers(const Scene& s) {
    std::vector<Marker*> all;
    s.findAllOfType<Marker>(all);
    // typeid of the dereferenced pointer gives the dynamic type, so a SpecialMarker reached
    // through a Marker pointer is dropped here.
    std::erase_if(all, [](const Marker* m) { return typeid(*m) != typeid(Marker); });
    // Serials rise in the order components were added, so sorting by them makes the sweep
    // comparable with the kept list element by element.
    std::sort(all.begin(), all.end(),
              [](const Marker* a, const Marker* b) { return a->serial() < b->serial(); });
    return all;
}

TEST(Find, SkipsInactiveObjectsAndObjectsUnderInactiveParents) {
    Scene s(nullptr, "S");
    SceneObject& hidden = s.createObject("target");
    hidden.setTag("target");
    hidden.add<Marker>();
    hidden.setActive(false);
    SceneObject& folder = s.createObject("folder");
    folder.setActive(false);
    // nested is switched on itself; only its parent hides it. That tests the state of the whole
    // chain, where hidden tests an object's own switch.
    SceneObject& nested = s.createObject("target", &folder);
    nested.setTag("target");
    nested.add<Marker>();
    SceneObject& shown = s.createObject("target");
    shown.setTag("target");
    shown.add<Marker>();
    s.goLive();

    // Three objects share the name and the tag, but shown is the only one active up to its root,
    // so every lookup must skip the two made before it.
    EXPECT_EQ(s.find("target"), &shown);
    EXPECT_EQ(s.findWithTag("target"), &shown);
    EXPECT_EQ(s.findOfType<Marker>(), shown.get<Marker>());
    std::vector<SceneObject*> tagged;
    s.findAllWithTag("target", tagged);
    EXPECT_EQ(tagged, std::vector<SceneObject*>{&shown});

    folder.setActive(true);
    EXPECT_EQ(s.find("target"), &nested);  // creation order
    hidden.setActive(true);
    EXPECT_EQ(s.findWithTag("target"), &hidden);
    // Changing the tag takes hidden out of the running although it is active and was made first;
    // nested is next in order.
    hidden.setTag("Untagged");
    EXPECT_EQ(s.findWithTag("target"), &nested);
    EXPECT_EQ(s.find("nothing"), nullptr);
    EXPECT_EQ(s.findWithTag("nothing"), nullptr);
}

TEST(Find, TheKeptListOfAComponentTypeFollowsAddsRemovalsActivationAndCopies) {
    Engine engine;
    test::addScene(engine, "S", [](Scene& s) {
        SceneObject& folder = s.createObject("folder");
        s.createObject("a", &folder).add<Marker>();
        s.createObject("b").add<SpecialMarker>();  // a subclass: not in Marker's list
        s.createObject("c").add<Marker>();
    });
    ASSERT_TRUE(engine.loadSceneNow("S"));
    Scene& s = *engine.scene();
    // Taken while the folder is active, because find would return null once a step has switched it
    // off. The steps use this pointer to switch it back on.
    SceneObject* folder = s.find("folder");
    auto kept = [&s] {
        std::vector<Marker*> out;
        s.findAllOfExactType<Marker>(out);
        return out;
    };
    // Each step changes the scene; after each (and after the frame that follows), the kept
    // list must read as the sweep does.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"a folder switched off", [&] { folder->setActive(false); }},
        {"a component added", [&] { s.find("c")->add<Marker>(); }},
        {"an object made", [&] { s.createObject("d").add<Marker>(); }},
        {"the folder back on", [&] { folder->setActive(true); }},
        {"an object removed", [&] { s.remove(*s.find("c")); }},
        {"a copy of an object", [&] { s.instantiate(*s.find("d")); }},
        {"a child's own switch", [&] { s.find("a")->setActive(false); }},
    };
    // The list is read twice for each step because a removal completes only at the end of the
    // frame: both lists must agree while it is pending and after it is done.
    for (const auto& [what, step] : steps) {
        step();
        EXPECT_EQ(kept(), sweptMarkers(s)) << what;
        engine.runFrame(test::kFrame);
        EXPECT_EQ(kept(), sweptMarkers(s)) << what << ", a frame later";
    }
    // Traced through the steps, starting from a and c: folder off leaves c; c's second Marker and
    // d give c, c, d; folder on brings back a; removing c leaves a, d; the copy makes three;
    // switching a off leaves two.
    EXPECT_EQ(kept().size(), 2u) << "d and its copy: a is off, b a subclass, c gone";
}

TEST(Handles, ReadMissingOnceTheObjectIsGoneEvenWhenItsSlotIsReused) {
    Engine engine;
    ObjectRef bulletRef;
    Ref<Marker> markerRef;
    test::addScene(engine, "S", [](Scene& s) { s.createObject("bullet").add<Marker>(); });
    ASSERT_TRUE(engine.loadSceneNow("S"));
    Scene& s = *engine.scene();
    SceneObject* bullet = s.find("bullet");
    bulletRef = bullet;
    markerRef = bullet->get<Marker>();
    // Copied while the object exists, since the bullet pointer dangles once the frame has ended.
    const ObjectHandle old = bullet->handle();

    s.remove(*bullet);
    EXPECT_EQ(bulletRef.get(), bullet);  // still there until the frame ends
    engine.runFrame(test::kFrame);
    EXPECT_FALSE(bulletRef);
    EXPECT_FALSE(markerRef);

    SceneObject& reused = s.createObject("bullet");
    // The new object has the old index and even the old name, so the index alone can't tell them
    // apart. The old handle and references must still read missing.
    EXPECT_EQ(reused.handle().index, old.index);
    EXPECT_FALSE(bulletRef);
    EXPECT_EQ(s.get(old), nullptr);
    EXPECT_FALSE(ObjectHandle{});
}

TEST(Handles, ReferencesIntoAnUnloadedSceneReadMissing) {
    Engine engine;
    test::addScene(engine, "A", [](Scene& s) { s.createObject("thing").add<Marker>(); });
    test::addScene(engine, "B", [](Scene& s) { s.createObject("thing").add<Marker>(); });
    ASSERT_TRUE(engine.loadSceneNow("A"));
    ObjectRef ref = engine.scene()->find("thing");
    ASSERT_TRUE(engine.loadSceneNow("B"));
    EXPECT_FALSE(ref);  // same slot and generation in B, but another scene
    EXPECT_TRUE(ObjectRef(engine.scene()->find("thing")));
}

TEST(Transform, WorldFollowsTheParentAndReparentingKeepsTheWorldPose) {
    Scene s(nullptr, "S");
    SceneObject& plane = s.createObject("plane");
    // A quarter turn about y carries +z to +x. The gun's local (0, 0, 2) becomes (2, 0, 0), and
    // the plane's (10, 0, 0) is added to give (12, 0, 0).
    plane.setLocalPosition({10, 0, 0});
    plane.setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    SceneObject& gun = s.createObject("gun", &plane);
    gun.setLocalPosition({0, 0, 2});  // two units ahead of the plane's nose
    const glm::vec3 p = gun.position();
    EXPECT_NEAR(p.x, 12.0f, 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    EXPECT_NEAR(gun.forward().x, 1.0f, 1e-5f);

    // With no parent, local and world pose are the same, so the gun's local position is now (12,
    // 0, 0).
    gun.setParent(nullptr);
    EXPECT_NEAR(gun.position().x, 12.0f, 1e-5f);
    EXPECT_NEAR(gun.forward().x, 1.0f, 1e-5f);
    // Passing false keeps that local (12, 0, 0) instead of the world pose. The plane's turn
    // carries it to (0, 0, -12), so the world position becomes (10, 0, -12).
    gun.setParent(&plane, false);
    EXPECT_NEAR(gun.position().z, -12.0f, 1e-4f);  // local pose kept, now under a turned parent
}

}  // namespace
}  // namespace sw
