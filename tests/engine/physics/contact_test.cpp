/*
 * Moves boxes about by script and checks which contacts their logs receive. A Driver sets its
 * object's place, switch or speed in the frame hook, the physics world finds what meets, and each
 * ContactLog appends to the fixture's one list of notes, which the test reads after its frames
 * have run. That list keeps growing, so later checks count earlier notes too. The tests that
 * remove an object or switch it off ask by ray instead.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace sw::test {
namespace {

using Texts = std::vector<std::string>;

// The mover stands apart, touches the wall, comes away and touches it again, ten frames
// each; contacts are noted by the ten-frame phase they arrive in.
TEST_F(PhysicsTest, AContactIsToldOnceWhenItBeginsToBothSidesAndAgainOnlyAfterSeparating) {
    std::vector<std::pair<int, std::string>> byPhase;
    load([&](Scene& s) {
        logContacts(box(s, "wall", {0, 0, 0}, {2, 2, 2}));
        SceneObject& mover = box(s, "mover", {-5, 0, 0}, {1, 1, 1});
        logContacts(mover);
        mover.add<Driver>([](SceneObject& o, std::uint64_t frame) {
            // Frames 10 to 19 and 30 to 39 touch. At x -1.2 the mover reaches to -0.7, which is
            // 0.3 inside the wall's face at -1.
            const bool touching = (frame / 10) % 2 == 1;
            o.setPosition({touching ? -1.2f : -5.0f, 0, 0});
        });
    });
    frames(50);
    for (const ContactNote& n : notes) byPhase.emplace_back(static_cast<int>(n.frame / 10), n.text);
    // The order in which the two sides are told is left open, so notes are sorted by phase, then
    // text.
    std::sort(byPhase.begin(), byPhase.end());
    const std::vector<std::pair<int, std::string>> expected{{1, "mover touched wall"},
                                                            {1, "wall touched mover"},
                                                            {3, "mover touched wall"},
                                                            {3, "wall touched mover"}};
    EXPECT_EQ(byPhase, expected);

    // Each side hears of the other's collider, with the normal pointing at itself.
    Scene& s = *engine.scene();
    for (const ContactNote& n : notes) {
        const bool toWall = n.text == "wall touched mover";
        const SceneObject* other = s.find(toWall ? "mover" : "wall");
        EXPECT_EQ(n.contact.other, other);
        EXPECT_EQ(n.contact.otherHandle, other->handle());
        EXPECT_EQ(n.contact.otherCollider, other->get<BoxCollider>());
        EXPECT_GT(n.contact.normal.x * (toWall ? 1.0f : -1.0f), 0.9f) << n.text;
    }
}

TEST_F(PhysicsTest, AColliderThatStartsDisabledReportsNothingUntilEnabled) {
    BoxCollider* probe = nullptr;
    bool enable = false;
    load([&](Scene& s) {
        logContacts(box(s, "wall", {0, 0, 0}, {2, 2, 2}));
        SceneObject& inside = box(s, "probe", {0.5f, 0, 0}, {1, 1, 1});
        logContacts(inside);
        probe = inside.get<BoxCollider>();
        probe->setEnabled(false);
        // Scripts keep it on the move, a little each frame (two still colliders never meet).
        inside.add<Driver>([&](SceneObject& o, std::uint64_t frame) {
            // Both places lie within the wall, which spans -1 to 1: the probe covers 0 to 1 or
            // -0.05 to 0.95, so the motion never parts them.
            o.setPosition({frame % 2 ? 0.5f : 0.45f, 0, 0});
            // Runs again in each later frame; enabling a collider that is already on must not
            // begin a new contact.
            if (enable) o.get<BoxCollider>()->setEnabled(true);
        });
    });
    frames(10);
    EXPECT_TRUE(notes.empty());
    const auto missed = raycast(*engine.scene(), {0.5f, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(missed);
    EXPECT_EQ(missed->object->name(), "wall");  // the disabled probe is not in the world

    enable = true;
    frames(5);
    EXPECT_EQ(texts(), (Texts{"probe touched wall", "wall touched probe"}));
    // It stays inside: still the one contact.
    frames(10);
    EXPECT_EQ(notes.size(), 2u);
}

TEST_F(PhysicsTest, DisablingAColliderEndsItsContactSoEnablingItAgainBeginsANewOne) {
    int frame = 0;
    load([&](Scene& s) {
        logContacts(box(s, "wall", {0, 0, 0}, {2, 2, 2}));
        SceneObject& probe = box(s, "probe", {0.5f, 0, 0}, {1, 1, 1});
        probe.add<Driver>([&](SceneObject& o, std::uint64_t) {
            ++frame;
            o.setPosition({frame % 2 ? 0.5f : 0.45f, 0, 0});
            // The count is raised before use, so the collider is out from the script's tenth run
            // to its twentieth. The boxes overlap throughout, so the switch alone ends the
            // contact.
            if (frame == 10) o.get<BoxCollider>()->setEnabled(false);
            if (frame == 20) o.get<BoxCollider>()->setEnabled(true);
        });
    });
    frames(30);
    EXPECT_EQ(texts(), (Texts{"wall touched probe", "wall touched probe"}));
}

TEST_F(PhysicsTest, ARemovedObjectLeavesTheWorld) {
    load([&](Scene& s) {
        box(s, "near", {0, 0, 5}, {2, 2, 2});
        box(s, "far", {0, 0, 10}, {2, 2, 2});
    });
    Scene& s = *engine.scene();
    ASSERT_EQ(raycast(s, {0, 0, 0}, {0, 0, 1})->object->name(), "near");
    s.remove(*s.find("near"));
    // Removal takes effect during a frame, so one must run before the second ray.
    frames(1);
    EXPECT_EQ(raycast(s, {0, 0, 0}, {0, 0, 1})->object->name(), "far");
}

TEST_F(PhysicsTest, AnObjectSwitchedOffTakesItsCollidersOutAndBackIn) {
    load([&](Scene& s) { box(s, "door", {0, 0, 5}, {2, 2, 2}); });
    Scene& s = *engine.scene();
    SceneObject& door = *s.find("door");
    door.setActive(false);
    // No frame runs between switch and ray: the query itself must already find the collider gone.
    EXPECT_FALSE(raycast(s, {0, 0, 0}, {0, 0, 1}));
    door.setActive(true);
    EXPECT_TRUE(raycast(s, {0, 0, 0}, {0, 0, 1}));
}

TEST_F(PhysicsTest, StillScenerySittingOnTerrainIsNoNews) {
    load([&](Scene& s) {
        // The ground's top and the hangar's underside share the plane y = 0, but neither box
        // moves.
        logContacts(box(s, "ground", {0, -1, 0}, {50, 2, 50}));
        logContacts(box(s, "hangar", {0, 1, 0}, {4, 2, 4}));
    });
    frames(20);
    EXPECT_TRUE(notes.empty());
}

TEST_F(PhysicsTest, CollidersOfOneRigidBodyAndItsChildrenNeverMeet) {
    load([&](Scene& s) {
        SceneObject& plane = box(s, "plane", {0, 10, 0}, {2, 1, 4});
        plane.add<RigidBody>().useGravity = false;
        logContacts(plane);
        // The wing has no rigid body of its own and so counts as part of its parent's. It spans x
        // 0.5 to 2.5 and overlaps the plane, which reaches to 1.
        logContacts(box(s, "wing", {1.5f, 0, 0}, {2, 0.2f, 1}, &plane));
        plane.add<Driver>([](SceneObject& o, std::uint64_t) {
            // Keeps the pair in motion, so the silence cannot come from their standing still.
            o.get<RigidBody>()->setVelocity({0, 0, 30});
        });
    });
    frames(20);
    EXPECT_TRUE(notes.empty());
}

}  // namespace
}  // namespace sw::test
