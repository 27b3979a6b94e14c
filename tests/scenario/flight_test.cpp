// Take-off and flight on the test range, driven through the touch screen.

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/math/math.h"
#include "engine/physics/rigid_body.h"
#include "game/flight/FlightSystem.h"
#include "game/flight/PlayerController.h"
#include "game/flight/touchThrottle.h"
#include "game/state/keys.h"
#include "scenario.h"

namespace sw {
namespace {

using game::FlightSystem;
namespace keys = game::keys;

float speedOf(test::Scenario& s) {
    return glm::length(s.find("Aircraft")->get<RigidBody>()->velocity());
}

// Presses the lever at frame 5 and drags it `steps` half-units up, one step a frame.
std::string leverUp(int steps, int from = 6) {
    std::string r = "5 touch 0 down @Lever\n";
    for (int i = 0; i < steps; ++i) r += std::to_string(from + i) + " touch 0 drag 0 5\n";
    return r;
}

TEST(Throttle, TheLeverWritesItsBandEveryFrameOneFrameLate) {
    test::Scenario s("Flight Range", leverUp(10));
    s.run(6);  // frame 5: pressed
    EXPECT_EQ(s.prefs().getInt(keys::kHorn), 1);
    // Each drag lifts the lever half a unit; the band read is the height before the move.
    const std::vector<float> expected{0, 0, 0, 30, 45, 45, 60, 60, 60, 60, 60};
    for (float want : expected) {
        s.run(1);
        EXPECT_EQ(s.prefs().getFloat(keys::kThrottle), want) << "frame " << s.frame();
    }
    // Dragged past the top stop, the lever is pulled back to it.
    EXPECT_NEAR(s.find("Lever")->position().y, 34.7061f, 1e-4f);
}

TEST(Throttle, BandEdgesAsTheyAreWritten) {
    struct Case {
        float height;
        float onRunway, airborne;
    };
    for (const Case& c : {Case{30.7061f, 0, 15}, Case{31.7061f, 0, 15}, Case{31.71f, 30, 30},
                          Case{32.7061f, 45, 45}, Case{33.7061f, 60, 60}, Case{34.7061f, 60, 60}}) {
        EXPECT_EQ(game::touchThrottle::bandFor(c.height, true), c.onRunway) << c.height;
        EXPECT_EQ(game::touchThrottle::bandFor(c.height, false), c.airborne) << c.height;
    }
}

// Records what the flight model saw at each physics step: added after the aircraft's
// scripts, it runs after them in the step, before the world moves the aircraft.
struct StepProbe : Behaviour {
    std::vector<std::pair<float, int>> steps;  // z, "onrunway"
    void onPhysicsStep() override {
        steps.emplace_back(object().position().z, prefs().getInt(game::keys::kOnrunway));
    }
};

TEST(TakeOff, TheRunwayFlagDropsInTheStepThatSeesTheAircraftPastTheLineAndSteeringStartsThen) {
    // Full throttle, and a finger rolling right in the steering quarter all the way.
    std::string replay = leverUp(8);
    replay += "20 touch 1 down 200 200\n";
    for (int f = 21; f < 600; ++f) replay += std::to_string(f) + " touch 1 drag 2 0\n";
    test::Scenario s("Flight Range", replay);
    auto& probe = s.find("Aircraft")->add<StepProbe>();
    Ref<FlightSystem> flight = s.find("Aircraft")->get<FlightSystem>();
    bool rolledOnRunway = false;
    ASSERT_TRUE(s.runUntil(
        [&] {
            if (flight->roll != 0.0f)
                rolledOnRunway = s.prefs().getInt(keys::kOnrunway) != 0 || rolledOnRunway;
            return s.prefs().getInt(keys::kOnrunway) == 0;
        },
        600));
    EXPECT_FALSE(rolledOnRunway);
    s.run(30);
    ASSERT_TRUE(flight);
    EXPECT_GT(flight->roll, 1.0f);  // steering works once the run is over

    ASSERT_FALSE(probe.steps.empty());
    bool dropped = false;
    for (auto [z, onRunway] : probe.steps) {
        if (!dropped && onRunway == 0) {
            dropped = true;
            EXPECT_GT(z, 200.0f);
        }
        if (dropped)
            EXPECT_EQ(onRunway, 0);
        else
            EXPECT_LE(z, 200.0f) << "still on the runway past the line";
    }
}

TEST(FlightModel, TheSpeedSettlesAtTwiceTheThrottle) {
    // Full throttle for the take-off, then the lever back to its bottom band (15 once airborne).
    std::string replay = leverUp(8) + "14 touch 0 up\n400 touch 0 down @Lever\n";
    for (int f = 401; f < 409; ++f) replay += std::to_string(f) + " touch 0 drag 0 -5\n";
    test::Scenario s("Flight Range", replay);
    s.run(390);
    EXPECT_NEAR(speedOf(s), 120.0f, 1.0f);
    s.run(800);
    EXPECT_EQ(s.prefs().getFloat(keys::kThrottle), 15.0f);
    EXPECT_NEAR(speedOf(s), 30.0f, 0.5f);
    EXPECT_GT(s.prefs().getInt(keys::kTimee), 18);
}

TEST(FlightModel, AtZeroThrottleTheAircraftCreepsAboutTenUnitsAndStops) {
    test::Scenario s("Flight Range", "");
    s.run(900);
    EXPECT_LT(speedOf(s), 0.2f);
    EXPECT_NEAR(s.find("Aircraft")->position().z, 10.0f, 1.0f);
    EXPECT_EQ(s.prefs().getInt(keys::kOnrunway), 1);
}

TEST(FlightModel, ADiveIntoTheGroundIsACrash) {
    // Airborne, then the steering finger keeps pushing up: nose down.
    std::string replay = leverUp(8) + "14 touch 0 up\n300 touch 1 down 300 100\n";
    for (int f = 301; f < 900; ++f) replay += std::to_string(f) + " touch 1 drag 0 3\n";
    test::Scenario s("Flight Range", replay);
    EXPECT_TRUE(s.runUntil([&] { return s.prefs().getString(keys::kGameOver) == "Crash"; }, 900));
    EXPECT_EQ(s.find("Aircraft"), nullptr);  // removed at the end of the crash frame
}

// The take-off gate and the throttle lever belong to the player's aircraft: a computer
// aircraft past the runway's line leaves "onrunway" alone and flies at its own speed.
TEST(TakeOff, OnlyThePlayersAircraftOpensTheGateOrFollowsTheLever) {
    struct Case {
        const char* scene;
        const char* aircraft;
        float ownSpeed;
    };
    for (const Case& c : {Case{"Airfield", "Parked", 0.0f}, Case{"Dogfight", "Enemy", 50.0f}}) {
        SCOPED_TRACE(c.scene);
        test::Scenario s(c.scene, leverUp(8));
        Ref<FlightSystem> flight = s.find(c.aircraft)->get<FlightSystem>();
        for (int f = 0; f < 120; ++f) {
            s.run(1);
            ASSERT_EQ(s.prefs().getInt(keys::kOnrunway), 1) << "frame " << s.frame();
        }
        EXPECT_EQ(s.prefs().getFloat(keys::kThrottle), 60.0f);  // the lever is at the top
        EXPECT_EQ(flight->Speed, c.ownSpeed);
    }
}

// With self-levelling on and no stick, pitch and roll settle at one degree, not level.
TEST(SelfLevelling, PinsPitchAndRollAtOneDegree) {
    struct Case {
        const char* name;
        glm::vec3 startEuler;  // the aircraft's rotation when the pilot lets go
    };
    for (const Case& c :
         {Case{"from level", {0, 0, 0}}, Case{"from a bank and a climb", {-8, 0, 12}}}) {
        SCOPED_TRACE(c.name);
        test::Scenario s("Flight Range", "");
        s.find("Aircraft")->get<game::PlayerController>()->SimpleControl = true;
        s.find("Aircraft")->setPosition({0, 300, 0});  // clear of the ground the whole time
        s.find("Aircraft")->setRotation(eulerToRotation(c.startEuler));
        s.run(1);
        s.prefs().setInt(keys::kOnrunway, 0);  // airborne, so the pilot's settings apply
        s.run(600);
        const glm::vec3 e = rotationToEuler(s.find("Aircraft")->rotation());
        const auto near = [](float deg, float want) {
            return std::abs(std::remainder(deg - want, 360.0f));
        };
        EXPECT_LT(near(e.x, 1.0f), 0.05f) << e.x;
        EXPECT_LT(near(e.z, 1.0f), 0.05f) << e.z;
    }
}

}  // namespace
}  // namespace sw
