// The anti-aircraft gun of the game's template, on the real level rig: whom it fires at,
// when it holds its fire, and what its rounds hurt.

#include <gtest/gtest.h>

#include <cmath>

#include "game/flight/DamageManager.h"
#include "level1.h"

namespace sw {
namespace {

namespace keys = game::keys;

constexpr const char* kShot = "flak_shot";  // the gun's launcher plays it at every round

test::Scenario aaSite(const std::string& replay) {
    return test::Scenario(test::FixtureLevel{"aa_site.json"}, replay);
}

// The level rig's aircraft, found even while the briefing keeps it hidden.
SceneObject* aircraftOf(test::Scenario& s) {
    SceneObject* found = nullptr;
    s.scene().forEachObject([&](SceneObject& o) {
        if (!found && o.name() == "Aircraft") found = &o;
    });
    return found;
}

game::DamageManager* damageOf(test::Scenario& s, const char* name) {
    return s.find(name)->get<game::DamageManager>();
}

// Hit points left; 0 once the object is gone.
int hpOf(test::Scenario& s, const char* name) {
    const SceneObject* o = s.find(name);
    return o ? o->get<game::DamageManager>()->HP : 0;
}

// The replay that skips the briefing, then from frame 10 drags the lever to full throttle.
std::string skipAndFullThrottle() {
    std::string r = test::kSkipBriefing;
    r += "10 touch 0 down @Lever\n";
    for (int f = 11; f < 19; ++f) r += std::to_string(f) + " touch 0 drag 0 5\n";
    return r;
}

// The gun stands at (0, 1.3, 1000); its barrel turns about (0, 1.9, 1000).
TEST(FlakGun, FiresOnlyAtAnAircraftInReachOnceTheBriefingHasHandedOver) {
    struct Case {
        const char* name;
        bool skipBriefing;
        glm::vec3 at;  // where the aircraft is parked
        bool fires;
    };
    const Case cases[] = {
        {"in reach", true, {0, 300, 700}, true},
        {"beyond its range", true, {0, 400, 100}, false},
        {"below its horizon", true, {0, 20, 600}, false},
        {"during the briefing", false, {0, 300, 700}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Scenario s = aaSite(c.skipBriefing ? test::kSkipBriefing : "");
        s.run(10);
        aircraftOf(s)->setPosition(c.at);
        s.run(180);
        EXPECT_EQ(s.soundsOf(kShot) > 0, c.fires);
        EXPECT_EQ(s.find("Briefing Camera") != nullptr, !c.skipBriefing);  // still touring
    }
}

TEST(FlakGun, HoldsItsFireWhileTheGameIsPaused) {
    test::Scenario s = aaSite(test::kSkipBriefing);
    s.run(10);
    s.engine.clock().setTimeScale(0.0f);
    // On the resting barrel's line (30 degrees up, north), where it would fire unturned.
    aircraftOf(s)->setPosition({0.0f, 1.9f + 400.0f * std::tan(glm::radians(30.0f)), 1400.0f});
    s.run(120);
    EXPECT_EQ(s.soundsOf(kShot), 0);
    s.engine.clock().setTimeScale(1.0f);
    s.run(30);
    EXPECT_GT(s.soundsOf(kShot), 0);
}

// Parked in the open for ten seconds the aircraft takes hits of 8; parked behind the radar
// it takes none, as the rounds strike the radar, which they leave whole, as they leave the
// gun they leave through.
TEST(FlakGun, ItsRoundsHurtTheAircraftAloneNeverTheTargetsAroundIt) {
    struct Case {
        const char* name;
        glm::vec3 at;
        bool hurt;
    };
    for (const Case& c : {Case{"in the open", {0, 300, 1300}, true},
                          Case{"behind the radar", {0, 40, 700}, false}}) {
        SCOPED_TRACE(c.name);
        test::Scenario s = aaSite(test::kSkipBriefing);
        s.run(10);
        aircraftOf(s)->setPosition(c.at);
        s.run(600);
        EXPECT_GT(s.soundsOf(kShot), 10);
        const int hp = hpOf(s, "Aircraft");
        EXPECT_EQ(hp < 100, c.hurt) << hp;
        EXPECT_EQ((100 - hp) % 8, 0) << hp;
        EXPECT_EQ(hpOf(s, "雷达站"), 100);
        EXPECT_EQ(hpOf(s, "高射炮"), 100);
    }
}

TEST(FlakGun, ARunPastItIsHitButSurvivedAndLingeringInItsReachIsNot) {
    // Full throttle north, 150 up and 150 to the side of the gun: it leads the crossing
    // aircraft well enough to hit it.
    test::Scenario pass = aaSite(skipAndFullThrottle());
    pass.run(10);
    aircraftOf(pass)->setPosition({150, 150, 200});
    pass.run(60 * 16);
    const SceneObject* flown = pass.find("Aircraft");
    ASSERT_NE(flown, nullptr);
    EXPECT_GT(flown->position().z, 2000.0f);
    const int hp = flown->get<game::DamageManager>()->HP;
    EXPECT_LT(hp, 100);
    EXPECT_GT(hp, 40);

    test::Scenario parked = aaSite(test::kSkipBriefing);
    parked.run(10);
    aircraftOf(parked)->setPosition({0, 300, 1300});
    EXPECT_TRUE(parked.runUntil(
        [&] { return parked.prefs().getString(keys::kGameOver) == "Crash"; }, 60 * 60));
}

TEST(FlakGun, ADestroyedGunFiresNoMoreAndPaysAsAnyTarget) {
    test::Scenario s = aaSite(test::kSkipBriefing);
    s.run(10);
    SceneObject* aircraft = aircraftOf(s);
    aircraft->setPosition({0, 300, 1300});
    damageOf(s, "雷达站")->ApplyDamage(100, aircraft);  // the gun is the last target now
    ASSERT_TRUE(s.runUntil([&] { return s.soundsOf(kShot) > 0; }, 300));
    const int fired = s.soundsOf(kShot);  // the first of a burst: the next is due in 15 frames
    damageOf(s, "高射炮")->ApplyDamage(100, aircraft);
    s.run(25);  // the last target stays until the results open, 30 frames after its death
    ASSERT_NE(s.find("高射炮"), nullptr);
    EXPECT_EQ(s.soundsOf(kShot), fired);
    EXPECT_EQ(s.prefs().getInt(keys::kScoree), 2 * 250);
    EXPECT_EQ(s.prefs().getString(keys::kGameOver), "LevelComplete");
}

}  // namespace
}  // namespace sw
