/*
 * Runs the menu components in small code-built scenes: the timed boot, the first-run preferences,
 * the save notice, the stretched backdrop and the loading label. The tests set up the stored
 * values, screen or files first, then load the scene and run frames so the components act, and
 * finally read the preferences or the scene's objects. The save notice tests work on real files,
 * in a directory that SetUp creates and TearDown removes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/prefs/store_lock.h"
#include "engine/visual/sprite_renderer.h"
#include "engine/visual/text_label_3d.h"
#include "engine/visual/ui_text.h"
#include "game/menus/MainMenu.h"
#include "game/menus/Multires.h"
#include "game/menus/SaveNotice.h"
#include "game/menus/UIManager.h"
#include "game/menus/loadmain.h"
#include "game/register_components.h"
#include "game/state/keys.h"
#include "support/file_size_limit.h"
#include "support/test_engine.h"

namespace sw::game {
namespace {

// The order of the addScene calls matters: "Menu" is added second, which puts it at position 1,
// counting from 0.
TEST(Boot, OpensTheSceneAtPositionOneAfterThreeSeconds) {
    Engine engine;
    test::addScene(engine, "Boot", [](Scene& s) { s.createObject("Boot").add<loadmain>(); });
    test::addScene(engine, "Menu", [](Scene&) {});
    ASSERT_TRUE(engine.loadSceneNow("Boot"));
    test::runFrames(engine, 174);  // 2.9 s
    EXPECT_EQ(engine.scene()->name(), "Boot");
    // Brings the total to 186 frames, or 3.1 s. Checking at 2.9 s and 3.1 s brackets the change
    // without tying the test to the exact frame it happens in.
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
        // Both stored values differ from the 1 and 0 expected below, so the checks prove that the
        // menu resets them on every opening, including the cases where "start" is already 1 and
        // the defaults are not written again.
        engine.prefs().setInt(keys::kVehicle, 3);
        engine.prefs().setInt(keys::kCheck, 1);
        test::addScene(engine, "Main Menu", [](Scene& s) {
            SceneObject& menu = s.createObject("Menu");
            // 0.4 is neither of the volumes the switch sets, so a source left alone can be told
            // from a muted or a full one.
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

// The save notice over a real store in each of the situations the player must hear of.
class SaveNoticeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep test processes running side by side out of each
        // other's files. Anything left under the same name by a run that never reached TearDown is
        // removed first.
        dir = std::filesystem::temp_directory_path() /
              ("strikewing-notice-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Opens the menu on the given store and runs one frame, so that SaveNotice has acted before
    // the caller looks. The caller owns the engine and must keep it alive for as long as it reads
    // the notice.
    std::unique_ptr<Engine> openMenu(PrefStoreDef prefs) {
        EngineConfig config;
        config.prefs = std::move(prefs);
        auto engine = std::make_unique<Engine>(std::move(config));
        test::addScene(*engine, "Main Menu", [](Scene& s) {
            SceneObject& panel = s.createObject("Save Notice");
            // Starts hidden, so a panel found active later was turned on by the notice.
            panel.setActive(false);
            auto& text = s.createObject("Text", &panel).add<TextLabel3D>();
            auto& english = s.createObject("English", &panel).add<TextLabel3D>();
            auto& notice = s.createObject("Menu").add<SaveNotice>();
            notice.panel = &panel;
            notice.text = &text;
            notice.english = &english;
        });
        EXPECT_TRUE(engine->loadSceneNow("Main Menu"));
        test::runFrames(*engine, 1);
        return engine;
    }
    PrefStoreDef storeAt(std::string path, bool gamesOwnPath = false) {
        PrefStoreDef def;
        def.path = std::move(path);
        def.gamesOwnPath = gamesOwnPath;
        // With no wait, a store whose lock is held elsewhere gives up at once instead of slowing
        // the test.
        def.lockWait = std::chrono::milliseconds(0);
        return def;
    }
    std::string prefs() const { return (dir / "prefs.db").string(); }

    struct Shown {
        bool active;
        std::string text, english;
    };
    // Returns copies of the texts, so a result stays usable after the scene is loaded again or the
    // engine is gone.
    static Shown shown(Engine& engine) {
        const SaveNotice& notice = *engine.scene()->find("Menu")->get<SaveNotice>();
        return {notice.panel.get()->activeSelf(), notice.text.get()->text,
                notice.english.get()->text};
    }

    std::filesystem::path dir;
};

TEST_F(SaveNoticeTest, SaysWhenProgressIsNotSavedOrAnOldSaveWasKept) {
    struct Case {
        const char* name;
        // A function rather than a finished store definition, because the loop wipes the directory
        // before each case and the situation has to be created after that.
        std::function<PrefStoreDef()> prepare;  // the situation, then the store to open
        const char* text;                       // empty: no notice
        const char* english;
    };
    // Lives outside the case's function so that the lock is still held when openMenu opens the
    // store, after prepare() has returned.
    std::optional<StoreLock> otherCopy;
    const Case cases[] = {
        {"a sound store", [&] { return storeAt(prefs()); }, "", ""},
        {"no file asked for", [&] { return PrefStoreDef{}; }, "", ""},
        {"another copy holds it",
         [&] {
             otherCopy = StoreLock::take(prefs(), std::chrono::milliseconds(0));
             return storeAt(prefs());
         },
         "另一个游戏正在使用存档，本次进度不会保存",
         "Another copy of the game is using the save: progress is not being saved"},
        {"a folder that is not there",
         [&] { return storeAt((dir / "gone" / "prefs.db").string()); },
         "存档无法写入，本次进度不会保存",
         "The save cannot be written: progress is not being saved"},
        {"a damaged save at the game's own path",
         [&] {
             // The temporary stream closes at the end of this statement, so the text is in the
             // file before the store opens it.
             std::ofstream(prefs()) << "scribbled over";
             return storeAt(prefs(), true);
         },
         "旧存档已损坏，已保留为 prefs.db.corrupt-",
         "An old save was damaged and kept as prefs.db.corrupt-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's engine went out of scope at the end of its pass, so its store is
        // closed before the files are removed.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        auto engine = openMenu(c.prepare());
        const Shown notice = shown(*engine);
        EXPECT_EQ(notice.active, *c.text != '\0');
        // rfind from position 0 matches only at the start, which makes this a prefix test: the
        // name of a kept save goes on after "corrupt-" with a part the test does not fix. An empty
        // prefix matches any text, so emptiness is checked separately below.
        EXPECT_EQ(notice.text.rfind(c.text, 0), 0u) << notice.text;
        EXPECT_EQ(notice.english.rfind(c.english, 0), 0u) << notice.english;
        EXPECT_EQ(notice.text.empty(), *c.text == '\0') << notice.text;
        // Released only now that the notice has been read, so that the next case can open its
        // store at the same path.
        otherCopy.reset();
    }
}

// Saves that start failing in flight (a full disk) show on the menu's next visit, and the
// notice goes once saving works again.
TEST_F(SaveNoticeTest, SavesThatKeepFailingShowOnTheNextVisit) {
    auto engine = openMenu(storeAt(prefs()));
    EXPECT_FALSE(shown(*engine).active);
    {
        // Each 256 KiB value is four times the 64 KiB a file may reach, so saving it cannot
        // succeed. The limit lasts until the end of this block.
        test::FileSizeLimit full(64 * 1024);
        for (int frame = 0; frame < 2; ++frame) {  // the save and its retry
            // A string of 'a' and then one of 'b', so that the second pass also has a changed
            // value to save.
            engine->prefs().setString("Diary",
                                      std::string(256 * 1024, static_cast<char>('a' + frame)));
            engine->flushPrefs();
        }
        ASSERT_EQ(engine->prefs().status().state, PrefStoreStatus::State::SavesFailing);
        // Loading the scene again is the next visit to the menu, now with the store already in its
        // failing state.
        ASSERT_TRUE(engine->loadSceneNow("Main Menu"));
        test::runFrames(*engine, 1);
        const Shown notice = shown(*engine);
        EXPECT_TRUE(notice.active);
        EXPECT_EQ(notice.english, "Saving keeps failing: progress is not being saved");
        EXPECT_EQ(notice.text, "保存失败，进度没有保存");
    }
    // The limit is gone and the short value replaces the large one, so this flush gets through.
    // The frame after it lets SaveNotice see the new status; the scene is not loaded again, so the
    // notice has to go while the menu stays open.
    engine->prefs().setString("Diary", "short");
    test::runFrames(*engine, 1);
    engine->flushPrefs();
    test::runFrames(*engine, 1);
    EXPECT_FALSE(shown(*engine).active) << "the notice stays once saves get through";
}

TEST(Multires, StretchesWidthAndOffsetToTheScreensAspect) {
    struct Case {
        glm::vec2 screen;
        float scaleX, positionX;
    };
    // The factor is the screen's aspect over that of 800 x 480, which is 5/3. For 1280 x 720 it is
    // (16/9) / (5/3) = 16/15, which takes the x offset from 2 to 32/15; a square screen gives 1 /
    // (5/3) = 0.6 and an offset of 1.2.
    const Case cases[] = {
        {{800, 480}, 1.0f, 2.0f},
        {{1280, 720}, 16.0f / 15.0f, 32.0f / 15.0f},
        {{480, 480}, 0.6f, 1.2f},
    };
    for (const Case& c : cases) {
        Engine engine;
        // Set before the scene loads, so that Multires finds the case's screen when it first runs.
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
        // The test never assigns render, so a value here means the component found the
        // SpriteRenderer on its own object.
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
        // UIManager is given no reference to this text and has to find it on the label's child.
        // The "old" text shows that the component really clears it while the panel is off.
        s.createObject("Text", &label).add<UiText>().text = "old";
        label.add<UIManager>().Loading = &panel;
    });
    ASSERT_TRUE(engine.loadSceneNow("S"));
    Scene& s = *engine.scene();
    const UiText& text = *s.find("Text")->get<UiText>();
    test::runFrames(engine, 1);
    EXPECT_EQ(text.text, "");
    s.find("Label")->get<UIManager>()->Loading.get()->setActive(true);
    // With its parent off, the panel is not active in the scene although its own flag is on, which
    // separates the two readings: only the panel's own flag gives the loading text here.
    s.find("Panel holder")->setActive(false);  // its own flag counts, not its parents'
    test::runFrames(engine, 1);
    EXPECT_EQ(text.text, "加载中......");
}

}  // namespace
}  // namespace sw::game
