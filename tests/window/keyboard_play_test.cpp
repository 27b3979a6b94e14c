/*
 * Checks that held keys become the touches a player's fingers would have made. The fixture feeds
 * one set of keys per simulated frame through KeyboardPlay into an InputTracker, and the tests
 * then look up a finger by its id and read its phase, position and delta. State carries over from
 * frame to frame in both objects, so the order and number of frame() calls is part of each test.
 * Positions are in pixels with y pointing up.
 */
#include "app/window/keyboard_play.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/scene.h"

namespace sw::app {
namespace {

constexpr glm::vec2 kScreen{1280, 720};
constexpr float kFrame = 1.0f / 60.0f;

struct KeyboardFixture : ::testing::Test {
    // The scene has to be declared before controls, which is bound to a system inside it while the
    // members are being initialised.
    Scene scene{nullptr, "S"};
    KeyboardControls& controls = scene.system<KeyboardControls>();
    KeyboardPlay play;
    InputTracker input;

    // Each call advances time by one sixtieth of a second, even when its result is ignored: the
    // keys move the fingers first, then the tracker turns that into phases and deltas.
    const InputFrame& frame(const HeldKeys& keys) {
        play.update(keys, controls, kScreen, kFrame, input);
        return input.beginFrame();
    }
    // Null means no finger with that id touches the screen in this frame. Otherwise the pointer
    // leads into the frame's own list, so it is read before the next frame is made.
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
    // The stick has ramped for one frame of its quarter second.
    EXPECT_NEAR(t->delta.x,
                controls.steeringSpeed * kFrame * kFrame / KeyboardPlay::kStickRampSeconds, 1e-3);
    EXPECT_EQ(t->delta.y, 0.0f);

    // Half the area's width at 4 pixels a frame: the finger reaches the edge and lifts.
    bool ended = false;
    // At full speed 320 pixels take 80 frames, and the ramp at the start costs a few more, so 100
    // is enough to reach the edge without looping for ever if the finger never lifts.
    for (int i = 0; i < 100 && !ended; ++i) {
        t = finger(frame(right), KeyboardPlay::kSteeringFinger);
        ASSERT_NE(t, nullptr);
        EXPECT_LE(t->position.x, 640.0f);
        ended = t->phase == TouchPhase::Ended;
    }
    ASSERT_TRUE(ended);
    // The key is still held, so the frame right after the lift starts a new grip.
    t = finger(frame(right), KeyboardPlay::kSteeringFinger);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->phase, TouchPhase::Began) << "put back at the centre";
    EXPECT_EQ(t->position, glm::vec2(320, 180));

    // Let go, the stick eases back and the finger lifts within the stick's return time.
    ended = false;
    for (int i = 0; i < 7 && !ended; ++i) {
        t = finger(frame({}), KeyboardPlay::kSteeringFinger);
        ASSERT_NE(t, nullptr);
        ended = t->phase == TouchPhase::Ended;
    }
    EXPECT_TRUE(ended);
    // A lifted finger is reported once as Ended and is gone in the next frame.
    EXPECT_EQ(finger(frame({}), KeyboardPlay::kSteeringFinger), nullptr);
}

// How far the steering finger travels, and in which direction, for one grip: the keys held
// for `frames` frames, then none until the finger lifts.
struct Grip {
    glm::vec2 travel{0.0f};
    float lastHeldStep = 0.0f;             // the finger's move in the last frame held
    std::vector<float> stepsAfterRelease;  // its moves after that, until it lifts
};

TEST_F(KeyboardFixture, ArrowsRampTheFingerUpWhileHeldAndEaseItBackWhenLetGo) {
    struct Case {
        const char* keys;
        HeldKeys held;
        int frames;
        glm::vec2 way;  // the screen direction the finger takes (y up)
    };
    auto keys = [](bool up, bool down, bool left, bool right) {
        HeldKeys k;
        k.up = up, k.down = down, k.left = left, k.right = right;
        return k;
    };
    // The finger's step in pixels for one frame with the stick fully over.
    const float fullStep = controls.steeringSpeed * kFrame;
    const Case cases[] = {
        {"up, tapped", keys(true, false, false, false), 1, {0, 1}},
        {"up, held", keys(true, false, false, false), 30, {0, 1}},
        {"down, tapped", keys(false, true, false, false), 1, {0, -1}},
        {"down, held", keys(false, true, false, false), 30, {0, -1}},
        {"left, held briefly", keys(false, false, true, false), 5, {-1, 0}},
        {"right, held", keys(false, false, false, true), 30, {1, 0}},
    };
    float tapTravel = 0.0f, heldTravel = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Starts each case with the stick at rest. The tracker is kept, which works because the
        // case before has asserted that its finger lifted.
        play = KeyboardPlay{};
        Grip grip;
        const Touch* t = nullptr;
        for (int f = 0; f < c.frames; ++f) {
            t = finger(frame(c.held), KeyboardPlay::kSteeringFinger);
            ASSERT_NE(t, nullptr);
            // The frame that puts the finger down is not a move, so it adds nothing to the travel.
            if (t->phase == TouchPhase::Moved) grip.travel += t->delta;
            grip.lastHeldStep = glm::length(t->delta);
        }
        bool lifted = false;
        // Twenty frames only stops the loop; the real limit is the check on stepsAfterRelease
        // below.
        for (int f = 0; f < 20 && !lifted; ++f) {
            t = finger(frame({}), KeyboardPlay::kSteeringFinger);
            ASSERT_NE(t, nullptr);
            lifted = t->phase == TouchPhase::Ended;
            if (!lifted) {
                grip.travel += t->delta;
                grip.stepsAfterRelease.push_back(glm::length(t->delta));
            }
        }
        ASSERT_TRUE(lifted);
        // The part of the travel that lies along the expected direction. It equals the whole
        // length only when there is no sideways drift: for way {0, 1}, a travel of (3, 4) has 4
        // along it but a length of 5.
        const float along = glm::dot(grip.travel, c.way);
        EXPECT_GT(along, 0.0f) << "the arrow's way";
        EXPECT_NEAR(glm::length(grip.travel), along, 1e-3f) << "and only that way";
        // Released, the finger slows every frame and lifts within a few.
        EXPECT_LE(grip.stepsAfterRelease.size(), 6u);
        for (std::size_t i = 1; i < grip.stepsAfterRelease.size(); ++i)
            EXPECT_LT(grip.stepsAfterRelease[i], grip.stepsAfterRelease[i - 1]);
        // The single held frame only puts the finger down, so all the travel of a tap comes after
        // the release.
        if (c.frames == 1) {
            EXPECT_LT(along, 0.1f * fullStep) << "a tap is a small nudge";
            tapTravel = along;
        }
        // Thirty frames are half a second, twice the ramp, so the last held step must be a full
        // one.
        if (c.frames == 30) {
            EXPECT_FLOAT_EQ(grip.lastHeldStep, fullStep) << "full speed after a quarter second";
            heldTravel = along;
        }
    }
    EXPECT_GT(heldTravel, 50.0f * tapTravel);
}

TEST_F(KeyboardFixture, TheLeverStaysWhereWAndSLeftIt) {
    // Left 50, bottom 100, width 40, height 400: the finger's x is the middle, 50 + 40 / 2 = 70.
    controls.lever = {50, 100, 40, 400};
    HeldKeys up;
    up.leverUp = true;
    EXPECT_EQ(finger(frame(up), KeyboardPlay::kLeverFinger)->position, glm::vec2(70, 100))
        << "starts at the bottom";
    for (int i = 0; i < 30; ++i) frame(up);  // half a second at 0.8 lever heights a second
    // The lifting frame still reports the finger, at the height where it let go: 30 frames at 320
    // pixels a second end at 100 + 160 = 260.
    const float top = finger(frame({}), KeyboardPlay::kLeverFinger)->position.y;  // lifted here
    EXPECT_NEAR(top, 100 + 400 * 0.8f * 0.5f, 0.01f);
    frame({});
    HeldKeys down;
    down.leverDown = true;
    const Touch* again = finger(frame(down), KeyboardPlay::kLeverFinger);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(again->position.y, top) << "the next grip starts where the lever was left";
    // The way down from 260 takes only about 30 frames, so 200 push well past the bottom and show
    // that the finger is held there.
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
    // The finger does not move while the key stays down, so it is Stationary and not Moved.
    EXPECT_EQ(finger(frame(fire), KeyboardPlay::kFireFinger)->phase, TouchPhase::Stationary);
    EXPECT_EQ(finger(frame({}), KeyboardPlay::kFireFinger)->phase, TouchPhase::Ended);
}

}  // namespace
}  // namespace sw::app
