/*
 * Checks when a requested scene replaces the current one and what happens when it can't. loadScene
 * only files a request that is carried out at the end of the frame, loadSceneNow switches at once,
 * and loadSceneInBackground prepares the scene while frames go on. A failed request leaves the
 * current scene in place and writes the reason to the log.
 */
#include <gtest/gtest.h>

#include <future>

#include "support/test_engine.h"

namespace sw {
namespace {

using test::Recorder;
using Events = std::vector<std::string>;

// The order of the addScene calls fixes the positions in the scene list: Boot is 0, A is 1 and B
// is 2. The tests rely on these numbers.
struct TwoScenes : testing::Test {
    Events events;  // outlives the engine, whose teardown still records
    Engine engine;
    std::vector<std::string> loaded;
    void SetUp() override {
        test::addScene(engine, "Boot", [](Scene&) {});
        test::addScene(engine, "A", [this](Scene& s) {
            auto& r = s.createObject("a").add<Recorder>(&events, "a");
            r.onFrameDo = [this](Recorder& self) {
                // Limits the request to one frame. The entry pushed after loadScene proves that
                // the call returns to the handler instead of tearing A down under it.
                if (self.time().frame() != 1) return;
                engine.loadScene("B");
                events.push_back("a:handler goes on");
            };
        });
        test::addScene(engine, "B",
                       [this](Scene& s) { s.createObject("b").add<Recorder>(&events, "b"); });
        engine.setSceneLoadedListener([this](const Scene& s) { loaded.push_back(s.name()); });
    }
};

TEST_F(TwoScenes, ALoadTakesEffectAtTheEndOfTheFrameAfterTheHandlerFinished) {
    ASSERT_TRUE(engine.loadSceneNow("A"));
    test::runFrames(engine, 1);
    events.clear();
    test::runFrames(engine, 2);
    // Frame 1 runs from a's frame hook to b's enable: the old scene is removed in full before the
    // new one is created. b's start belongs to frame 2.
    const Events expected{"a:frame",  "a:handler goes on", "a:after", "a:disable", "a:remove",
                          "b:create", "b:enable",          "b:start", "b:frame",   "b:after"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(loaded, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(engine.scene()->position(), 2);
    // B arrived at the end of frame 1 and has lived through frame 2 only, so its age is one frame.
    EXPECT_NEAR(engine.clock().sinceSceneLoad(), test::kFrame, 1e-9);
}

TEST_F(TwoScenes, UnknownNamesAndPositionsAreLoggedAndChangeNothing) {
    ASSERT_TRUE(engine.loadSceneNow("Boot"));
    engine.runFrame(test::kFrame);
    // Both bad requests are made in the same frame, and each must leave its own message.
    engine.loadScene("Level99");
    engine.loadScene(7);
    engine.runFrame(test::kFrame);
    EXPECT_EQ(engine.scene()->name(), "Boot");
    EXPECT_TRUE(
        engine.log().contains("Scene 'Level99' couldn't be loaded: it is not in the scene list"));
    EXPECT_TRUE(engine.log().contains(
        "Scene at position 7 couldn't be loaded: the scene list has 3 scenes"));
    // A valid request still works after the failures. A arrives at the end of this frame, so its
    // own handler never runs here.
    engine.loadScene(1);
    engine.runFrame(test::kFrame);
    EXPECT_EQ(engine.scene()->name(), "A");
}

TEST_F(TwoScenes, ABuildErrorKeepsTheCurrentScene) {
    engine.scenes().add("Broken", [] {
        // The first member is the function that fills the scene, left empty here; the second is
        // the error text, and a non-empty one makes the load fail.
        return PreparedScene{{}, "Broken.json:3: unknown component 'Wing'"};
    });
    ASSERT_TRUE(engine.loadSceneNow("Boot"));
    engine.loadScene("Broken");
    engine.runFrame(test::kFrame);
    EXPECT_EQ(engine.scene()->name(), "Boot");
    EXPECT_TRUE(engine.log().contains(
        "Scene 'Broken' couldn't be loaded: Broken.json:3: unknown component 'Wing'"));
}

TEST(BackgroundLoad, TheCurrentSceneRunsUntilTheNextOneIsReady) {
    Events events;  // outlives the engine, whose teardown still records
    EngineConfig config;
    config.backgroundLoadsWait = false;  // as in a window
    Engine engine(config);
    // A gate for the loader: until set_value is called, the preparation of Next can't finish. It
    // is declared after the engine and so destroyed before it, which also wakes a waiting loader
    // if the test returns early.
    std::promise<void> release;
    // A shared_future can be copied into the lambda below; a plain future can only be moved.
    std::shared_future<void> released = release.get_future().share();
    test::addScene(engine, "Menu",
                   [&](Scene& s) { s.createObject("menu").add<Recorder>(&events, "menu"); });
    engine.scenes().add("Next", [&, released] {
        released.wait();  // parsing a big file, off the main thread
        return PreparedScene{
            [&](Scene& s) { s.createObject("next").add<Recorder>(&events, "next"); }, {}};
    });
    ASSERT_TRUE(engine.loadSceneNow("Menu"));
    auto load = engine.loadSceneInBackground("Next");
    test::runFrames(engine, 5);
    EXPECT_EQ(engine.scene()->name(), "Menu");
    EXPECT_FALSE(load->done());
    release.set_value();
    while (!load->done()) engine.runFrame(test::kFrame);
    EXPECT_EQ(engine.scene()->name(), "Next");
    // The menu's frame hook ran once for every frame counted, including the one in which the
    // scenes changed, so the background load held up no frame.
    EXPECT_EQ(std::count(events.begin(), events.end(), "menu:frame"),
              static_cast<long>(engine.clock().frame()));
}

}  // namespace
}  // namespace sw
