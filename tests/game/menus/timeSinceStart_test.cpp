#include "game/menus/timeSinceStart.h"

#include <gtest/gtest.h>

#include "support/test_engine.h"

namespace sw::game {
namespace {

// Reads the shared value in its per-frame hook, before the publisher's after-frame step.
struct Reader : Behaviour {
    std::vector<float> seen;
    void onFrame() override { seen.push_back(timeSinceStart::SinceTime); }
};

TEST(timeSinceStart, PublishesTheScaledGameTimeAfterEveryFrameHook) {
    Engine engine;
    test::addScene(engine, "S", [](Scene& s) {
        s.createObject("clock").add<timeSinceStart>();
        s.createObject("reader").add<Reader>();
    });
    ASSERT_TRUE(engine.loadSceneNow("S"));
    test::runFrames(engine, 3);
    engine.clock().setTimeScale(0.5f);
    test::runFrames(engine, 2);
    const auto& seen = engine.scene()->findOfType<Reader>()->seen;
    ASSERT_EQ(seen.size(), 5u);
    // Each frame sees the value of the frame before: the publisher runs after it.
    EXPECT_FLOAT_EQ(seen[1], 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(seen[2], 2.0f / 60.0f);
    EXPECT_FLOAT_EQ(seen[4], 3.5f / 60.0f);
    EXPECT_FLOAT_EQ(timeSinceStart::SinceTime, static_cast<float>(engine.clock().gameTime()));
    EXPECT_FLOAT_EQ(timeSinceStart::SinceTime, 4.0f / 60.0f);
}

}  // namespace
}  // namespace sw::game
