// The HUD guns and the missile rack, pressed by name.

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/physics/colliders.h"
#include "game/state/keys.h"
#include "kit/weapon_system.h"
#include "scenario.h"

namespace sw {
namespace {

namespace keys = game::keys;

TEST(Guns, OnePressOfFireMakesExactlyTwoBulletsAndOneSoundHoweverLongItIsHeld) {
    test::Scenario s("Flight Range", "5 mouse down @fireB\n40 mouse up @fireB\n");
    s.run(41);
    EXPECT_EQ(s.tagged("bullet").size(), 2u);
    EXPECT_EQ(s.soundsOf("gun_burst"), 1);
    EXPECT_EQ(s.prefs().getInt(keys::kMissile), 6);
}

// On a phone the thumb holds the lever while another finger fires; each HUD button
// answers to the finger that went down on it, whichever finger that is.
TEST(Guns, AnyFingerFiresWhileAnotherHoldsTheLever) {
    struct Case {
        const char* name;
        const char* replay;
        std::size_t bullets;
        int missileMode;
    };
    for (const Case& c : {
             Case{"second finger fires",
                  "5 touch 0 down @Lever\n10 touch 1 down @fireB\n12 touch 1 up\n", 2, 0},
             Case{"first finger fires, lever later",
                  "5 touch 0 down @fireB\n8 touch 1 down @Lever\n10 touch 0 up\n", 2, 0},
             Case{"second finger switches mode",
                  "5 touch 0 down @Lever\n10 touch 1 down @missile_fire_on\n12 touch 1 up\n", 0, 1},
             Case{"a lift elsewhere does not switch",
                  "5 touch 0 down @Lever\n10 touch 1 down @missile_fire_on\n11 touch 0 up\n", 0, 0},
         }) {
        SCOPED_TRACE(c.name);
        test::Scenario s("Flight Range", c.replay);
        s.run(20);
        EXPECT_EQ(s.tagged("bullet").size(), c.bullets);
        EXPECT_EQ(s.prefs().getInt(keys::kMissileStrikeOn), c.missileMode);
    }
}

TEST(Missiles, SixPressesReleaseTheRackInOrderAndTheSeventhIsSilent) {
    // Missile mode switches on the release over its button, not on the press.
    std::string replay = "5 mouse down @missile_fire_on\n7 mouse up @missile_fire_on\n";
    for (int press = 0; press < 7; ++press) {
        const int f = 10 + press * 4;
        replay += std::to_string(f) + " mouse down @fireB\n" + std::to_string(f + 2) +
                  " mouse up @fireB\n";
    }
    test::Scenario s("Flight Range", replay);
    s.run(7);
    EXPECT_EQ(s.prefs().getInt(keys::kMissileStrikeOn), 0);  // pressed, not yet released
    s.run(1);
    EXPECT_EQ(s.prefs().getInt(keys::kMissileStrikeOn), 1);
    EXPECT_EQ(s.prefs().getInt(keys::kBulletStrikeOn), 0);

    std::vector<SceneObject*> rack;
    for (int k = 0; k < 6; ++k) rack.push_back(s.find("Missile " + std::to_string(k)));
    for (int press = 0; press < 6; ++press) {
        s.run(4);
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(rack[static_cast<std::size_t>(k)]->parent() == nullptr, k <= press)
                << "press " << press << " entry " << k;
        EXPECT_TRUE(
            rack[static_cast<std::size_t>(press)]->findChild("Exhaust")->activeInHierarchy());
        EXPECT_EQ(s.prefs().getInt(keys::kMissile), 5 - press);
    }
    s.run(4);
    EXPECT_EQ(s.soundsOf("missile_launch"), 6);
    EXPECT_EQ(s.prefs().getInt(keys::kMissile), 0);
    EXPECT_TRUE(s.tagged("bullet").empty());  // one mode at a time
}

TEST(Missiles, OnTheRackTheyStayPutAndShowNoExhaust) {
    test::Scenario s("Flight Range", "");
    s.run(60);
    SceneObject* m = s.find("Missile 3");
    ASSERT_NE(m, nullptr);
    EXPECT_NE(m->parent(), nullptr);
    EXPECT_FALSE(m->findChild("Exhaust")->activeSelf());
    EXPECT_EQ(s.prefs().getInt(keys::kTargetInLine), 1);  // the first tank is dead ahead
}

// The aiming line looks past the player's own rounds, so firing does not switch homing off.
TEST(AimingLine, StaysOnTheTargetThroughABurst) {
    struct Case {
        const char* name;
        std::string replay;
    };
    std::string fireZone = "3 touch 0 down 1000 100\n";
    for (int f = 4; f < 60; ++f) fireZone += std::to_string(f) + " touch 0 drag 0 0\n";
    for (const Case& c : {Case{"tracers from the fire zone", fireZone},
                          Case{"HUD bullet pairs",
                               "3 mouse down @fireB\n4 mouse up @fireB\n"
                               "20 mouse down @fireB\n21 mouse up @fireB\n"}}) {
        SCOPED_TRACE(c.name);
        test::Scenario s("Flight Range", c.replay);
        s.run(2);
        s.prefs().setInt(keys::kOnrunway, 0);  // the fire zone works once airborne
        for (int f = 0; f < 60; ++f) {
            s.run(1);
            ASSERT_EQ(s.prefs().getInt(keys::kTargetInLine), 1) << "frame " << s.frame();
        }
        EXPECT_FALSE(s.tagged("bullet").empty());
    }
}

// A bullet covers 600 units a second whatever the frame rate: its path, sampled at the
// same game times after it was fired, is the same at 30, 60 and 144 frames a second.
TEST(Projectiles, FlyTheSamePathAtAnyFrameRate) {
    const std::vector<double> sampleTimes{0.5, 1.0, 1.5, 2.0};
    std::vector<std::vector<glm::vec3>> paths;
    for (int fps : {30, 60, 144}) {
        SCOPED_TRACE(fps);
        test::Scenario s("Flight Range", "3 mouse down @fireB\n4 mouse up @fireB\n");
        const double dt = 1.0 / fps;
        for (int f = 0; f < 4 && s.tagged("bullet").empty(); ++f) s.engine.runFrame(dt);
        const auto bullets = s.tagged("bullet");
        ASSERT_EQ(bullets.size(), 2u);
        ObjectRef bullet = bullets[0];
        std::vector<glm::vec3> path;
        int frames = 0;
        for (double t : sampleTimes) {
            while (frames < static_cast<int>(std::lround(t * fps))) {
                s.engine.runFrame(dt);
                ++frames;
            }
            ASSERT_NE(bullet.get(), nullptr);
            path.push_back(bullet->position());
        }
        paths.push_back(path);
    }
    for (std::size_t k = 0; k < sampleTimes.size(); ++k) {
        EXPECT_NEAR(paths[1][k].z - paths[1][0].z, 600.0 * (sampleTimes[k] - sampleTimes[0]), 5.0);
        for (std::size_t rate : {0u, 2u})
            EXPECT_LT(glm::distance(paths[rate][k], paths[1][k]), 12.0f)
                << "sample " << k << " rate " << rate;
    }
}

// Bullets home on the target the aiming line holds, not on the first one the scene lists.
TEST(Projectiles, HomeOnTheTargetInTheAimingLine) {
    struct Case {
        const char* name;
        glm::vec3 tank1, tank2;
        const char* homedOn;
    };
    for (const Case& c :
         {Case{"first listed in line", {0, 0.5f, 1500}, {30, 0.5f, 1700}, "Tank 1"},
          Case{"second listed in line", {200, 0.5f, 1500}, {0, 0.5f, 1700}, "Tank 2"}}) {
        SCOPED_TRACE(c.name);
        test::Scenario s("Flight Range", "3 mouse down @fireB\n4 mouse up @fireB\n");
        s.find("Tank 1")->setPosition(c.tank1);
        s.find("Tank 2")->setPosition(c.tank2);
        s.run(8);
        ASSERT_EQ(s.prefs().getInt(keys::kTargetInLine), 1);
        const glm::vec3 aim = s.find(c.homedOn)->position();
        for (SceneObject* b : s.tagged("bullet"))
            EXPECT_GT(glm::dot(b->forward(), glm::normalize(aim - b->position())), 0.9999f);
    }
}

// The homing rule, seen from the two sides of the aiming line.
TEST(Projectiles, HomeOnTheTargetOnlyWhileTheAimingLineHoldsOne) {
    struct Case {
        const char* scene;
        int targetInLine;
        bool turnsDown;  // the first target sits lower than the line of flight
    };
    for (const Case& c : {Case{"Flight Range", 1, true}, Case{"Fighter Range", 0, false}}) {
        SCOPED_TRACE(c.scene);
        test::Scenario s(c.scene, "3 mouse down @fireB\n4 mouse up @fireB\n");
        s.run(8);
        EXPECT_EQ(s.prefs().getInt(keys::kTargetInLine), c.targetInLine);
        const auto bullets = s.tagged("bullet");
        ASSERT_EQ(bullets.size(), 2u);
        const float y = bullets[0]->forward().y;
        if (c.turnsDown)
            EXPECT_LT(y, -1e-4f);
        else
            EXPECT_NEAR(y, 0.0f, 1e-6f);
    }
}

// The weapon-select sprites set the index before the advance, so "0", "1" and "2" reach
// slots 1, 3 and 4; a slot past the last launcher wraps to 0.
TEST(WeaponSlots, EachSpriteSelectsItsSlot) {
    struct Case {
        const char* sprite;
        std::size_t launchers;
        int slot;
    };
    for (const Case& c : {Case{"0", 5, 1}, Case{"1", 5, 3}, Case{"2", 5, 4}, Case{"2", 4, 0},
                          Case{"1", 3, 0}, Case{"0", 1, 0}}) {
        SCOPED_TRACE(std::string(c.sprite) + " of " + std::to_string(c.launchers));
        test::Scenario s("Flight Range", std::string("3 touch 0 down @") + c.sprite + "\n");
        auto* weapons = s.find("Aircraft")->get<kit::WeaponSystem>();
        weapons->launchers.resize(c.launchers, weapons->launchers.front());
        s.run(5);
        EXPECT_EQ(weapons->currentIndex, c.slot);
    }
}

// A HUD bullet that meets nothing lives ten seconds of game time.
TEST(Guns, ABulletThatMeetsNothingLivesTenSeconds) {
    struct Case {
        double seconds;
        bool alive;
    };
    test::Scenario s("Flight Range", "3 mouse down @fireB\n4 mouse up @fireB\n");
    // Nothing on the line of flight, and the nearest target far off to the side.
    for (const char* name : {"Tank 1", "Tank 2", "Radar"})
        s.find(name)->setPosition(s.find(name)->position() + glm::vec3(5000, 0, 0));
    s.run(4);  // fired in frame 3
    const auto bullets = s.tagged("bullet");
    ASSERT_EQ(bullets.size(), 2u);
    const ObjectRef bullet = bullets[0];
    int lived = 0;
    for (const Case& c : {Case{9.9, true}, Case{10.1, false}}) {
        const int frames = static_cast<int>(std::lround(c.seconds * 60));
        s.run(frames - lived);
        lived = frames;
        EXPECT_EQ(bullet.get() != nullptr, c.alive) << c.seconds << " s";
    }
}

// A missile on the rack rides with the aircraft and does not fly off, even while the
// aiming line holds a target.
TEST(Missiles, OnTheRackTheyDoNotMove) {
    test::Scenario s("Flight Range", "");
    std::vector<std::pair<ObjectRef, glm::vec3>> rack;
    for (int k = 0; k < 6; ++k) {
        SceneObject* m = s.find("Missile " + std::to_string(k));
        rack.emplace_back(m, m->localPosition());
    }
    s.run(60);
    ASSERT_EQ(s.prefs().getInt(keys::kTargetInLine), 1);
    for (const auto& [m, at] : rack) {
        ASSERT_NE(m.get(), nullptr);
        EXPECT_LT(glm::distance(m->localPosition(), at), 1e-4f) << m->name();
    }
}

// A bullet arms (its collider switches on) only once it comes within 20 units of the
// target; one passing farther off stays harmless.
TEST(Guns, BulletsArmWithinTwentyUnitsOfTheTarget) {
    struct Case {
        float sideways;  // of the target, from the bullets' straight line
        bool armed;
    };
    for (const Case& c : {Case{18.5f, true}, Case{21.5f, false}}) {
        SCOPED_TRACE(c.sideways);
        test::Scenario s("Flight Range", "3 mouse down @fireB\n4 mouse up @fireB\n");
        s.find("Tank 1")->setPosition({c.sideways, 2.0f, 500.0f});
        s.run(4);
        const auto bullets = s.tagged("bullet");
        ASSERT_EQ(bullets.size(), 2u);
        const ObjectRef bullet = bullets[0];
        s.run(90);  // past the tank, the aiming line never on it
        ASSERT_NE(bullet.get(), nullptr);
        EXPECT_GT(bullet->position().z, 600.0f);
        EXPECT_EQ(bullet->get<Collider>()->enabled(), c.armed);
    }
}

// On the take-off run the fire zone does nothing; once airborne a finger resting there fires.
TEST(FireZone, SilentOnTheRunwayLiveOnceAirborne) {
    struct Case {
        int onRunway;
        bool fires;
    };
    std::string hold = "3 touch 0 down 1000 100\n";
    for (int f = 4; f < 30; ++f) hold += std::to_string(f) + " touch 0 drag 0 0\n";
    for (const Case& c : {Case{1, false}, Case{0, true}}) {
        SCOPED_TRACE(c.onRunway);
        test::Scenario s("Flight Range", hold);
        s.run(2);
        s.prefs().setInt(keys::kOnrunway, c.onRunway);
        s.run(20);
        EXPECT_EQ(!s.tagged("bullet").empty(), c.fires);
        EXPECT_EQ(s.soundsOf("gun_burst") > 0, c.fires);
    }
}

// The thumb on the lever does not keep a second finger from the fire zone or the
// weapon-select sprites.
TEST(FireZone, ASecondFingerFiresAndSelectsWhileTheFirstHoldsTheLever) {
    struct Case {
        const char* name;
        std::string secondFingerDown;  // at frame 10; the finger then rests to frame 29
        bool fires;
        int slot;
    };
    for (const Case& c : {Case{"fire zone", "1000 100", true, 2}, Case{"sprite 0", "@0", false, 1},
                          Case{"sprite 1 of three launchers", "@1", false, 0}}) {
        SCOPED_TRACE(c.name);
        std::string replay = "5 touch 0 down @Lever\n";
        for (int f = 6; f < 30; ++f) {
            replay += std::to_string(f) + " touch 0 drag 0 0\n";
            replay += f == 10  ? "10 touch 1 down " + c.secondFingerDown + "\n"
                      : f > 10 ? std::to_string(f) + " touch 1 drag 0 0\n"
                               : "";
        }
        test::Scenario s("Flight Range", replay);
        auto* weapons = s.find("Aircraft")->get<kit::WeaponSystem>();
        weapons->launchers.resize(3, weapons->launchers.front());
        weapons->currentIndex = 2;
        s.run(2);
        s.prefs().setInt(keys::kOnrunway, 0);
        s.run(25);
        EXPECT_EQ(!s.tagged("bullet").empty(), c.fires);
        EXPECT_EQ(weapons->currentIndex, c.slot);
    }
}

}  // namespace
}  // namespace sw
