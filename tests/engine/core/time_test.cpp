/*
 * Checks how frame time turns into physics steps, timers and routine wake-ups. Frames of a fixed
 * length are fed to the engine, and counters in small behaviours show how often each hook or
 * callback ran. Frame hooks run once a frame whatever its length, while the rest follow game time,
 * which the time scale can stop.
 */
#include <gtest/gtest.h>

#include "support/test_engine.h"

namespace sw {
namespace {

// Counts into an int owned by the test, which must outlive the scene holding this component.
struct PhysicsCounter : Behaviour {
    int* steps;
    explicit PhysicsCounter(int* steps) : steps(steps) {}
    void onPhysicsStep() override { ++*steps; }
};

struct StepCase {
    double frameTime;
    int frames;
    int expectedSteps;
};

class PhysicsSteps : public testing::TestWithParam<StepCase> {};

TEST_P(PhysicsSteps, FollowTheFixedStepAccumulator) {
    const StepCase c = GetParam();
    Engine engine;
    int steps = 0;
    test::addScene(engine, "S", [&](Scene& s) { s.createObject("p").add<PhysicsCounter>(&steps); });
    ASSERT_TRUE(engine.loadSceneNow("S"));
    test::runFrames(engine, c.frames, c.frameTime);
    EXPECT_EQ(steps, c.expectedSteps);
}

// The counts fit a step of 0.02 s with the remainder carried over: 7 frames of 0.01 s make 0.07 s,
// so 3 steps with 0.01 s left. The stall gives 0.333 / 0.02 = 16.7, so 16.
INSTANTIATE_TEST_SUITE_P(FrameTimes, PhysicsSteps,
                         testing::Values(StepCase{1.0 / 60.0, 60, 50},  // 1 s at 60 fps
                                         StepCase{0.02, 50, 50}, StepCase{0.05, 10, 25},
                                         StepCase{0.01, 7, 3}, StepCase{1.0 / 30.0, 3, 5},
                                         StepCase{5.0, 1, 16}),  // a stall counts as 1/3 s
                         [](const testing::TestParamInfo<StepCase>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // frame time, with its decimal point, is left out. The index keeps
                             // the names unique.
                             return "case" + std::to_string(info.index) + "_" +
                                    std::to_string(info.param.frames) + "frames";
                         });

TEST(TimeScale, ZeroStopsPhysicsRoutinesAndTimersWhileFrameHooksGoOn) {
    struct Clockwork : Behaviour {
        int frames = 0, steps = 0, ticks = 0, wakes = 0;
        void onStart() override {
            // The first number is the delay before the first call, the second the interval between
            // later ones.
            scheduleRepeating([this] { ++ticks; }, 0.5, 0.5);
            startRoutine("pulse", pulse());
        }
        Routine pulse() {
            for (;;) {
                co_await seconds(1);
                ++wakes;
            }
        }
        void onFrame() override { ++frames; }
        void onPhysicsStep() override { ++steps; }
    };
    Engine engine;
    test::addScene(engine, "S", [](Scene& s) { s.createObject("c").add<Clockwork>(); });
    ASSERT_TRUE(engine.loadSceneNow("S"));
    auto& c = *engine.scene()->findOfType<Clockwork>();
    test::runFrames(engine, 61);  // started in frame 0, at 1/60 s: due at 0.5, 1.0 s later
    EXPECT_EQ(c.ticks, 2);
    EXPECT_EQ(c.wakes, 1);
    // 61 frames make 1.0167 s of game time, or 50.8 steps, of which 50 are complete.
    EXPECT_EQ(c.steps, 50);

    engine.clock().setTimeScale(0.0f);
    const double pausedAt = engine.clock().gameTime();
    test::runFrames(engine, 300);
    // Frame hooks run for all 61 + 300 frames, while every counter tied to game time stands still.
    EXPECT_EQ(c.frames, 361);
    EXPECT_EQ(c.ticks, 2);
    EXPECT_EQ(c.wakes, 1);
    EXPECT_EQ(c.steps, 50);
    // Exact equality is meant: a paused frame adds nothing, so there is no rounding to allow for.
    EXPECT_EQ(engine.clock().gameTime(), pausedAt);
    EXPECT_EQ(engine.clock().frameTime(), 0.0f);

    engine.clock().setTimeScale(1.0f);
    test::runFrames(engine, 60);
    // Waits resume where they stopped. 121 unpaused frames make 2.0167 s: the timer fires twice
    // more, the routine wakes once more, and 100 of 100.8 steps are complete.
    EXPECT_EQ(c.ticks, 4);
    EXPECT_EQ(c.wakes, 2);
    EXPECT_EQ(c.steps, 100);
}

TEST(Routines, StopByNameCancelOwnTimersAndEndWithTheirObject) {
    struct Script : Behaviour {
        std::vector<std::string>* log;
        explicit Script(std::vector<std::string>* log) : log(log) {}
        // word is taken by value so that it lives in the coroutine's own frame; a reference to the
        // caller's temporary would dangle after the first co_await.
        Routine say(std::string word, double after) {
            log->push_back(word + " started");
            co_await seconds(after);
            log->push_back(word);
        }
    };
    std::vector<std::string> said;
    Engine engine;
    test::addScene(engine, "S", [&](Scene& s) { s.createObject("a").add<Script>(&said); });
    ASSERT_TRUE(engine.loadSceneNow("S"));
    SceneObject& a = *engine.scene()->find("a");
    auto& script = *a.get<Script>();
    script.startRoutine("one", script.say("one", 0.5));
    script.startRoutine("two", script.say("two", 0.5));
    script.scheduleRepeating([&] { said.push_back("tick"); }, 0.1, 0.1);
    EXPECT_EQ(said,
              (std::vector<std::string>{"one started", "two started"}));  // first leg runs now
    script.stopRoutine("one");
    test::runFrames(engine, 12);  // 0.2 s: two ticks
    // Cancels the timer only. Routine two keeps waiting and speaks at 0.5 s, within the 42 frames
    // (0.7 s) run so far, while one was stopped by name and stays silent.
    script.cancelScheduled();
    test::runFrames(engine, 30);
    EXPECT_EQ(said,
              (std::vector<std::string>{"one started", "two started", "tick", "tick", "two"}));

    script.startRoutine("three", script.say("three", 0.5));
    // Off and on again with no frame between: the routine must end at the switch itself, since
    // later frames would see an active object.
    a.setActive(false);
    a.setActive(true);
    test::runFrames(engine, 60);
    EXPECT_EQ(said.back(), "three started");  // switching the object off ended it
    EXPECT_FALSE(script.routineRunning("three"));
}

TEST(Routines, AWaitOfThreeSecondsAtSixtyFramesASecondEndsOnTheHundredAndEightiethFrame) {
    struct Waiter : Behaviour {
        // 0 means the wait never ended, which can't be mistaken for the expected frame 180.
        std::uint64_t wokeAt = 0;
        void onStart() override { startRoutine("w", run()); }
        Routine run() {
            co_await seconds(3);
            wokeAt = time().frame();
        }
    };
    Engine engine;
    test::addScene(engine, "S", [](Scene& s) { s.createObject("w").add<Waiter>(); });
    ASSERT_TRUE(engine.loadSceneNow("S"));
    test::runFrames(engine, 200);
    // Started in frame 0 at game time 1/60; frame 180 is the first at 3 s later.
    EXPECT_EQ(engine.scene()->findOfType<Waiter>()->wokeAt, 180u);
}

}  // namespace
}  // namespace sw
