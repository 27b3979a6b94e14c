/*
 * Checks that a transform change is seen on the changed object and on the objects below it, and
 * not on an unrelated one. Each row takes a clock reading, makes one change and asks all three
 * objects whether they moved since that reading. The rows run in order on one scene, so the
 * effects of earlier rows stay in place.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/scene.h"

namespace sw {
namespace {

// Systems read the clock, then later ask which objects moved since that reading.
TEST(TransformStamp, AnObjectReadsMovedWhenItOrAnAncestorChanged) {
    Scene scene(nullptr, "S");
    SceneObject& root = scene.createObject("root");
    SceneObject& child = scene.createObject("child", &root);
    SceneObject& other = scene.createObject("other");

    struct Case {
        const char* what;
        std::function<void()> change;
        bool rootMoved, childMoved, otherMoved;
    };
    // The change of parent stands last: after it, child no longer hangs below root, and the rows
    // expecting root to carry it along would fail.
    const Case cases[] = {
        {"nothing", [] {}, false, false, false},
        {"root moves",
         [&] {
             root.setLocalPosition({1, 0, 0});
         },
         true, true, false},
        {"child turns", [&] { child.setLocalRotation(glm::quat(glm::vec3(0, 1, 0))); }, false, true,
         false},
        {"root rescales",
         [&] {
             root.setLocalScale({2, 2, 2});
         },
         true, true, false},
        {"other is placed in the world",
         [&] {
             other.setPosition({0, 3, 0});
         },
         false, false, true},
        {"child changes parent", [&] { child.setParent(&other, false); }, false, true, false},
    };
    for (const Case& c : cases) {
        // Taken anew for each row. An older reading would still count root's earlier move against
        // the rows after it.
        const std::uint64_t reading = scene.transformClock();
        c.change();
        EXPECT_EQ(root.movedSince(reading), c.rootMoved) << c.what;
        EXPECT_EQ(child.movedSince(reading), c.childMoved) << c.what;
        EXPECT_EQ(other.movedSince(reading), c.otherMoved) << c.what;
    }
    // A new object counts as moved since a reading taken before it was made, though nothing has
    // set its transform.
    const std::uint64_t beforeCreation = scene.transformClock();
    EXPECT_TRUE(scene.createObject("new").movedSince(beforeCreation));
}

}  // namespace
}  // namespace sw
