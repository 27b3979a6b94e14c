/*
 * Starts tweens on an object in a running engine and checks where it stands after a given number
 * of frames. The fixture loads a scene with one dialog; a test calls tween, runs frames and reads
 * the position back. Frame counts stand for time: 60 steps of test::kFrame make one second, so
 * changing that step would upset the expected numbers. The last test needs no engine and checks
 * only how ids and names pick a curve.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include "support/test_engine.h"

namespace sw {
namespace {

// A dialog at rest at (2, 5, 7), as the selection screens have them.
struct TweenScene : testing::Test {
    Engine engine;
    ObjectRef dialog;
    void SetUp() override {
        test::addScene(engine, "S", [this](Scene& s) {
            SceneObject& d = s.createObject("dialog");
            d.setPosition({2.0f, 5.0f, 7.0f});
            dialog = &d;
        });
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with an
        // empty dialog.
        ASSERT_TRUE(engine.loadSceneNow("S"));
    }
    float y() const { return dialog->position().y; }
};

struct BackCase {
    EaseSpec ease;
    bool overshootsTarget;  // back-out passes the target; back-in first backs away from the start
};

TEST_F(TweenScene, BackCurvesEndExactlyOnTheirValueAfterOneSecondAndOvershootBefore) {
    // Each curve is picked once by number and once by name, and both have to behave alike.
    for (const BackCase& c : {BackCase{27, true}, BackCase{"easeOutBack", true},
                              BackCase{26, false}, BackCase{"easeInBack", false}}) {
        SCOPED_TRACE(c.ease.describe());
        // The engine and dialog are shared by all four cases, and the one before left y at -1.
        dialog->setPosition({2.0f, 5.0f, 7.0f});
        tween(dialog, {.y = -1.0f, .easeType = c.ease, .loopType = 0, .time = 1.0f});
        float lowest = y(), highest = y();
        for (int frame = 1; frame < 60; ++frame) {
            engine.runFrame(test::kFrame);
            lowest = std::min(lowest, y());
            highest = std::max(highest, y());
            ASSERT_NE(y(), -1.0f) << "arrived early, at frame " << frame;
        }
        // The way is 6 units, from 5 to -1. A tenth of it is about 0.6, so back-out dips to about
        // -1.6 and back-in first rises to about 5.6; the limits leave room for frames that miss
        // the peak.
        if (c.overshootsTarget)
            EXPECT_LT(lowest, -1.1f);
        else
            EXPECT_GT(highest, 5.3f);
        engine.runFrame(test::kFrame);
        // Exact on purpose: the last step has to land on the target itself, not on a rounded value
        // near it.
        EXPECT_EQ(y(), -1.0f);
        EXPECT_FALSE(isTweening(*dialog.get(), Axis::Y));
        test::runFrames(engine, 10);
        EXPECT_EQ(y(), -1.0f);
    }
}

TEST_F(TweenScene, DoesNotMoveWhileTheTimeScaleIsZero) {
    tween(dialog, {.y = -12.0f, .easeType = 26, .time = 1.0f});
    test::runFrames(engine, 20);
    const float paused = y();
    engine.clock().setTimeScale(0.0f);
    test::runFrames(engine, 120);
    EXPECT_EQ(y(), paused);
    engine.clock().setTimeScale(1.0f);
    // 20 frames before the pause and 39 after it make 59 of the 60 needed; the 120 paused ones
    // count for nothing, so the next frame arrives.
    test::runFrames(engine, 39);
    EXPECT_NE(y(), -12.0f);
    engine.runFrame(test::kFrame);
    EXPECT_EQ(y(), -12.0f);
}

TEST_F(TweenScene, ANewTweenOfTheSameCoordinateReplacesTheRunningOne) {
    tween(dialog, {.y = 40.0f, .easeType = "linear", .time = 1.0f});
    test::runFrames(engine, 30);
    const float midway = y();
    // Halfway along a straight line from 5 to 40: 5 + 35 * 0.5 = 22.5. The second tween starts
    // from there, not from 5.
    EXPECT_NEAR(midway, 22.5f, 0.01f);
    tween(dialog, {.y = -3.0f, .easeType = "linear", .time = 0.5f});
    engine.runFrame(test::kFrame);
    EXPECT_LT(y(), midway) << "the first tween still pulls upwards";
    test::runFrames(engine, 29);
    EXPECT_EQ(y(), -3.0f);
    // The first tween had 30 frames left when it was replaced. Running 60 more would show it if it
    // were still at work.
    test::runFrames(engine, 60);
    EXPECT_EQ(y(), -3.0f);
}

// Walks its object along x every frame and, in its first frame, sends it down in y.
struct Walker : Behaviour {
    int frames = 0;
    void onFrame() override {
        glm::vec3 p = object().position();
        p.x += 1.0f;
        object().setPosition(p);
        if (frames++ == 0) tween(object(), {.y = 0.0f, .easeType = Ease::OutBack, .time = 0.5f});
    }
};

TEST_F(TweenScene, WritesOnlyTheTweenedCoordinate) {
    dialog->add<Walker>();
    test::runFrames(engine, 60);
    // x went from 2 to 62 in 60 steps, y reached 0 after 30 frames, and z was not touched. A tween
    // that wrote all three would have pulled x back.
    EXPECT_EQ(dialog->position(), glm::vec3(62.0f, 0.0f, 7.0f));
}

TEST_F(TweenScene, EachCoordinateOfTheHashGetsItsOwnTween) {
    // A target of 0 counts as given; only a coordinate left out, here y, gets no tween.
    tween(dialog, {.x = 0.0f, .z = 1.0f, .easeType = Ease::OutQuad, .time = 0.25f});
    EXPECT_TRUE(isTweening(*dialog.get(), Axis::X));
    EXPECT_FALSE(isTweening(*dialog.get(), Axis::Y));
    test::runFrames(engine, 15);
    EXPECT_EQ(dialog->position(), glm::vec3(0.0f, 5.0f, 1.0f));
}

TEST_F(TweenScene, AnUnknownCurveIsLoggedAndMovesLinearly) {
    tween(dialog, {.y = 9.0f, .easeType = 22, .time = 1.0f});
    EXPECT_TRUE(engine.log().contains("tween of 'dialog': unknown easeType 22, moving linearly"));
    test::runFrames(engine, 15);
    // 15 of 60 frames in a straight line from 5 to 9: 5 + 4 * 0.25 = 6.
    EXPECT_NEAR(y(), 6.0f, 1e-4f);
}

TEST_F(TweenScene, EndsWithItsObject) {
    tween(dialog, {.y = 9.0f, .time = 1.0f});
    test::runFrames(engine, 5);
    engine.scene()->remove(*dialog.get());
    // Runs well past the tween's end, so that a step on the removed object would show up here. The
    // reference then reads as empty.
    test::runFrames(engine, 60);
    EXPECT_FALSE(dialog);
}

TEST(Easing, LegacyIdsAndNamesPickTheirCurves) {
    struct Case {
        int id;
        const char* name;
        Ease ease;
    };
    for (const Case& c :
         {Case{0, "easeInQuad", Ease::InQuad}, Case{21, "linear", Ease::Linear},
          Case{24, "easeOutBounce", Ease::OutBounce}, Case{26, "easeInBack", Ease::InBack},
          Case{27, "easeOutBack", Ease::OutBack},
          Case{31, "easeInOutElastic", Ease::InOutElastic}}) {
        EXPECT_EQ(easeFromLegacyId(c.id), c.ease) << c.id;
        EXPECT_EQ(easeFromName(c.name), c.ease) << c.name;
    }
    // An unknown id or name gives no curve at all; falling back to linear is left to the tween.
    EXPECT_EQ(easeFromLegacyId(33), std::nullopt);
    EXPECT_EQ(easeFromName("easeSideways"), std::nullopt);
    // The standard back overshoot: about 10% past the target, at about 60% of the way in time.
    EXPECT_NEAR(easeFunction(Ease::OutBack)(0.6f, 0.0f, 1.0f), 1.0985f, 1e-3f);
}

}  // namespace
}  // namespace sw
