// Kills, pay and the end of a mission.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/flight/DamageManager.h"
#include "game/flight/GameManager.h"
#include "game/state/keys.h"
#include "kit/contact_damage.h"
#include "scenario.h"

namespace sw {
namespace {

namespace keys = game::keys;

// What the briefing would have left: the number of targets of the scene.
test::Scenario::Setup targets(int n) {
    return [n](PrefStore& p) { p.setInt(keys::kTargetsRemaining, n); };
}

// A gun burst every `every` frames from `from` on.
std::string bursts(int count, int from, int every) {
    std::string r;
    for (int i = 0; i < count; ++i) {
        const int f = from + i * every;
        r += std::to_string(f) + " mouse down @fireB\n" + std::to_string(f + 1) +
             " mouse up @fireB\n";
    }
    return r;
}

TEST(Outcome, ThreePaidKillsCompleteTheLevelAndTheResultsOpenHalfASecondLater) {
    test::Scenario s("Flight Range", bursts(3, 10, 30), targets(3));
    std::uint64_t completedAt = 0;
    ASSERT_TRUE(s.runUntil(
        [&] {
            if (!completedAt && s.prefs().getString(keys::kGameOver) == "LevelComplete")
                completedAt = s.frame() - 1;
            return !s.loads().empty();
        },
        900));
    EXPECT_EQ(s.prefs().getInt(keys::kScoree), 750);
    EXPECT_EQ(s.prefs().getInt(keys::kTargetsRemaining), 0);
    ASSERT_EQ(s.loads().size(), 1u);
    EXPECT_EQ(s.loads()[0].second, "Game Over");
    EXPECT_EQ(s.loads()[0].first, completedAt + 30);  // 0.5 s of game time at 60 frames a second
}

TEST(Outcome, TheScoreCountsEveryPaidKill) {
    test::Scenario s("Flight Range", bursts(2, 10, 30), targets(3));
    auto* manager = s.scene().findOfType<game::GameManager>();
    s.run(400);
    EXPECT_EQ(manager->Score, 500);
    EXPECT_EQ(manager->Killed, 2);
    EXPECT_EQ(s.prefs().getString(keys::kGameOver), "0000");
    EXPECT_TRUE(s.find("Good Job")->activeSelf());
}

TEST(Outcome, AKillByACollisionPaysNothingAndAnEnemyFighterPaysNoCoins) {
    // The drone falls onto the ground by itself; the guns bring down the parked fighter.
    test::Scenario s("Fighter Range", bursts(1, 10, 30), targets(3));
    auto* manager = s.scene().findOfType<game::GameManager>();
    s.run(600);
    EXPECT_EQ(s.find("Drone"), nullptr);
    EXPECT_EQ(s.find("Bandit"), nullptr);
    EXPECT_NE(s.find("Decoy"), nullptr);
    EXPECT_EQ(s.prefs().getInt(keys::kTargetsRemaining), 1);
    EXPECT_EQ(s.prefs().getInt(keys::kScoree), 0);
    EXPECT_EQ(manager->Score, 250);  // the fighter counts for the score
    EXPECT_EQ(manager->Killed, 1);
}

// A fighter the briefing did not count: shot down, it scores, but the count and the
// outcome stay as the one counted kill (the drone) left them.
TEST(Outcome, AnUncountedFighterNeitherLowersTheCountNorWins) {
    test::Scenario s("Fighter Range", bursts(1, 10, 30), targets(2));
    s.find("Bandit")->get<game::DamageManager>()->CountsAsTarget = false;
    auto* manager = s.scene().findOfType<game::GameManager>();
    s.run(600);
    EXPECT_EQ(s.find("Bandit"), nullptr);
    EXPECT_EQ(s.find("Drone"), nullptr);
    EXPECT_EQ(s.prefs().getInt(keys::kTargetsRemaining), 1);
    EXPECT_EQ(s.prefs().getString(keys::kGameOver), "0000");
    EXPECT_TRUE(s.loads().empty());
    EXPECT_EQ(manager->Score, 250);
}

TEST(Outcome, DamageAfterTheDeathIsRefused) {
    test::Scenario s("Flight Range", "", targets(3));
    s.run(1);
    auto* tank = s.find("Tank 1")->get<game::DamageManager>();
    tank->ApplyDamage(100, nullptr);
    tank->ApplyDamage(100, nullptr);  // before the removal at the end of the frame
    EXPECT_EQ(s.prefs().getInt(keys::kTargetsRemaining), 2);
    s.run(1);
    EXPECT_EQ(s.find("Tank 1"), nullptr);
}

TEST(AIPilot, LeftAloneWithThePlayerItFindsAndAttacksIt) {
    std::string replay = "5 touch 0 down @Lever\n";
    for (int f = 6; f < 14; ++f) replay += std::to_string(f) + " touch 0 drag 0 5\n";
    test::Scenario s("Dogfight", replay);
    float closest = 1e9f;
    bool fired = false;
    s.runUntil(
        [&] {
            SceneObject* enemy = s.find("Enemy");
            SceneObject* player = s.find("Aircraft");
            if (enemy && player)
                closest = std::min(closest, glm::distance(enemy->position(), player->position()));
            for (SceneObject* b : s.tagged("bullet"))
                if (b->name() == "Enemy Round") fired = true;
            return fired && closest < 600.0f;
        },
        60 * 40);
    EXPECT_TRUE(fired);
    EXPECT_LT(closest, 600.0f);
}

// A blast hurts what stands around the hit, but never the aircraft that fired the round,
// just as a direct hit never does; a round with no shooter spares nobody; a round that
// hurts only one tag leaves everything else whole, the target it struck too.
TEST(Damage, ABlastSparesTheShooter) {
    struct Case {
        const char* name;
        bool fromAircraft;
        const char* onlyTag;
        int bunkerHP, shedHP, aircraftHP;
    };
    for (const Case& c : {Case{"fired by the aircraft", true, "", 90, 80, 100},
                          Case{"no shooter", false, "", 90, 80, 80},
                          Case{"hurting the player alone", false, "Player", 100, 100, 80}}) {
        SCOPED_TRACE(c.name);
        test::Scenario s("Blast Range", "");
        auto* round = s.find("Blast Round")->get<kit::ContactDamage>();
        if (!c.fromAircraft) round->owner = nullptr;
        round->onlyTag = c.onlyTag;
        ASSERT_TRUE(s.runUntil([&] { return s.find("Blast Round") == nullptr; }, 120));
        EXPECT_EQ(s.find("Bunker")->get<game::DamageManager>()->HP, c.bunkerHP);
        EXPECT_EQ(s.find("Shed")->get<game::DamageManager>()->HP, c.shedHP);
        EXPECT_EQ(s.find("Aircraft")->get<game::DamageManager>()->HP, c.aircraftHP);
    }
}

// The airport never hurts an aircraft, even one that lists its tag among what does.
TEST(Damage, TheAirportNeverHurtsEvenWhenListed) {
    struct Case {
        const char* drone;
        int hp;
    };
    test::Scenario s("Drop Zone", "");
    s.run(180);
    for (const Case& c : {Case{"Drone Over Pad", 100}, Case{"Drone Over Ground", 90}}) {
        SCOPED_TRACE(c.drone);
        ASSERT_NE(s.find(c.drone), nullptr);
        EXPECT_EQ(s.find(c.drone)->get<game::DamageManager>()->HP, c.hp);
    }
}

}  // namespace
}  // namespace sw
