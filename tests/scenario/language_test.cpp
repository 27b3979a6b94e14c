// The game's two languages on its own content: by default every label shows exactly what
// the game showed before it had a second language (the scene files' texts as written,
// and the scripts' own); in English no label of a menu, of the HUD, the briefing or the
// pause dialog shows a Chinese character; a live change goes there and back to the texts
// as written; and --lang sets the language for a run without touching the stored choice.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/register_all.h"
#include "app/startup.h"
#include "engine/core/utf8.h"
#include "engine/interaction/screen_point.h"
#include "engine/physics/colliders.h"
#include "engine/visual/text_label_3d.h"
#include "engine/visual/ui_text.h"
#include "game/state/keys.h"
#include "headless_run.h"
#include "level1.h"
#include "options_panel.h"
#include "support/process.h"

namespace sw {
namespace {

namespace keys = game::keys;

bool hasChinese(std::string_view text) {
    for (const char32_t c : decodeUtf8(text))
        if ((c >= 0x3000 && c <= 0x303F) || (c >= 0x4E00 && c <= 0x9FFF) ||
            (c >= 0xFF00 && c <= 0xFFEF))
            return true;
    return false;
}

// Every label of the scene, shown or not, as "object: text", in creation order.
std::vector<std::string> labelsOf(const Scene& scene) {
    std::vector<std::string> out;
    scene.forEachObject([&](const SceneObject& o) {
        if (const auto* label = o.get<TextLabel3D>()) out.push_back(o.name() + ": " + label->text);
        if (const auto* ui = o.get<UiText>()) out.push_back(o.name() + ": " + ui->text);
    });
    return out;
}

// One screen of the road, with what the earlier screens left in the store, what the
// player does there and, for the last frame, a panel shown as a press would (the loading
// panel, which a press shows only as the screen goes).
struct Screen {
    std::string name;
    std::string scene;
    std::string replay;
    int frames;
    test::Scenario::Setup setup;
    std::string shownLast = "";
};

void runScreen(Engine& engine, const Screen& screen) {
    for (int i = 0; i < screen.frames; ++i) {
        if (i + 1 == screen.frames && !screen.shownLast.empty())
            engine.scene()->forEachObject([&](SceneObject& o) {
                if (o.name() == screen.shownLast) o.setActive(true);
            });
        engine.runFrame(1.0 / 60.0);
    }
}

test::Scenario::Setup outcome(const char* outcome) {
    return [outcome](PrefStore& p) {
        p.setString(keys::kGameOver, outcome);
        p.setInt(keys::kGunship, 1);
        p.setInt(keys::kRateUs, 0);  // the rating prompt too
    };
}

std::vector<Screen> everyScreen() {
    const std::string pause = "20 mouse down @pause\n21 mouse up @pause\n";
    return {
        {"boot", "Boot", "", 5, {}},
        {"main menu", "Main Menu", "", 12, {}, "Loading panel"},
        {"options", "Options", "", 5, {}},
        {"aircraft", "Vehicle Selection", "", 70, {}},
        {"mission types", "Vehicle Selection 1", "", 70, {}},
        {"gunship levels", "Level Selection 1", "", 5, {}, "Loading"},
        {"ground attack levels", "Level Selection 2", "", 5, {}},
        {"peak hit levels", "Level Selection 3", "", 5, {}},
        {"results, won", "Game Over", "", 100, outcome("LevelComplete")},
        {"results, crashed", "Game Over", "", 100, outcome("Crash")},
        {"results, time up", "Game Over", "", 100, outcome("TimeUp")},
        {"briefing", "Level1", "", 240, {}},
        {"first flight", "Level1", test::kSkipBriefing, 40, {}},
        {"first flight, left-handed", "Level1", test::kSkipBriefing, 40,
         [](PrefStore& p) { p.setInt(keys::kLeftHanded, 1); }},
        {"pause dialog", "Level1", test::kSkipBriefing + pause, 30, {}},
        {"pause options",
         "Level1",
         test::kSkipBriefing + pause + "26 mouse down @options-01\n27 mouse up @options-01\n",
         32,
         {}},
    };
}

// The game's content as it ran before the player had options: no settings pass.
std::vector<std::string> labelsAsWritten(const Screen& screen) {
    ComponentRegistry& registry = ComponentRegistry::global();
    app::registerAllComponents(registry);
    HeightFieldCollider::setHeightMapFolders({app::dataDirs().generated / "meshes"});
    auto folder = std::make_shared<ContentFolder>(test::kGameContent, registry);
    auto templates = std::make_shared<TemplateLibrary>(folder);
    Engine engine;
    addContentScenes(engine.scenes(), folder->readSceneList(), folder, templates);
    if (screen.setup) screen.setup(engine.prefs());
    ReplayParseResult parsed = parseReplay(screen.replay, "screen.replay");
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    ReplayPlayer replay(std::move(parsed.script));
    engine.addInputFeed([&](std::uint64_t frame, InputTracker& input) {
        std::string error;
        replay.apply(
            frame, input,
            [&](const std::string& name, std::string& why) {
                return screenPointOfObject(*engine.scene(), name, why);
            },
            error);
        EXPECT_EQ(error, "");
    });
    EXPECT_TRUE(engine.loadSceneNow(screen.scene));
    runScreen(engine, screen);
    return labelsOf(*engine.scene());
}

std::vector<std::string> labelsIn(const Screen& screen, const char* language) {
    test::Scenario s(
        screen.scene, screen.replay,
        [&](PrefStore& p) {
            if (screen.setup) screen.setup(p);
            if (language) p.setString(keys::kLanguage, language);
        },
        test::kGameContent);
    runScreen(s.engine, screen);
    EXPECT_EQ(s.scene().name(), screen.scene);
    return labelsOf(s.scene());
}

TEST(Languages, TheDefaultShowsEveryTextAsWritten) {
    for (const Screen& screen : everyScreen()) {
        SCOPED_TRACE(screen.name);
        const std::vector<std::string> written = labelsAsWritten(screen);
        ASSERT_FALSE(written.empty());
        EXPECT_EQ(labelsIn(screen, nullptr), written);
        EXPECT_EQ(labelsIn(screen, "zh"), written);
    }
}

TEST(Languages, EnglishShowsNoChineseOnAnyMenuOrTheHud) {
    int english = 0;
    std::vector<std::string> all;
    for (const Screen& screen : everyScreen()) {
        SCOPED_TRACE(screen.name);
        const std::vector<std::string> written = labelsAsWritten(screen);
        const std::vector<std::string> shown = labelsIn(screen, "en");
        ASSERT_EQ(shown.size(), written.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_FALSE(hasChinese(shown[i])) << shown[i];
            english += shown[i] != written[i];
        }
        all.insert(all.end(), shown.begin(), shown.end());
        if (screen.name == "first flight") {
            EXPECT_TRUE(
                test::has(shown, "First Flight Prompt: Push the throttle lever all the way up"));
            EXPECT_TRUE(test::has(shown, "First Flight English: ")) << "nothing beneath";
        }
        if (screen.name == "first flight, left-handed") {
            EXPECT_TRUE(
                test::has(shown, "First Flight Prompt: Push the throttle lever all the way up"));
        }
    }
    EXPECT_GT(english, 100) << "the English is shown, not merely the Chinese hidden";
    // What scripts write, in English: the loading label, the readout, the pause dialog's
    // time, the briefing line.
    for (const char* label : {"Loading label: Loading...", "Altitude: ALT 1 M", "Time:  0 s"})
        EXPECT_TRUE(test::has(all, label)) << label;
    const bool briefed = std::any_of(all.begin(), all.end(), [](const std::string& l) {
        return l.find(": Target to destroy  :  ") != std::string::npos;
    });
    EXPECT_TRUE(briefed);
}

TEST(Languages, TheTextsFollowALiveChangeThereAndBack) {
    const Screen options{"options", "Options", "", 5, {}};
    test::Scenario s("Options", "", {}, test::kGameContent);
    s.run(5);
    const std::vector<std::string> before = labelsOf(s.scene());
    EXPECT_EQ(before, labelsAsWritten(options));
    test::pressOption(s, "Language/Value");
    const std::vector<std::string> english = labelsOf(s.scene());
    EXPECT_NE(english, before);
    for (const std::string& label : english) EXPECT_FALSE(hasChinese(label)) << label;
    EXPECT_EQ(s.find("Title")->get<TextLabel3D>()->text, "Options");
    test::pressOption(s, "Language/Value");
    EXPECT_EQ(labelsOf(s.scene()), before);
}

// --- --lang, on the real game

std::string dumpedTexts(const std::string& out) {
    std::string texts;
    for (const std::string& line : test::lines(out))
        if (line.find("\"text\": ") != std::string::npos) texts += line + "\n";
    return texts;
}

TEST(Languages, LangSetsTheRunsLanguageOverTheStoredOneAndStoresNothing) {
    struct Case {
        const char* stored;  // none: a fresh store
        const char* lang;
        const char* play;  // the Play button's label
        bool chineseShown;
    };
    const Case cases[] = {
        {nullptr, "en", "Play", false},
        {"en", "zh", "开始游戏", true},
        {"zh", "en", "Play", false},
        {"en", nullptr, "Play", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "-") + " / " + (c.lang ? c.lang : "-"));
        const test::PrefsFile prefs("lang");
        if (c.stored) prefs.write([&](PrefStore& p) { p.setString(keys::kLanguage, c.stored); });
        std::vector<std::string> args = {
            "--headless", "--scene",           "Main Menu",    "--frames",    "3",
            "--prefs",    prefs.path.string(), "--dump-prefs", "--dump-scene"};
        if (c.lang) args.insert(args.end(), {"--lang", c.lang});
        const test::ProcessResult r = test::runProcess(STRIKEWING_EXE, args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::string texts = dumpedTexts(r.out);
        EXPECT_NE(texts.find(std::string("\"text\": \"") + c.play + "\""), std::string::npos)
            << texts;
        EXPECT_EQ(hasChinese(texts), c.chineseShown) << texts;
        const std::vector<std::string> out = test::lines(r.out);
        if (c.stored)
            EXPECT_TRUE(test::has(out, std::string("language string ") + c.stored));
        else
            for (const std::string& line : out) EXPECT_NE(line.rfind("language ", 0), 0u) << line;
    }
}

}  // namespace
}  // namespace sw
