// The battle fixture's spawners and AI fighters: how many copies a spawner keeps, where
// it puts them, and how the fighters follow the battle centre.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/visual/mesh_renderer.h"
#include "game/flight/BattleCenter.h"
#include "game/flight/FlightSystem.h"
#include "kit/ai_pilot.h"
#include "scenario.h"

namespace sw {
namespace {

glm::vec3 goalOf(test::Scenario& s, const std::string& enemy) {
    return s.find(enemy)->get<game::FlightSystem>()->positionTarget();
}

float flatDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

bool whole(float v) {
    return v == std::round(v);
}

TEST(Spawner, KeepsItsCountAndReplacesALostCopyOnTheNextFrame) {
    test::Scenario s("Battle", "");
    // One copy every five frames until there are three.
    std::vector<std::size_t> counts;
    for (int f = 0; f < 40; ++f) {
        s.run(1);
        counts.push_back(s.tagged("Drone").size());
    }
    for (int f = 0; f < 40; ++f)
        EXPECT_EQ(counts[static_cast<std::size_t>(f)], std::min<std::size_t>((f + 1) / 5, 3))
            << "frame " << f;
    EXPECT_FALSE(s.find("Spawner")->get<MeshRenderer>()->enabled());

    // The frame counter ran on while the count was full, so no wait for the interval.
    for (int round = 0; round < 3; ++round) {
        s.run(5);
        s.scene().remove(*s.tagged("Drone").front());
        s.run(1);  // the removal lands at the end of this frame
        ASSERT_EQ(s.tagged("Drone").size(), 2u);
        s.run(1);
        EXPECT_EQ(s.tagged("Drone").size(), 3u) << "round " << round;
    }
}

TEST(Spawner, PlacesCopiesOnWholeOffsetsUpToTheRadiusAtTheTemplatesSize) {
    test::Scenario s("Battle", "");
    s.run(70);
    const std::vector<SceneObject*> probes = s.tagged("Probe");
    ASSERT_EQ(probes.size(), 60u);
    const glm::vec3 from = s.find("Swarm Spawner")->position();
    std::vector<int> offsets;
    for (const SceneObject* p : probes) {
        const glm::vec3 d = p->position() - from;
        EXPECT_FLOAT_EQ(d.y, 20.0f);
        for (float v : {d.x, d.z}) {
            EXPECT_TRUE(whole(v)) << v;
            offsets.push_back(static_cast<int>(v));
        }
        EXPECT_EQ(p->localScale(), glm::vec3(3.0f, 1.0f, 1.0f));  // the probe's own
        EXPECT_EQ(p->rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    // A radius of 2 gives -2 to 1, every one of them over sixty copies.
    EXPECT_EQ(*std::min_element(offsets.begin(), offsets.end()), -2);
    EXPECT_EQ(*std::max_element(offsets.begin(), offsets.end()), 1);
}

TEST(Spawner, ASeedGivesTheSamePlacesEveryRun) {
    auto places = [](std::uint64_t seed) {
        test::Scenario s("Battle", "");
        s.engine.random().reseed(seed);
        s.run(70);
        std::vector<glm::vec4> out;
        for (const SceneObject* p : s.tagged("Probe")) out.emplace_back(p->position(), 1.0f);
        return out;
    };
    EXPECT_EQ(places(7), places(7));
    EXPECT_NE(places(7), places(8));
}

TEST(BattleCenter, FightersTakeTheFirstCentreUnlessOneIsAssigned) {
    test::Scenario s("Battle", "");
    s.run(1);
    auto centreOf = [&](const std::string& enemy) -> std::string {
        const kit::BattlePoint* centre = s.find(enemy)->get<kit::AIPilot>()->battleCenter.get();
        return centre ? centre->object().name() : "none";
    };
    EXPECT_EQ(centreOf("Enemy 1"), "Battle Center");
    EXPECT_EQ(centreOf("Enemy 2"), "Battle Center");
    EXPECT_EQ(centreOf("Enemy 3"), "Reserve Center");
}

TEST(BattleCenter, PatrolsCircleTheCentreAndFollowItWhenItMoves) {
    test::Scenario s("Battle", "");
    SceneObject* centre = s.find("Battle Center");
    for (int f = 0; f < 30; ++f) {
        s.run(1);
        const glm::vec3 goal = goalOf(s, "Enemy 2");
        EXPECT_NEAR(flatDistance(goal, centre->position()), 500.0f, 0.05f);
        EXPECT_NEAR(goal.y, centre->position().y + 150.0f, 1e-3f);
        centre->setPosition(centre->position() + glm::vec3(40.0f, 5.0f, -20.0f));
    }
}

TEST(BattleCenter, FightersNeverAimBelowTheCentreWhileTheFloorHolds) {
    test::Scenario s("Battle", "");
    const float floor = s.find("Battle Center")->position().y;
    int heldDown = 0;  // frames in which the chase was lifted to the floor
    for (int f = 0; f < 240; ++f) {
        s.run(1);
        const glm::vec3 goal = goalOf(s, "Enemy 1");
        EXPECT_GE(goal.y, floor) << "frame " << f;
        if (goal.y == floor) ++heldDown;
    }
    EXPECT_GT(heldDown, 0);

    s.find("Battle Center")->get<game::BattleCenter>()->FixedFloor = false;
    s.run(1);
    EXPECT_LT(goalOf(s, "Enemy 1").y, 100.0f);  // down after the player on the runway
}

}  // namespace
}  // namespace sw
