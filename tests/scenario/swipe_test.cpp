// The flick surfaces of the two shop screens (touchme1, swipeme) with real touches on the
// game's scenes: the 10-pixel threshold in the last moving frame, the gating by "limit",
// the latch between fingers, and the mission screen's carousel.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/menus/SwipeSurface.h"
#include "game/menus/VehicleSelection.h"
#include "game/menus/VehicleSelection1.h"
#include "shop_screens.h"

namespace sw {
namespace {

// The middle of the screen, over nothing but the swipe surface.
constexpr float kX = 640, kY = 300;

int indexOf(test::Scenario& s, const char* scene) {
    SceneObject* o = s.find(scene);
    if (auto* a = o->get<game::VehicleSelection>()) return a->selectedVehicle;
    return o->get<game::VehicleSelection1>()->selectedVehicle;
}

// From a start index (reached with the next arrow), one flick whose last frame moves dx.
TEST(SwipeSurfaces, AFlickStepsByItsLastFrameAsFarAsLimitAllows) {
    struct Case {
        int start;
        float dx;
        int after;
    };
    const Case cases[] = {
        {0, 10, 1}, {0, 9, 0},   {0, -10, 0}, {1, 10, 2},  {1, -10, 0}, {1, -9, 1},
        {2, 10, 2}, {2, -10, 1}, {3, 10, 3},  {3, -10, 3}, {3, -40, 3},
    };
    for (const char* scene : {test::kAircraftScreen, test::kMissionScreen})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(scene) + " from " + std::to_string(c.start) + " by " +
                         std::to_string(c.dx));
            // A long first move that the decision never sees: only the last frame counts.
            const std::string replay = test::taps(2, "Right", c.start) +
                                       test::flick(20, kX, kY, c.dx > 0 ? -30.0f : 30.0f, c.dx);
            test::Scenario s(scene, replay, {}, test::kGameContent);
            s.run(19);
            ASSERT_EQ(indexOf(s, scene), c.start);
            s.run(6);
            EXPECT_EQ(indexOf(s, scene), c.after);
        }
}

TEST(SwipeSurfaces, AQuickTapAfterAFlickRepeatsItAndARestClearsIt) {
    struct Case {
        std::string after;  // what follows a flick to the next entry
        int index;
    };
    const Case cases[] = {
        {"30 touch 1 down 640 300\n31 touch 1 up\n", 2},
        {"30 touch 1 down 640 300\n32 touch 1 up\n", 1},  // rested a frame first
    };
    for (const char* scene : {test::kAircraftScreen, test::kMissionScreen})
        for (const Case& c : cases) {
            SCOPED_TRACE(c.after);
            test::Scenario s(scene, test::flick(20, kX, kY, 0, 15) + c.after, {},
                             test::kGameContent);
            s.run(40);
            EXPECT_EQ(indexOf(s, scene), c.index);
        }
}

// A second finger resting on a control (and held there) holds the latch, so the first
// finger's flick ends without a decision; on its own the same flick steps.
TEST(SwipeSurfaces, OnlyTheTouchThatTookTheLatchLastDecides) {
    for (const bool second : {false, true}) {
        std::string replay = test::flick(20, kX, kY, 0, 15);
        if (second) replay = "10 touch 2 down @Left\n" + replay;
        test::Scenario s(test::kAircraftScreen, test::taps(2, "Right", 1) + replay, {},
                         test::kGameContent);
        s.run(30);
        EXPECT_EQ(indexOf(s, test::kAircraftScreen), second ? 1 : 2) << second;
    }
}

// A flick on the surface that ends on the next arrow: the finger's release there presses the
// arrow on both screens (the pointer follows the first finger), and only the mission
// screen, where any collider serves, counts the flick as well.
TEST(SwipeSurfaces, TheAircraftScreenCountsOnlyItsOwnSurface) {
    const std::string replay =
        "20 touch 1 down 1000 372\n21 touch 1 drag 12 0\n"
        "22 touch 1 move @Right\n23 touch 1 up\n";
    const std::pair<const char*, int> cases[] = {{test::kAircraftScreen, 1},
                                                 {test::kMissionScreen, 2}};
    for (auto [scene, index] : cases) {
        test::Scenario s(scene, replay, {}, test::kGameContent);
        s.run(30);
        EXPECT_EQ(indexOf(s, scene), index) << scene;
    }
}

// The three clouds of the carousel move one slot on with every step, whether by the
// arrow or by a flick, and back by one with a step back.
TEST(SwipeSurfaces, TheCarouselTurnsOnceForEachStep) {
    struct Case {
        std::string replay;
        int index;
        int turn;  // slots moved on: +1 next, -1 previous
    };
    const Case cases[] = {
        {test::tap(2, "Right"), 1, +1},
        {test::flick(2, kX, kY, 0, 12), 1, +1},
        {test::tap(2, "Right") + test::tap(90, "Left"), 0, 0},
        {test::tap(2, "Right") + test::flick(90, kX, kY, 0, -12), 0, 0},
        {test::tap(2, "Right") + test::tap(90, "Right"), 2, +2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replay);
        test::Scenario s(test::kMissionScreen, c.replay, {}, test::kGameContent);
        s.run(1);
        const glm::vec3 slots[] = {s.find("Cloud 1")->position(), s.find("Cloud 2")->position(),
                                   s.find("Cloud 3")->position()};
        s.run(180);
        EXPECT_EQ(indexOf(s, test::kMissionScreen), c.index);
        const char* clouds[] = {"Cloud 1", "Cloud 2", "Cloud 3"};
        for (int k = 0; k < 3; ++k) {
            // A turn on moves cloud k into the slot of cloud k - 1 (the first into the last's).
            const glm::vec3 goal = slots[((k - c.turn) % 3 + 3) % 3];
            EXPECT_LT(glm::distance(s.find(clouds[k])->position(), goal), 0.01f) << clouds[k];
        }
    }
}

TEST(SwipeSurfaces, TheDecisionTable) {
    struct Case {
        int limit;
        float dx;
        int direction;
    };
    const Case cases[] = {{0, 10, 1},   {0, -10, 0}, {1, 10, 1},   {1, -10, -1},
                          {1, 9.9f, 0}, {2, 10, 0},  {2, -10, -1}, {3, 10, 0},
                          {3, -10, 0},  {-1, 10, 0}, {1, -9.9f, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(game::SwipeSurface::swipeDirection(c.limit, c.dx), c.direction)
            << c.limit << " " << c.dx;
}

}  // namespace
}  // namespace sw
