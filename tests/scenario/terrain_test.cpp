// Level1's hills collide where they are drawn: the terrain's collider reads the generated
// height map the terrain mesh is built from.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "game/flight/GroundSnap.h"
#include "game/state/keys.h"
#include "game/state/names.h"
#include "level1.h"
#include "level1_terrain.h"

namespace sw {
namespace {

namespace keys = game::keys;

// Builds a replay on top of the briefing skip: finger 0 goes down on the lever at frame 10, then
// drags by 5 in each of the frames 11 to 18, 8 * 5 = 40 in all. No lift follows, so the script
// leaves the finger on the lever.
std::string fullThrottle() {
    std::string r = test::kSkipBriefing;
    r += "10 touch 0 down @Lever\n";
    for (int f = 11; f < 19; ++f) r += std::to_string(f) + " touch 0 drag 0 5\n";
    return r;
}

TEST(Terrain, ARayDownHitsTheGroundAtTheHeightMapsHeight) {
    const HeightMap map = test::level1Terrain();
    const glm::vec3 peak = test::valleyPeak(map);
    // On a flat map the hill and hillside cases would still pass and prove nothing, so the test
    // stops here unless the peak rises above 30.
    ASSERT_GT(peak.y, 30.0f) << "the valley has a hill";
    test::Scenario s = test::level1("");
    s.run(2);
    struct Case {
        const char* where;
        float x, z;
    };
    // The added offsets move points off round coordinates, for instance to x = -700 + 5 = -695, so
    // that the collider must agree with heightAt between samples too.
    const Case cases[] = {
        {"the flat field beside the runway", 100.0f, 500.0f},
        {"the valley's highest hill", peak.x, peak.z},
        {"a hillside between samples", peak.x + 11.0f, peak.z - 21.0f},
        {"mid-cell, south-west of the field", -700.0f + 5.0f, 200.0f + 27.0f},
        {"rolling fields to the north", 600.0f + 16.0f, 1800.0f + 16.0f},
        {"the mountains at the map's edge", -1900.0f + 7.0f, 2900.0f + 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const float expected = map.heightAt(c.x, c.z);
        const auto hit = raycast(s.scene(), {c.x, 1000.0f, c.z}, {0.0f, -1.0f, 0.0f});
        ASSERT_TRUE(hit);
        // Checking the name makes a case fail if the ray met an object standing on the ground
        // instead of the ground itself.
        EXPECT_EQ(hit->object->name(), "Terrain");
        EXPECT_NEAR(hit->point.y, expected, 0.05f);
        EXPECT_GT(hit->normal.y, 0.0f);
    }
}

// Objects placed by x and z stand on whatever ground is under them as the level starts:
// a hill, the runway, the ground under a tree; with no ground below they stay put.
TEST(Terrain, AGroundSnappedObjectStandsOnTheGroundUnderIt) {
    const HeightMap map = test::level1Terrain();
    const glm::vec3 peak = test::valleyPeak(map);
    test::Scenario s = test::level1("");
    s.run(2);
    const SceneObject* tree = s.find("Tree 4");
    // The table below reads the tree's position, so a missing tree has to end the test first.
    ASSERT_NE(tree, nullptr);
    struct Case {
        const char* where;
        glm::vec3 placed;
        float height;
        float expectedY;
    };
    // Expected y is the ground's height plus the object's own: on the runway 0.1 + 1.5 = 1.6,
    // reached upwards from -40, while the hillside object comes down from 300. Beyond the edge y
    // stays 55 and the height of 1 is not added.
    const Case cases[] = {
        {"a hillside",
         {peak.x + 11.0f, 300.0f, peak.z - 21.0f},
         2.0f,
         map.heightAt(peak.x + 11.0f, peak.z - 21.0f) + 2.0f},
        {"the runway (its top, above the field)", {0.0f, -40.0f, 300.0f}, 1.5f, 0.1f + 1.5f},
        {"under a tree",
         {tree->position().x, 0.0f, tree->position().z},
         0.0f,
         map.heightAt(tree->position().x, tree->position().z)},
        {"beyond the ground's edge", {9000.0f, 55.0f, 9000.0f}, 1.0f, 55.0f},
    };
    // These pointers are used after later createObject calls, so the test relies on scene objects
    // keeping their addresses.
    std::vector<SceneObject*> placed;
    for (const Case& c : cases) {
        SceneObject& o = s.scene().createObject(c.where);
        o.setPosition(c.placed);
        o.add<game::GroundSnap>().height = c.height;
        placed.push_back(&o);
    }
    s.run(1);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(cases[i].where);
        EXPECT_NEAR(placed[i]->position().y, cases[i].expectedY, 0.05f);
        // Exact equality, unlike the tolerance on y: snapping must leave x and z untouched.
        EXPECT_EQ(placed[i]->position().x, cases[i].placed.x);
        EXPECT_EQ(placed[i]->position().z, cases[i].placed.z);
    }
}

TEST(Terrain, FlyingIntoAHillCrashes) {
    const HeightMap map = test::level1Terrain();
    const glm::vec3 peak = test::valleyPeak(map);
    test::Scenario s = test::level1(fullThrottle());
    s.run(400);
    SceneObject* aircraft = s.find("Aircraft");
    ASSERT_TRUE(aircraft);
    // The aircraft must have left the runway under its own power before it is moved to the hill.
    ASSERT_EQ(s.prefs().getInt(keys::kOnrunway), 0);
    // Level and heading north, at half the hill's height, 300 units short of its top.
    const glm::vec3 start{peak.x, 0.5f * peak.y, peak.z - 300.0f};
    ASSERT_LT(map.heightAt(start.x, start.z), start.y - 5.0f) << "the start is in the air";
    ASSERT_GT(glm::dot(aircraft->forward(), glm::vec3(0.0f, 0.0f, 1.0f)), 0.95f);
    aircraft->get<RigidBody>()->setPosition(start);
    // The move is a jump rather than flight, so the sweep is reset before another frame runs.
    s.engine.scene()->system<PhysicsWorld>().resetSweep(*aircraft);
    glm::vec3 last = start;
    // The position is noted before the outcome is tested, and only while the aircraft can still be
    // found. If it is gone when the crash is reported, last keeps the final position seen.
    ASSERT_TRUE(s.runUntil(
        [&] {
            if (SceneObject* a = s.find("Aircraft")) last = a->position();
            return s.prefs().getString(keys::kGameOver) == game::outcome::kCrash;
        },
        300));
    // It crashed on the hillside, not on anything below it.
    EXPECT_GT(last.z, start.z + 20.0f);
    // The margin of 8 allows for last being the aircraft's own position, not the point of contact.
    EXPECT_NEAR(last.y, map.heightAt(last.x, last.z), 8.0f);
}

}  // namespace
}  // namespace sw
