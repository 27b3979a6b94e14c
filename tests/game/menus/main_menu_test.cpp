#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/visual/sprite_renderer.h"
#include "engine/visual/ui_text.h"
#include "game/menus/MainMenu.h"
#include "game/menus/Multires.h"
#include "game/menus/UIManager.h"
#include "game/menus/loadmain.h"
#include "game/register_components.h"
#include "game/state/keys.h"
#include "support/test_engine.h"

namespace sw::game {
namespace {

TEST(Boot, OpensTheSceneAtPositionOneAfterThreeSeconds) {
    Engine engine;
    test::addScene(engine, "Boot", [](Scene& s) { s.createObject("Boot").add<loadmain>(); });
    test::addScene(engine, "Menu", [](Scene&) {});
    ASSERT_TRUE(engine.loadSceneNow("Boot"));
    test::runFrames(engine, 174);  // 2.9 s
    EXPECT_EQ(engine.scene()->name(), "Boot");
    test::runFrames(engine, 12);
    EXPECT_EQ(engine.scene()->name(), "Menu");
}

// The menu's first-run defaults and its sound switch, over fresh and later openings.
TEST(MainMenuStart, WritesTheDefaultsOnceAndFollowsTheSoundSwitch) {
    struct Case {
        int start, volume;   // stored before the menu opens (-1: never written)
        int volumeAfter;     // "volume" once the menu ran
        float sourceVolume;  // the music's volume, from 0.4
    };
    const Case cases[] = {
        {-1, -1, 1, 1.0f},                   // fresh install: sound on
        {1, 0, 0, 0.0f},                     // muted stays muted
        {1, 1, 1, 1.0f},   {1, 2, 2, 0.4f},  // another value leaves the source alone
        {0, 0, 1, 1.0f},                     // "start" not 1: the defaults again
    };
    for (const Case& c : cases) {
        Engine engine;
        if (c.start >= 0) engine.prefs().setInt(keys::kStart, c.start);
        if (c.volume >= 0) engine.prefs().setInt(keys::kVolume, c.volume);
        engine.prefs().setInt(keys::kVehicle, 3);
        engine.prefs().setInt(keys::kCheck, 1);
        test::addScene(engine, "Main Menu", [](Scene& s) {
            SceneObject& menu = s.createObject("Menu");
            menu.add<AudioSource>().volume = 0.4f;
            menu.add<MainMenu>();
        });
        ASSERT_TRUE(engine.loadSceneNow("Main Menu"));
        test::runFrames(engine, 1);
        const PrefStore& p = engine.prefs();
        EXPECT_EQ(p.getInt(keys::kStart), 1);
        EXPECT_EQ(p.getInt(keys::kVolume), c.volumeAfter) << c.start << "/" << c.volume;
        EXPECT_EQ(p.getInt(keys::kVehicle), 1);
        EXPECT_EQ(p.getInt(keys::kCheck), 0);
        EXPECT_FLOAT_EQ(engine.scene()->find("Menu")->get<AudioSource>()->volume, c.sourceVolume)
            << c.start << "/" << c.volume;
    }
}

TEST(Multires, StretchesWidthAndOffsetToTheScreensAspect) {
    struct Case {
        glm::vec2 screen;
        float scaleX, positionX;
    };
    const Case cases[] = {
        {{800, 480}, 1.0f, 2.0f},
        {{1280, 720}, 16.0f / 15.0f, 32.0f / 15.0f},
        {{480, 480}, 0.6f, 1.2f},
    };
    for (const Case& c : cases) {
        Engine engine;
        engine.inputTracker().setScreenSize(c.screen);
        test::addScene(engine, "S", [](Scene& s) {
            SceneObject& o = s.createObject("Backdrop");
            o.setLocalPosition({2.0f, 3.0f, 4.0f});
            o.setLocalScale({1.0f, 5.0f, 6.0f});
            o.add<SpriteRenderer>();
            o.add<Multires>();
        });
        ASSERT_TRUE(engine.loadSceneNow("S"));
        test::runFrames(engine, 1);
        const SceneObject& o = *engine.scene()->find("Backdrop");
        EXPECT_FLOAT_EQ(o.localScale().x, c.scaleX) << c.screen.x;
        EXPECT_FLOAT_EQ(o.localPosition().x, c.positionX) << c.screen.x;
        EXPECT_EQ(o.localScale().y, 5.0f);
        EXPECT_EQ(o.localPosition().z, 4.0f);
        EXPECT_NE(o.get<Multires>()->render.get(), nullptr);
        EXPECT_EQ(engine.screenOrientation(), ScreenOrientation::LandscapeLeft);
    }
}

TEST(UIManager, ReadsLoadingWhileThePanelIsOnByItsOwnFlag) {
    Engine engine;
    test::addScene(engine, "S", [](Scene& s) {
        SceneObject& parent = s.createObject("Panel holder");
        SceneObject& panel = s.createObject("Loading panel", &parent);
        panel.setActive(false);
        SceneObject& label = s.createObject("Label");
        s.createObject("Text", &label).add<UiText>().text = "old";
        label.add<UIManager>().Loading = &panel;
    });
    ASSERT_TRUE(engine.loadSceneNow("S"));
    Scene& s = *engine.scene();
    const UiText& text = *s.find("Text")->get<UiText>();
    test::runFrames(engine, 1);
    EXPECT_EQ(text.text, "");
    s.find("Label")->get<UIManager>()->Loading.get()->setActive(true);
    s.find("Panel holder")->setActive(false);  // its own flag counts, not its parents'
    test::runFrames(engine, 1);
    EXPECT_EQ(text.text, "加载中......");
}

}  // namespace
}  // namespace sw::game
