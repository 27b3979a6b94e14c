// The game's ground-target templates, placed as a level places them: one format for every
// kind, and each kind pays when the player destroys it.

#include <gtest/gtest.h>

#include "engine/physics/colliders.h"
#include "engine/visual/particle_system.h"
#include "game/flight/DamageManager.h"
#include "game/flight/EnemyDead.h"
#include "game/flight/whatifdestroyed.h"
#include "level1.h"

namespace sw {
namespace {

namespace keys = game::keys;

struct Kind {
    const char* name;  // what the briefing types
    int hp;
    glm::vec3 collider;
};

// What a level author reads off each kind: its hit points and its collider, whose centre
// is the origin, half the collider's height above the ground.
const Kind kKinds[] = {
    {"坦克", 100, {3.2f, 3.6f, 8.1f}},      // target_tank
    {"雷达站", 100, {5.7f, 10.6f, 5.5f}},   // target_radar
    {"运输卡车", 100, {2.5f, 3.2f, 7.6f}},  // target_truck
    {"高射炮", 100, {6.6f, 2.6f, 6.6f}},    // target_aa_gun
    {"地堡", 300, {10.0f, 3.5f, 10.0f}},    // target_bunker
    {"油库", 150, {16.0f, 5.9f, 12.0f}},    // target_fuel_depot
};

SceneObject* praise(test::Scenario& s) {
    return s.find("HUD Camera")->findChild("Good Job");
}

test::Scenario targetRow() {
    return test::Scenario(test::FixtureLevel{"target_row.json"}, test::kSkipBriefing);
}

TEST(TargetTemplates, EveryKindIsOneShapeOfTarget) {
    test::Scenario s = targetRow();
    s.run(10);
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        SceneObject* target = s.find(k.name);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->tag(), "target");
        const auto* box = target->get<BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->center, glm::vec3(0.0f));
        EXPECT_EQ(box->size, k.collider);
        const float half = k.collider.y * 0.5f;
        // The model stands on the collider's floor; the fire burns on its roof.
        EXPECT_EQ(target->findChild("Model")->localPosition(), glm::vec3(0.0f, -half, 0.0f));
        SceneObject* fire = target->findChild("Fire");
        EXPECT_EQ(fire->localPosition(), glm::vec3(0.0f, half, 0.0f));

        const auto* damage = target->get<game::DamageManager>();
        ASSERT_NE(damage, nullptr);
        EXPECT_EQ(damage->HP, k.hp);
        EXPECT_TRUE(damage->CountsAsTarget);
        EXPECT_EQ(damage->OnFireParticle.get(), fire->get<ParticleSystem>());
        EXPECT_FALSE(fire->get<ParticleSystem>()->isPlaying());
        EXPECT_EQ(damage->goodjobpilot.get(), praise(s));
        EXPECT_NE(target->get<game::EnemyDead>(), nullptr);
        const SceneObject* burst = target->findChild("Explosion");
        EXPECT_EQ(target->get<game::whatifdestroyed>()->explosion.get(), burst);
        EXPECT_FALSE(burst->activeSelf());
    }
}

TEST(TargetTemplates, EachKindPaysTheKillAndTheLastOneWins) {
    test::Scenario s = targetRow();
    s.run(10);
    SceneObject* aircraft = s.find("Aircraft");
    ASSERT_NE(aircraft, nullptr);
    int paid = 0;
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        const bool last = &k == &std::end(kKinds)[-1];
        s.find(k.name)->get<game::DamageManager>()->ApplyDamage(k.hp, aircraft);
        s.run(1);
        paid += game::EnemyDead::kCoinsPerTarget;
        EXPECT_EQ(s.prefs().getInt(keys::kScoree), paid);
        EXPECT_TRUE(praise(s)->activeSelf());
        EXPECT_EQ(s.find(k.name) != nullptr, last);  // the last one stays for the results
    }
    EXPECT_EQ(s.prefs().getString(keys::kGameOver), "LevelComplete");
}

}  // namespace
}  // namespace sw
