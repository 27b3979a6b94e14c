// The enemy fighter of the game's template over Level1's hills, on the real level rig: it
// flies, keeps clear of the ground, hurts the player's aircraft from behind, and the
// player's guns bring it down for the score without counting it as a target.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "app/startup.h"
#include "engine/assetio/asset_io.h"
#include "game/flight/DamageManager.h"
#include "game/flight/GameManager.h"
#include "kit/contact_damage.h"
#include "level1.h"

namespace sw {
namespace {

namespace keys = game::keys;

constexpr const char* kFighter = "敌机";

test::Scenario fighterField() {
    return test::Scenario(test::FixtureLevel{"fighter_field.json"}, test::kSkipBriefing);
}

HeightMap terrain() {
    std::string error;
    auto map = loadHeightMap(app::dataDirs().generated / "meshes" / "terrain.swheight", error);
    EXPECT_TRUE(map) << error;
    return map ? std::move(*map) : HeightMap{};
}

float clearance(const HeightMap& ground, const SceneObject& o) {
    return o.position().y - ground.heightAt(o.position().x, o.position().z);
}

// Left with the aircraft standing at the start of the runway, it dives on it again and
// again for a minute, never coming within half its 40 units of the ground.
TEST(EnemyFighter, FliesAndKeepsClearOfTheGroundWhileItStrafesAnAircraftOnIt) {
    test::Scenario s = fighterField();
    const HeightMap ground = terrain();
    s.run(10);
    const glm::vec3 start = s.find(kFighter)->position();
    float lowest = 1e9f, nearest = 1e9f, travelled = 0.0f;
    glm::vec3 last = start;
    for (int f = 0; f < 60 * 60; ++f) {
        s.run(1);
        const SceneObject* fighter = s.find(kFighter);
        ASSERT_NE(fighter, nullptr) << "frame " << f;
        lowest = std::min(lowest, clearance(ground, *fighter));
        nearest =
            std::min(nearest, glm::distance(fighter->position(), s.find("Aircraft")->position()));
        travelled += glm::distance(fighter->position(), last);
        last = fighter->position();
    }
    EXPECT_GT(lowest, 20.0f);
    EXPECT_LT(nearest, 150.0f);        // it did go for the aircraft
    EXPECT_GT(travelled, 60 * 65.0f);  // it never flies slower than 70
}

// The aircraft flies north at 60 units a second, 250 up; the fighter comes at it head-on,
// holds its fire until it has turned in behind, then its rounds take 5 off at a hit.
TEST(EnemyFighter, ItsGunsHurtTheAircraftFromBehind) {
    std::string replay = test::kSkipBriefing;
    replay += "10 touch 0 down @Lever\n";
    for (int f = 11; f < 14; ++f) replay += std::to_string(f) + " touch 0 drag 0 5\n";
    test::Scenario s(test::FixtureLevel{"fighter_field.json"}, replay);
    s.run(10);
    SceneObject* aircraft = s.find("Aircraft");
    aircraft->setPosition({0, 250, -300});
    int rounds = 0, fromAhead = 0;
    ASSERT_TRUE(s.runUntil(
        [&] {
            const int now = static_cast<int>(s.tagged("enemy_round").size());
            const SceneObject* fighter = s.find(kFighter);
            if (now > rounds && fighter &&
                glm::dot(fighter->position() - aircraft->position(), aircraft->forward()) > 0.0f)
                ++fromAhead;
            rounds = now;
            return aircraft->get<game::DamageManager>()->HP < 100;
        },
        60 * 60));
    EXPECT_EQ(s.prefs().getFloat(keys::kThrottle), 30.0f);
    EXPECT_EQ(fromAhead, 0);
    EXPECT_EQ(aircraft->get<game::DamageManager>()->HP % 5, 0);
}

// Rounds of the player's guns (the fire zone's tracer) caught up with it from behind.
TEST(EnemyFighter, ThePlayersGunsBringItDownForTheScoreButNotAsATarget) {
    test::Scenario s = fighterField();
    s.run(10);
    SceneObject* aircraft = s.find("Aircraft");
    ASSERT_EQ(s.prefs().getInt(keys::kTargetsRemaining), 1);
    const Ref<game::DamageManager> damage = s.find(kFighter)->get<game::DamageManager>();
    for (int shot = 0; shot < 10 && damage && !damage->dead(); ++shot) {
        const SceneObject* fighter = s.find(kFighter);
        SceneObject* round =
            spawnTemplate(s.scene(), TemplateRef{"tracer_round"},
                          fighter->position() - fighter->forward() * 30.0f, fighter->rotation());
        ASSERT_NE(round, nullptr);
        round->get<kit::ContactDamage>()->owner = aircraft;
        s.run(12);
    }
    s.run(1);
    EXPECT_EQ(s.find(kFighter), nullptr);  // not kept as a last target would be
    const auto* manager = s.scene().findOfType<game::GameManager>();
    EXPECT_EQ(manager->Score, 250);
    EXPECT_EQ(manager->Killed, 1);
    EXPECT_EQ(s.prefs().getInt(keys::kScoree), 0);
    EXPECT_EQ(s.prefs().getInt(keys::kTargetsRemaining), 1);
    EXPECT_EQ(s.prefs().getString(keys::kGameOver), "0000");
    EXPECT_FALSE(s.find("HUD Camera")->findChild("Good Job")->activeSelf());
}

}  // namespace
}  // namespace sw
