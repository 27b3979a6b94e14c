// The options screen and the options behind a level's pause dialog, from the game's own
// content: every control writes its option and shows it, values out of range show as the
// nearest allowed, Back and Escape go back where the panel came from (the main menu, or
// the pause dialog over the same flight), and the choices of one run of the real game are
// there in the next.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/interaction/screen_point.h"
#include "game/state/keys.h"
#include "headless_run.h"
#include "level1.h"
#include "options_panel.h"
#include "support/process.h"

namespace sw {
namespace {

namespace keys = game::keys;
constexpr const char* kOptions = "Options";

// The options screen as it opens; run it a frame or two before reading it.
test::Scenario optionsScreen(test::Scenario::Setup setup = {}, const std::string& replay = "") {
    return test::Scenario(kOptions, replay, std::move(setup), test::kGameContent);
}

TEST(OptionsScreen, EachControlWritesItsOptionAndShowsIt) {
    struct Case {
        std::string control;
        int presses;
        std::string_view key;
        int value;
        std::string shown;
        bool onAidsPage = false;  // the page button pressed first
    };
    const Case cases[] = {
        {"Sound/Value", 1, keys::kVolume, 0, "关"},
        {"Sound/Value", 2, keys::kVolume, 1, "开"},
        {"Music/Less", 3, keys::kMusicVolume, 7, "70%"},
        {"Music/More", 2, keys::kMusicVolume, 10, "100%"},    // held at the top
        {"Effects/Less", 12, keys::kEffectsVolume, 0, "0%"},  // ... and at the bottom
        {"Text size/More", 3, keys::kTextSize, 120, "大"},
        {"Text size/Less", 1, keys::kTextSize, 85, "小"},
        {"Left-handed/Value", 1, keys::kLeftHanded, 1, "开"},
        {"Invert pitch/Value", 1, keys::kInvertPitch, 1, "开"},
        {"Pitch sensitivity/Less", 6, keys::kPitchSensitivity, 50, "50%"},
        {"Roll sensitivity/More", 3, keys::kRollSensitivity, 130, "130%"},
        {"Tilt steering/Value", 1, keys::kTiltSteering, 1, "开"},
        // the aids' switches: a key of 1 hides the aid
        {"Target arrows/Value", 1, keys::kAidTargetArrowsOff, 1, "关", true},
        {"Target arrows/Value", 2, keys::kAidTargetArrowsOff, 0, "开", true},
        {"Target counter/Value", 1, keys::kAidTargetCounterOff, 1, "关", true},
        {"Lead marker/Value", 1, keys::kAidLeadMarkerOff, 1, "关", true},
        {"Readouts/Value", 1, keys::kAidReadoutsOff, 1, "关", true},
        {"Weapon/Value", 1, keys::kAidWeaponReadoutOff, 1, "关", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control + " x" + std::to_string(c.presses));
        test::Scenario s = optionsScreen();
        s.run(2);
        const std::string row = c.control.substr(0, c.control.find('/'));
        if (c.onAidsPage) test::pressOption(s, "Page");
        test::pressOption(s, c.control, c.presses);
        EXPECT_EQ(s.prefs().getInt(c.key, -100), c.value);
        EXPECT_EQ(test::optionValue(s, row), c.shown);
        EXPECT_EQ(s.soundsOf("click"), c.presses + c.onAidsPage) << "every press clicks";
        EXPECT_EQ(s.scene().name(), kOptions);
    }
}

TEST(OptionsScreen, OnlyTheRowsWithStepsHaveMinusAndPlus) {
    test::Scenario s = optionsScreen();
    s.run(2);
    for (const char* row :
         {"Sound", "Language", "Left-handed", "Invert pitch", "Tilt steering", "Tilt level"})
        for (const char* step : {"Less", "More"})
            EXPECT_FALSE(test::optionsControl(s, std::string(row) + "/" + step)->activeSelf())
                << row;
    for (const char* row :
         {"Music", "Effects", "Text size", "Pitch sensitivity", "Roll sensitivity"})
        for (const char* step : {"Less", "More"})
            EXPECT_TRUE(test::optionsControl(s, std::string(row) + "/" + step)->activeSelf())
                << row;
    // A tap on a stepped value changes nothing.
    test::pressOption(s, "Music/Value");
    EXPECT_EQ(s.prefs().getInt(keys::kMusicVolume, -1), -1);
}

// The aids' switches are a page of their own: the panel opens on the other options, the
// page button turns to the aids and back and names the page it turns to, and only the
// shown page's controls answer.
TEST(OptionsScreen, ThePageButtonTurnsBetweenTheOptionsAndTheAids) {
    test::Scenario s = optionsScreen([](PrefStore& p) {
        p.setInt(keys::kAidLeadMarkerOff, 5);  // not 1: the marker shows, and says so
        p.setString(keys::kLanguage, "en");
    });
    s.run(2);
    const auto pageShown = [&s](const char* rows) {
        return s.find("Options")->findChild(std::string("Panel/") + rows)->activeSelf();
    };
    EXPECT_TRUE(pageShown("Rows"));
    EXPECT_FALSE(pageShown("Aids"));
    const auto pageLabel = [&s] {
        return test::optionsControl(s, "Page/Label")->get<TextLabel3D>()->text;
    };
    EXPECT_EQ(pageLabel(), "HUD aids");

    // Text size has no row beside it on the aids page.
    const glm::vec2 textSizeMore = test::optionsPoint(s, "Text size/More");
    test::pressOption(s, "Page");
    EXPECT_FALSE(pageShown("Rows"));
    EXPECT_TRUE(pageShown("Aids"));
    EXPECT_EQ(pageLabel(), "General");
    EXPECT_EQ(test::optionValue(s, "Lead marker"), "On");
    // Where the text size's "+" stood, the hidden page's control does not answer.
    test::clickAt(s, textSizeMore);
    EXPECT_EQ(s.prefs().getInt(keys::kTextSize, -1), -1);

    test::pressOption(s, "Page");
    EXPECT_TRUE(pageShown("Rows"));
    EXPECT_FALSE(pageShown("Aids"));
    EXPECT_EQ(s.soundsOf("click"), 2) << "each turn clicks";
}

TEST(OptionsScreen, TheLanguageSwitchStoresEnglishAndBack) {
    test::Scenario s = optionsScreen();
    s.run(2);
    EXPECT_EQ(test::optionValue(s, "Language"), "中文");
    test::pressOption(s, "Language/Value");
    EXPECT_EQ(s.prefs().getString(keys::kLanguage), "en");
    EXPECT_EQ(test::optionValue(s, "Language"), "English");
    test::pressOption(s, "Language/Value");
    EXPECT_EQ(s.prefs().getString(keys::kLanguage), "zh");
    EXPECT_EQ(test::optionValue(s, "Language"), "中文");
}

// The hold the tilt is measured from: taken where a tilt sensor reports one, and nothing
// is written where none does (a desktop), so the control is there but does nothing.
TEST(OptionsScreen, TheTiltLevelTakesTheDevicesHoldOnlyWhereATiltIsSensed) {
    test::Scenario desktop = optionsScreen();
    desktop.run(2);
    test::pressOption(desktop, "Tilt level/Value");
    EXPECT_EQ(desktop.prefs().getFloat(keys::kTiltLevelX, 9.0f), 9.0f);
    EXPECT_EQ(desktop.prefs().getFloat(keys::kTiltLevelZ, 9.0f), 9.0f);
    EXPECT_EQ(desktop.soundsOf("click"), 1);

    test::Scenario phone = optionsScreen({}, "1 tilt 0.25 0.1 -0.5\n");
    phone.run(2);
    test::pressOption(phone, "Tilt level/Value");
    EXPECT_FLOAT_EQ(phone.prefs().getFloat(keys::kTiltLevelX, 9.0f), 0.25f);
    EXPECT_FLOAT_EQ(phone.prefs().getFloat(keys::kTiltLevelZ, 9.0f), -0.5f);
}

TEST(OptionsScreen, StoredValuesOutOfRangeShowAsTheNearestAllowed) {
    test::Scenario s = optionsScreen([](PrefStore& p) {
        p.setInt(keys::kMusicVolume, 99);
        p.setInt(keys::kEffectsVolume, -4);
        p.setInt(keys::kPitchSensitivity, 7);
        p.setInt(keys::kRollSensitivity, 144);
        p.setInt(keys::kTextSize, 101);
        p.setInt(keys::kTiltSteering, 5);
        p.setString(keys::kLanguage, "fr");
        p.setString(keys::kLeftHanded, "1");  // another type: as never written
    });
    s.run(2);
    EXPECT_EQ(test::optionValue(s, "Music"), "100%");
    EXPECT_EQ(test::optionValue(s, "Effects"), "0%");
    EXPECT_EQ(test::optionValue(s, "Pitch sensitivity"), "50%");
    EXPECT_EQ(test::optionValue(s, "Roll sensitivity"), "140%");
    EXPECT_EQ(test::optionValue(s, "Text size"), "中");
    EXPECT_EQ(test::optionValue(s, "Tilt steering"), "开");
    EXPECT_EQ(test::optionValue(s, "Language"), "中文");
    EXPECT_EQ(test::optionValue(s, "Left-handed"), "关");
    test::pressOption(s, "Music/Less");
    EXPECT_EQ(s.prefs().getInt(keys::kMusicVolume), 9);
    test::pressOption(s, "Tilt steering/Value");
    EXPECT_EQ(s.prefs().getInt(keys::kTiltSteering), 0);
}

TEST(OptionsScreen, TheMainMenuOpensItAndBackOrEscapeGoBack) {
    struct Case {
        const char* how;
        bool escape;
    };
    for (const Case& c : {Case{"Back", false}, Case{"Escape", true}}) {
        SCOPED_TRACE(c.how);
        test::Scenario s("Main Menu",
                         "10 mouse down @Options button\n11 mouse up @Options button\n", {},
                         test::kGameContent);
        s.run(14);
        ASSERT_EQ(s.scene().name(), kOptions);
        EXPECT_EQ(s.soundsOf("click", true), 1) << "the menu's click";
        if (c.escape) {
            s.engine.inputTracker().keyDown(Key::Escape);
            s.run(1);
            s.engine.inputTracker().keyUp(Key::Escape);
            s.run(1);
        } else {
            test::pressOption(s, "Back");
        }
        EXPECT_EQ(s.scene().name(), "Main Menu");
        ASSERT_EQ(s.loads().size(), 2u);
        EXPECT_EQ(s.loads()[1].second, "Main Menu");
    }
}

// From the pause dialog the options cover the dialog, stop game time while they show and
// give back the dialog, the time it had and the same flight.
TEST(PauseOptions, OpenOverTheSameFlightAndGoBackToThePauseDialog) {
    struct Case {
        const char* how;
        std::string pause;  // at frame 20
        float timeScale;    // behind the dialog
    };
    const Case cases[] = {
        {"paused by the mouse", "20 mouse down @pause\n21 mouse up @pause\n", 1.0f},
        {"paused by a touch", "20 touch 0 down @pause\n21 touch 0 up\n", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        test::Scenario s = test::level1(test::kSkipBriefing + c.pause +
                                        "30 mouse down @options-01\n31 mouse up @options-01\n");
        s.run(25);
        const ObjectRef aircraft = s.scene().findWithTag("Player");
        ASSERT_TRUE(aircraft);
        const std::uint32_t serial = s.scene().serial();
        ASSERT_EQ(s.engine.clock().timeScale(), c.timeScale);
        s.run(8);
        auto* panel = s.find("Options")->get<game::OptionsPanel>();
        ASSERT_TRUE(panel->isOpen());
        EXPECT_FALSE(s.find("Pause dialog"));
        EXPECT_EQ(s.engine.clock().timeScale(), 0.0f);
        const glm::vec3 at = aircraft->position();
        s.run(10);
        EXPECT_EQ(aircraft->position(), at) << "the flight stands still behind the options";

        test::pressOption(s, "Invert pitch/Value");
        EXPECT_EQ(s.prefs().getInt(keys::kInvertPitch), 1);
        EXPECT_TRUE(panel->isOpen());
        // Escape goes back to the dialog, not on to the flight.
        s.engine.inputTracker().keyDown(Key::Escape);
        s.run(1);
        s.engine.inputTracker().keyUp(Key::Escape);
        s.run(2);
        EXPECT_FALSE(panel->isOpen());
        ASSERT_NE(s.find("Pause dialog"), nullptr);
        EXPECT_EQ(s.prefs().getInt(keys::kPausemenu), 1);
        EXPECT_EQ(s.engine.clock().timeScale(), c.timeScale);

        // Open again; Back does the same.
        std::string why;
        const auto optionsButton = screenPointOfObject(s.scene(), "options-01", why);
        ASSERT_TRUE(optionsButton) << why;
        test::clickAt(s, *optionsButton);
        EXPECT_TRUE(panel->isOpen());
        test::pressOption(s, "Back");
        EXPECT_FALSE(panel->isOpen());
        EXPECT_NE(s.find("Pause dialog"), nullptr);
        EXPECT_EQ(s.engine.clock().timeScale(), c.timeScale);

        // Turned away behind the options, the player comes back to a stopped game.
        test::clickAt(s, *optionsButton);
        s.engine.inputTracker().loseFocus();
        s.run(1);
        s.engine.inputTracker().gainFocus();
        test::pressOption(s, "Back");
        EXPECT_EQ(s.engine.clock().timeScale(), 0.0f);

        EXPECT_TRUE(s.loads().empty()) << "the level never reloaded";
        EXPECT_EQ(s.scene().serial(), serial);
        EXPECT_EQ(s.scene().findWithTag("Player"), aircraft.get());
        // Resume flies on.
        test::clickAt(s, *screenPointOfObject(s.scene(), "resume-01", why));
        EXPECT_EQ(s.prefs().getInt(keys::kPausemenu), 0);
        EXPECT_EQ(s.engine.clock().timeScale(), 1.0f);
    }
}

// The real game run twice on one preference file: what the first run chose on the options
// screen, the second shows there and plays with.
TEST(OptionsPersist, TheChoicesOfOneRunAreThereInTheNext) {
    std::string replay;
    {
        test::Scenario s = optionsScreen();
        s.run(2);
        int frame = 5;
        for (const char* control :
             {"Music/Less", "Music/Less", "Language/Value", "Left-handed/Value",
              "Invert pitch/Value", "Text size/More", "Roll sensitivity/Less"}) {
            const glm::vec2 p = test::optionsPoint(s, control);
            const std::string at = std::to_string(p.x) + " " + std::to_string(p.y);
            replay += std::to_string(frame) + " mouse down " + at + "\n" +
                      std::to_string(frame + 1) + " mouse up " + at + "\n";
            frame += 3;
        }
    }
    const test::PrefsFile prefs("options-persist");
    const std::filesystem::path script =
        std::filesystem::temp_directory_path() /
        ("strikewing-options-" + std::to_string(::getpid()) + ".replay");
    std::ofstream(script) << replay;
    const test::Played first = test::play(
        {"--scene", kOptions, "--replay", script.string(), "--prefs", prefs.path.string()});
    std::filesystem::remove(script);
    const std::vector<std::string> chosen = {"invertPitch int 1",      "language string en",
                                             "leftHanded int 1",       "musicVolume int 8",
                                             "rollSensitivity int 90", "textSize int 120"};
    for (const std::string& line : chosen) EXPECT_TRUE(test::has(first.prefs, line)) << line;

    const test::ProcessResult second = test::runProcess(
        STRIKEWING_EXE, {"--headless", "--scene", kOptions, "--frames", "3", "--prefs",
                         prefs.path.string(), "--dump-prefs", "--dump-scene"});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const std::vector<std::string> out = test::lines(second.out);
    for (const std::string& line : chosen) EXPECT_TRUE(test::has(out, line)) << line;
    for (const char* shown : {"\"text\": \"80%\"", "\"text\": \"English\"", "\"text\": \"90%\""})
        EXPECT_NE(second.out.find(shown), std::string::npos) << shown;
}

}  // namespace
}  // namespace sw
