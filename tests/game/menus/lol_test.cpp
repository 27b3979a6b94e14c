#include "game/menus/lol.h"

#include <gtest/gtest.h>

#include "support/test_engine.h"

namespace sw::game {
namespace {

// Counts the frames in which the banner carrying `lol` is shown.
struct LolScene : testing::Test {
    Engine engine;
    void SetUp() override {
        test::addScene(engine, "S", [](Scene& s) { s.createObject("banner").add<lol>(); });
        ASSERT_TRUE(engine.loadSceneNow("S"));
    }
    SceneObject& banner() {
        SceneObject* found = nullptr;
        engine.scene()->forEachObject([&](SceneObject& o) {
            if (o.name() == "banner") found = &o;
        });
        return *found;
    }
    int framesShown(int limit) {
        int shown = 0;
        while (banner().activeSelf() && shown < limit) {
            engine.runFrame(test::kFrame);
            ++shown;
        }
        return shown;
    }
};

TEST_F(LolScene, HidesItsObjectThreeSecondsAfterBeingShown) {
    // Shown at load (game time 0): hidden in the frame that reaches 3 s.
    EXPECT_EQ(framesShown(1000), 180);
    test::runFrames(engine, 30);
    EXPECT_FALSE(banner().activeSelf());
}

TEST_F(LolScene, HidingEarlyCancelsTheWaitSoTheNextShowingGetsAFullThreeSeconds) {
    test::runFrames(engine, 60);  // visible for 1 s
    banner().setActive(false);
    test::runFrames(engine, 60);
    banner().setActive(true);
    // The first showing's routine would have hidden it 1 s after this second showing.
    EXPECT_EQ(framesShown(1000), 180);
}

TEST_F(LolScene, WaitsOnGameTimeSoAPausedGameKeepsItShown) {
    test::runFrames(engine, 60);
    engine.clock().setTimeScale(0.0f);
    test::runFrames(engine, 600);
    EXPECT_TRUE(banner().activeSelf());
    engine.clock().setTimeScale(1.0f);
    EXPECT_EQ(framesShown(1000), 120);
}

}  // namespace
}  // namespace sw::game
