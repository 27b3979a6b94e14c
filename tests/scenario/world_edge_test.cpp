// Level1's world has an edge: an aircraft flown straight out is turned back to the centre
// before it reaches the terrain's own edge.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "engine/assetio/asset_io.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "game/flight/WorldEdge.h"
#include "game/state/keys.h"
#include "level1.h"
#include "tools/generated.h"

namespace sw {
namespace {

namespace keys = game::keys;

std::string fullThrottle() {
    std::string r = test::kSkipBriefing;
    r += "10 touch 0 down @Lever\n";
    for (int f = 11; f < 19; ++f) r += std::to_string(f) + " touch 0 drag 0 5\n";
    return r;
}

float outsideBy(const game::WorldEdge& edge, glm::vec3 p) {
    const float half = 0.5f * edge.size;
    return std::max(std::abs(p.x - edge.centre.x), std::abs(p.z - edge.centre.z)) - half;
}

TEST(WorldEdge, FlyingStraightOutTurnsTheAircraftBack) {
    std::string error;
    const std::optional<HeightMap> map =
        loadHeightMap(test::generatedFile("meshes", "terrain.swheight"), error);
    ASSERT_TRUE(map) << error;
    // The terrain's half width beyond the edge is the most the turn may take.
    constexpr float kMargin = 400.0f;
    struct Case {
        const char* where;
        float x;  // the aircraft heads north, from 100 units inside the northern edge
    };
    const Case cases[] = {
        {"the middle of the northern edge", 0.0f},
        {"towards the north-east corner", 1300.0f},
        {"towards the north-west corner", -1300.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        test::Scenario s = test::level1(fullThrottle());
        s.run(400);
        SceneObject* aircraft = s.find("Aircraft");
        const game::WorldEdge* edge = s.scene().findOfType<game::WorldEdge>();
        ASSERT_TRUE(aircraft && edge);
        ASSERT_GT(edge->size, 0.0f);
        ASSERT_GT(glm::dot(aircraft->forward(), glm::vec3(0.0f, 0.0f, 1.0f)), 0.95f);
        // Above the highest mountain, so only the edge can stop the flight.
        const glm::vec3 start{c.x, map->maxHeight + 150.0f,
                              edge->centre.z + 0.5f * edge->size - 100.0f};
        aircraft->get<RigidBody>()->setPosition(start);
        s.scene().system<PhysicsWorld>().resetSweep(*aircraft);
        // Flown until it is back inside, at most 20 seconds.
        float farthest = outsideBy(*edge, start);
        bool wentOut = false, cameBack = false, warned = false;
        const SceneObject* warning = edge->warning.get();
        ASSERT_TRUE(warning) << "the HUD's edge warning";
        for (int f = 0; f < 1200 && !cameBack; ++f) {
            s.run(1);
            aircraft = s.find("Aircraft");
            ASSERT_TRUE(aircraft) << "frame " << f;
            const float out = outsideBy(*edge, aircraft->position());
            farthest = std::max(farthest, out);
            wentOut = wentOut || out > 0.0f;
            cameBack = wentOut && out < 0.0f;
            if (out > 1.0f) warned = warned || warning->activeSelf();
        }
        EXPECT_TRUE(warned) << "the warning shows while outside";
        s.run(1);  // the flight model looks at the edge in its next step
        EXPECT_FALSE(warning->activeSelf()) << "and goes once back inside";
        EXPECT_TRUE(wentOut) << "it went past the edge";
        EXPECT_TRUE(cameBack) << "and came back inside";
        EXPECT_LT(farthest, kMargin);
        const glm::vec3 home = edge->homeward(aircraft->position());
        EXPECT_GT(glm::dot(aircraft->forward(), home), 0.7f) << "heading inward";
        EXPECT_NE(s.prefs().getString(keys::kGameOver), game::outcome::kCrash);
    }
}

}  // namespace
}  // namespace sw
