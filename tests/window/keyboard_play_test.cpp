#include "app/window/keyboard_play.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"

namespace sw::app {
namespace {

constexpr glm::vec2 kScreen{1280, 720};
constexpr float kFrame = 1.0f / 60.0f;

struct KeyboardFixture : ::testing::Test {
    Scene scene{nullptr, "S"};
    KeyboardControls& controls = scene.system<KeyboardControls>();
    KeyboardPlay play;
    InputTracker input;

    const InputFrame& frame(const HeldKeys& keys) {
        play.update(keys, controls, kScreen, kFrame, input);
        return input.beginFrame();
    }
    static const Touch* finger(const InputFrame& f, int id) {
        for (const Touch& t : f.touches)
            if (t.fingerId == id) return &t;
        return nullptr;
    }
};

TEST_F(KeyboardFixture, AnArrowDragsAFingerAcrossTheSteeringAreaAndRegripsAtItsEdge) {
    HeldKeys right;
    right.right = true;
    const Touch* t = finger(frame(right), KeyboardPlay::kSteeringFinger);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->phase, TouchPhase::Began);
    EXPECT_EQ(t->position, glm::vec2(320, 180)) << "the centre of the lower-left quarter";
    t = finger(frame(right), KeyboardPlay::kSteeringFinger);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->phase, TouchPhase::Moved);
    EXPECT_NEAR(t->delta.x, controls.steeringSpeed * kFrame, 1e-3);
    EXPECT_EQ(t->delta.y, 0.0f);

    // Half the area's width at 4 pixels a frame: the finger reaches the edge and lifts.
    bool ended = false;
    for (int i = 0; i < 100 && !ended; ++i) {
        t = finger(frame(right), KeyboardPlay::kSteeringFinger);
        ASSERT_NE(t, nullptr);
        EXPECT_LE(t->position.x, 640.0f);
        ended = t->phase == TouchPhase::Ended;
    }
    ASSERT_TRUE(ended);
    t = finger(frame(right), KeyboardPlay::kSteeringFinger);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->phase, TouchPhase::Began) << "put back at the centre";
    EXPECT_EQ(t->position, glm::vec2(320, 180));

    EXPECT_EQ(finger(frame({}), KeyboardPlay::kSteeringFinger)->phase, TouchPhase::Ended);
    EXPECT_EQ(finger(frame({}), KeyboardPlay::kSteeringFinger), nullptr);
}

TEST_F(KeyboardFixture, TheLeverStaysWhereWAndSLeftIt) {
    controls.lever = {50, 100, 40, 400};
    HeldKeys up;
    up.leverUp = true;
    EXPECT_EQ(finger(frame(up), KeyboardPlay::kLeverFinger)->position, glm::vec2(70, 100))
        << "starts at the bottom";
    for (int i = 0; i < 30; ++i) frame(up);  // half a second at 0.8 lever heights a second
    const float top = finger(frame({}), KeyboardPlay::kLeverFinger)->position.y;  // lifted here
    EXPECT_NEAR(top, 100 + 400 * 0.8f * 0.5f, 0.01f);
    frame({});
    HeldKeys down;
    down.leverDown = true;
    const Touch* again = finger(frame(down), KeyboardPlay::kLeverFinger);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(again->position.y, top) << "the next grip starts where the lever was left";
    for (int i = 0; i < 200; ++i) frame(down);
    EXPECT_FLOAT_EQ(finger(frame(down), KeyboardPlay::kLeverFinger)->position.y, 100.0f)
        << "never below the lever";
}

TEST_F(KeyboardFixture, SpaceHoldsAFingerInTheFireZone) {
    HeldKeys fire;
    fire.fire = true;
    const Touch* t = finger(frame(fire), KeyboardPlay::kFireFinger);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->position, glm::vec2(960, 120)) << "middle of the bottom third of the right half";
    EXPECT_EQ(finger(frame(fire), KeyboardPlay::kFireFinger)->phase, TouchPhase::Stationary);
    EXPECT_EQ(finger(frame({}), KeyboardPlay::kFireFinger)->phase, TouchPhase::Ended);
}

}  // namespace
}  // namespace sw::app
