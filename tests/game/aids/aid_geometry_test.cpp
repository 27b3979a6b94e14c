// The player aids' geometry: where a point of the world shows in the HUD's view (behind the
// camera too), where an arrow toward it stands, and where a round meets a moving target.

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/camera/camera.h"
#include "game/aids/arrow_spot.h"
#include "game/aids/hud_view.h"
#include "game/aids/lead_point.h"
#include "support/test_engine.h"

namespace sw::game {
namespace {

// A 1280x720 screen seen by a 60-degree camera at the origin looking along +z, and the
// HUD's camera, 12 units tall, off to one side as the level rig has it.
struct TwoCameras : testing::Test {
    Engine engine;
    Camera* world = nullptr;
    Camera* hud = nullptr;

    void SetUp() override {
        test::addScene(engine, "S", [&](Scene& s) {
            world = &s.createObject("eye").add<Camera>();
            SceneObject& h = s.createObject("hud");
            h.setPosition({10000.0f, 30.0f, 0.0f});
            hud = &h.add<Camera>();
            hud->orthographic = true;
            hud->orthographicSize = 6.0f;
        });
        ASSERT_TRUE(engine.loadSceneNow("S"));
        test::runFrames(engine, 1);
    }
    HudView view() const { return *HudView::of(*hud); }
};

TEST_F(TwoCameras, TheViewIsTwelveUnitsTallAndAsWideAsTheScreen) {
    EXPECT_NEAR(view().halfSize().x, 6.0f * 1280.0f / 720.0f, 1e-4f);
    EXPECT_NEAR(view().halfSize().y, 6.0f, 1e-6f);
    const glm::vec2 at{3.0f, -2.0f};
    EXPECT_NEAR(glm::length(view().toView(view().toWorld(at, 10.0f)) - at), 0.0f, 1e-3f);
}

TEST_F(TwoCameras, APointShowsWhereTheWorldCameraSeesIt) {
    const float tan30 = std::tan(glm::radians(30.0f));
    const float aspect = 1280.0f / 720.0f;
    struct Case {
        const char* what;
        glm::vec3 point;
        bool onScreen;
        glm::vec2 way;  // on the screen: where, in view units; off it: the way to it
    };
    const Case cases[] = {
        {"straight ahead", {0, 0, 100}, true, {0, 0}},
        {"ahead, up and right",
         {10, 5, 100},
         true,
         {10 / (100 * tan30 * aspect) * 6 * aspect, 5 / (100 * tan30) * 6}},
        {"ahead, far to the right", {300, 0, 100}, false, {1, 0}},
        {"ahead, far below", {0, -300, 100}, false, {0, -1}},
        {"level on the left", {-100, 0, 0}, false, {-1, 0}},
        {"behind and to the left", {-50, 0, -100}, false, {-1, 0}},
        {"behind and to the right, above", {50, 50, -100}, false, glm::normalize(glm::vec2(1, 1))},
        {"straight behind", {0, 0, -100}, false, {0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Sighting s = view().sight(*world, c.point);
        EXPECT_EQ(s.onScreen, c.onScreen);
        if (c.onScreen) {
            EXPECT_NEAR(glm::length(s.point - c.way), 0.0f, 1e-3f);
        } else {
            ASSERT_GT(glm::length(s.point), 0.0f);
            EXPECT_GT(glm::dot(glm::normalize(s.point), glm::normalize(c.way)), 0.999f);
        }
    }
}

TEST(ArrowSpot, StandsWhereTheDirectionLeavesTheViewLessItsMargin) {
    const ArrowFrame frame{{10.0f, 6.0f}, {0.5f, 0.5f}, 0.2f};
    // The room is 9.3 by 5.3 from the centre.
    struct Case {
        glm::vec2 direction;
        glm::vec2 spot;
    };
    const Case cases[] = {
        {{1, 0}, {9.3f, 0}},      {{-3, 0}, {-9.3f, 0}},  {{0, 1}, {0, 5.3f}},
        {{0, -0.1f}, {0, -5.3f}}, {{1, 1}, {5.3f, 5.3f}}, {{-9.3f, -2}, {-9.3f, -2}},
        {{-2, 5.3f}, {-2, 5.3f}},
    };
    for (const Case& c : cases) {
        const auto spot = arrowSpot(c.direction, frame, {});
        ASSERT_TRUE(spot) << c.direction.x << ", " << c.direction.y;
        EXPECT_NEAR(glm::length(*spot - c.spot), 0.0f, 1e-4f)
            << c.direction.x << ", " << c.direction.y;
    }
}

TEST(ArrowSpot, KeepsClearOfTheControls) {
    const ArrowFrame frame{{10.0f, 6.0f}, {0.5f, 0.5f}, 0.2f};
    // A button on the right edge, and a column of them just inside it.
    const std::vector<HudRect> controls{{{8.0f, -1.0f}, {10.0f, 1.0f}},
                                        {{5.0f, -3.0f}, {7.5f, 3.0f}}};
    const auto right = arrowSpot({1, 0}, frame, controls);
    ASSERT_TRUE(right);
    // Past both: the arrow's box (half 0.5, margin 0.2) ends 0.2 before the column's left side.
    EXPECT_NEAR(right->x, 5.0f - 0.7f, 1e-4f);
    EXPECT_NEAR(right->y, 0.0f, 1e-6f);
    // A line that misses the controls keeps its spot on the edge.
    const auto up = arrowSpot({0, 1}, frame, controls);
    ASSERT_TRUE(up);
    EXPECT_NEAR(up->y, 5.3f, 1e-4f);
    // Every spot is clear of every control.
    for (float deg = 0.0f; deg < 360.0f; deg += 7.5f) {
        const glm::vec2 d{std::cos(glm::radians(deg)), std::sin(glm::radians(deg))};
        if (const auto spot = arrowSpot(d, frame, controls)) {
            for (const HudRect& c : controls)
                EXPECT_FALSE(HudRect::around(*spot, {1.0f, 1.0f}).overlaps(c)) << deg;
        }
    }
    // A line covered from near the centre out: the arrow slides along the edge to the
    // nearest spot clear of the cover, round the corner onto the top or bottom edge.
    const std::vector<HudRect> wall{{{1.0f, -6.0f}, {10.0f, 6.0f}}};
    const auto slid = arrowSpot({1, 0}, frame, wall);
    ASSERT_TRUE(slid);
    EXPECT_NEAR(std::abs(slid->y), 5.3f, 1e-4f);
    EXPECT_LE(slid->x, 1.0f - 0.7f);
    EXPECT_GT(slid->x, 1.0f - 0.7f - 0.21f) << "the nearest clear spot, to a step of 0.2";
    // Nothing clear anywhere: no arrow.
    const std::vector<HudRect> everything{{{-10.0f, -6.0f}, {10.0f, 6.0f}}};
    EXPECT_FALSE(arrowSpot({1, 0}, frame, everything));
}

TEST(LeadPoint, IsWhereTheRoundAndTheTargetArriveTogether) {
    const glm::vec3 shooter{0.0f, 200.0f, 0.0f};
    struct Case {
        const char* what;
        glm::vec3 target, velocity;
    };
    const Case cases[] = {
        {"a truck crossing", {0, 0, 400}, {15, 0, 0}},
        {"a tank driving away", {100, 0, 600}, {0, 0, 10}},
        {"a lorry coming on", {-50, 0, 800}, {0, 0, -25}},
        {"a fighter crossing fast", {0, 150, 500}, {200, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flight time by fixed-point steps: the round's flight to where the target will be.
        float t = 0.0f;
        for (int i = 0; i < 200; ++i) t = glm::length(c.target + c.velocity * t - shooter) / 600.0f;
        const glm::vec3 meet = leadPoint(shooter, c.target, c.velocity, 600.0f);
        EXPECT_NEAR(glm::length(meet - (c.target + c.velocity * t)), 0.0f, 1e-2f);
    }
    // Standing still: on the target itself.
    EXPECT_EQ(leadPoint(shooter, {5, 0, 300}, {0, 0, 0}, 600.0f), glm::vec3(5, 0, 300));
    // Faster than the rounds and going away: no meeting, so the target itself.
    EXPECT_EQ(leadPoint(shooter, {0, 0, 300}, {0, 0, 900}, 600.0f), glm::vec3(0, 0, 300));
}

}  // namespace
}  // namespace sw::game
