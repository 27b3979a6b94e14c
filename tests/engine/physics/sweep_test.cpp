#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace sw::test {
namespace {

using Texts = std::vector<std::string>;

// A projectile the way the game flies them: 10 units a frame along its forward axis.
SceneObject& projectile(Scene& s, glm::vec3 start) {
    SceneObject& shot = s.createObject("shot");
    shot.setLocalPosition(start);
    shot.add<SphereCollider>().radius = 0.1f;
    shot.add<Driver>(
        [](SceneObject& o, std::uint64_t) { o.setPosition(o.position() + o.forward() * 10.0f); });
    return shot;
}

// Starting points chosen so that no frame ends with the shot inside the 2-unit target:
// only a sweep between frames can find it.
TEST_F(PhysicsTest, AShotAtTenUnitsAFrameStrikesATwoUnitTarget) {
    struct Case {
        glm::vec3 start;
        bool strikes;
    };
    for (const Case& c : {Case{{0, 0, -95.0f}, true}, Case{{0, 0, -91.7f}, true},
                          Case{{0, 0, -87.9f}, true}, Case{{0.5f, 0.8f, -85.1f}, true},
                          Case{{1.5f, 0, -95.0f}, false}, Case{{0, 1.3f, -91.7f}, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "from " << c.start.x << ", " << c.start.y << ", " << c.start.z);
        notes.clear();
        load([&](Scene& s) {
            logContacts(box(s, "target", {0, 0, 0}, {2, 2, 2}));
            logContacts(projectile(s, c.start));
        });
        frames(20);
        EXPECT_EQ(texts(),
                  c.strikes ? (Texts{"shot touched target", "target touched shot"}) : Texts{});
        for (const ContactNote& n : notes) {
            if (n.text == "target touched shot") {
                EXPECT_GT(n.contact.relativeVelocity.z, 0.0f)
                    << "the target sees the shot come at it";
            }
        }
    }
}

// The game's bullets: a disabled collider switched on within 20 units of the target,
// then moved on in the same frame hook. Five frames in six have a physics step, so the
// starts cover every frame of that cycle; the sweep must begin where it was switched on.
TEST_F(PhysicsTest, AShotWhoseColliderIsSwitchedOnNearTheTargetStillStrikes) {
    for (int late = 0; late < 6; ++late) {
        notes.clear();
        load([&](Scene& s) {
            logContacts(box(s, "target", {0, 0, 0}, {2, 2, 2}));
            SceneObject& shot = s.createObject("shot");
            shot.setLocalPosition({0, 0, -97.9f - 10.0f * static_cast<float>(late)});
            shot.add<SphereCollider>().setEnabled(false);
            shot.add<Driver>([](SceneObject& o, std::uint64_t) {
                if (glm::length(o.position()) < 20.0f) o.get<SphereCollider>()->setEnabled(true);
                o.setPosition(o.position() + glm::vec3(0, 0, 10));
            });
        });
        frames(20);
        EXPECT_EQ(texts(), (Texts{"target touched shot"})) << late << " frames later";
    }
}

// A copy made and placed by its maker in one frame is not swept from where it was made,
// but its own moves afterwards are.
TEST_F(PhysicsTest, AnObjectPlacedByItsMakerIsNotSweptFromWhereItWasMade) {
    bool spawned = false;
    load([&](Scene& s) {
        logContacts(box(s, "target", {0, 0, 25}, {2, 2, 2}));
        s.createObject("spawner").add<Driver>([&](SceneObject& o, std::uint64_t frame) {
            if (frame != 3 || spawned) return;
            spawned = true;
            SceneObject& made = o.scene().createObject("made");
            made.add<BoxCollider>();
            made.setPosition({0, 0, 50});
            made.add<Driver>([](SceneObject& m, std::uint64_t f) {
                if (f == 10) m.setPosition({0, 0, 0});
            });
        });
    });
    frames(8);
    EXPECT_TRUE(notes.empty());
    frames(5);
    EXPECT_EQ(texts(), (Texts{"target touched made"}));
}

TEST_F(PhysicsTest, AResetSweepTeleportsWithoutStriking) {
    load([&](Scene& s) {
        logContacts(box(s, "target", {0, 0, 25}, {2, 2, 2}));
        box(s, "jumper", {0, 0, 0}, {1, 1, 1}).add<Driver>([](SceneObject& o, std::uint64_t frame) {
            if (frame == 5) {
                o.setPosition({0, 0, 50});
                o.scene().system<PhysicsWorld>().resetSweep(o);
            }
            if (frame == 10) o.setPosition({0, 0, 0});
        });
    });
    frames(8);
    EXPECT_TRUE(notes.empty());
    frames(5);
    EXPECT_EQ(texts(), (Texts{"target touched jumper"}));
}

// Many shots through a row of targets each report the target they crossed.
TEST_F(PhysicsTest, ShotsReportEveryTargetTheyCross) {
    load([&](Scene& s) {
        for (int i = 0; i < 3; ++i)
            logContacts(box(s, "target " + std::to_string(i), {0, 0, 3.0f * i}, {1, 1, 1}));
        logContacts(projectile(s, {0, 0, -15}));
    });
    frames(5);
    EXPECT_EQ(texts(),
              (Texts{"shot touched target 0", "shot touched target 1", "shot touched target 2",
                     "target 0 touched shot", "target 1 touched shot", "target 2 touched shot"}));
}

}  // namespace
}  // namespace sw::test
