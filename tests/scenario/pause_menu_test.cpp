// Level1's pause menu: the pause button, the dialog's Resume, Restart and Main menu
// buttons, the camera-mode button, Escape, and the pause a lost focus brings. Presses go
// through the pointer, as a player's would: the mouse on a named object (the pause
// button's own in-flight script sees touches only), or touch 0 where the in-flight script
// should see the press too.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/visual/text_label_3d.h"
#include "game/results/PauseMenuScript.h"
#include "game/state/names.h"
#include "level1.h"
#include "support/process.h"

namespace sw {
namespace {

namespace keys = game::keys;
constexpr const char* kHostLine = "暂停时候调用接口";
constexpr const char* kHostCall = "Host: OnPauseCha";

std::string at(int frame, const std::string& event) {
    return std::to_string(frame) + " " + event + "\n";
}
// The mouse pressed and released on an object.
std::string click(int frame, const std::string& name) {
    return at(frame, "mouse down @" + name) + at(frame + 1, "mouse up @" + name);
}
// Touch 0, the pointer on a phone, tapped on an object.
std::string tap(int frame, const std::string& name) {
    return at(frame, "touch 0 down @" + name) + at(frame + 1, "touch 0 up");
}

bool dialogShown(test::Scenario& s) {
    const SceneObject* dialog = s.find("Pause dialog");
    return dialog && dialog->activeSelf();
}

// The pause menu's own sounds: the level plays the same click elsewhere (the briefing's
// skip button, the aircraft's target alarm).
std::vector<SoundStart> clicksOf(test::Scenario& s) {
    std::vector<SoundStart> out;
    const SceneObject* menu = s.find("Pause Menu");
    for (const SoundStart& start : s.scene().system<AudioSystem>().record())
        if (menu && start.source.get() == menu && start.clip.name == "click") out.push_back(start);
    return out;
}
int clicks(test::Scenario& s) {
    return static_cast<int>(clicksOf(s).size());
}

// Log lines with this text, in order.
std::vector<std::uint64_t> framesOf(test::Scenario& s, std::string_view text) {
    std::vector<std::uint64_t> frames;
    for (const LogLine& l : s.engine.log().lines())
        if (l.text == text) frames.push_back(l.frame);
    return frames;
}

// Whether game time went on over the next frames.
bool timeRuns(test::Scenario& s) {
    const double before = s.engine.clock().gameTime();
    s.run(5);
    return s.engine.clock().gameTime() > before;
}

TEST(PauseMenu, StartsRunningWithTheDialogHiddenAndTheTimeLabelSet) {
    // As a mission left them when the player paused and quit.
    test::Scenario s = test::level1(test::kSkipBriefing, [](PrefStore& p) {
        p.setInt(keys::kPausemenu, 1);
        p.setInt(keys::kGameshouldover, 1);
    });
    s.run(6);
    EXPECT_EQ(s.prefs().getInt(keys::kPausemenu), 0);
    EXPECT_EQ(s.prefs().getInt(keys::kGameshouldover), 0);
    EXPECT_FALSE(dialogShown(s));
    EXPECT_TRUE(s.find(std::string(game::names::kPauseButton))->activeSelf());
    // Nothing writes "mytime".
    const TextLabel3D* label = s.find("Pause Menu")->get<game::PauseMenuScript>()->score.get();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, " 0 秒");
    EXPECT_EQ(s.engine.clock().timeScale(), 1.0f);
}

TEST(PauseMenu, TheClickFollowsTheSoundSwitch) {
    struct Case {
        int volume;
        float heard;
    };
    // 0 and 1 switch the sound off and on; anything else keeps the last setting.
    for (const Case& c : {Case{0, 0.0f}, Case{1, 1.0f}, Case{7, 0.0f}}) {
        SCOPED_TRACE(c.volume);
        test::Scenario s = test::level1(std::string(test::kSkipBriefing) + click(20, "pause"));
        s.run(6);
        s.prefs().setInt(keys::kVolume, 0);
        s.run(2);
        s.prefs().setInt(keys::kVolume, c.volume);
        s.run(16);
        const std::vector<SoundStart> heard = clicksOf(s);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].volume, c.heard);
    }
}

TEST(PauseMenu, EachPausePressShowsTheDialogAndCallsTheHostOnceAfterItsLine) {
    test::Scenario s =
        test::level1(std::string(test::kSkipBriefing) + click(20, "pause") + click(40, "pause"));
    s.run(22);
    EXPECT_TRUE(dialogShown(s));
    EXPECT_EQ(s.prefs().getInt(keys::kPausemenu), 1);
    EXPECT_EQ(s.prefs().getInt(keys::kPausemenu1), 1);
    EXPECT_EQ(clicks(s), 1);
    EXPECT_EQ(framesOf(s, kHostLine), std::vector<std::uint64_t>{21});
    EXPECT_EQ(framesOf(s, kHostCall), std::vector<std::uint64_t>{21});
    // Not a phone: game time runs on behind the dialog.
    EXPECT_TRUE(timeRuns(s));

    s.run(20);  // the pause button stays, and a second press pauses again
    EXPECT_TRUE(dialogShown(s));
    EXPECT_EQ(clicks(s), 2);
    EXPECT_EQ(framesOf(s, kHostCall), (std::vector<std::uint64_t>{21, 41}));
    const std::vector<LogLine>& lines = s.engine.log().lines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].text == kHostCall) {
            ASSERT_GT(i, 0u);
            EXPECT_EQ(lines[i - 1].text, kHostLine);
        }
}

TEST(PauseMenu, ResumeHidesTheDialogAndGameTimeRunsAgain) {
    struct Case {
        const char* how;
        std::string pause;   // at frame 20
        std::string resume;  // at frame 40
        bool stoppedWhilePaused;
    };
    const Case cases[] = {
        {"mouse, then Resume", click(20, "pause"), click(40, "resume-01"), false},
        // The pause button's in-flight script stops game time on the touch itself.
        {"touch, then Resume", tap(20, "pause"), click(40, "resume-01"), true},
        {"touch, then a touch on Resume", tap(20, "pause"), tap(40, "resume-01"), true},
        {"Escape, then Escape", at(20, "key escape"), at(40, "key escape"), false},
        {"touch, then Escape", tap(20, "pause"), at(40, "key escape"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        test::Scenario s = test::level1(test::kSkipBriefing + c.pause + c.resume);
        s.run(22);
        ASSERT_TRUE(dialogShown(s));
        EXPECT_EQ(s.prefs().getInt(keys::kPausemenu), 1);
        EXPECT_EQ(framesOf(s, kHostCall).size(), 1u);
        EXPECT_EQ(timeRuns(s), !c.stoppedWhilePaused);
        s.run(20);
        EXPECT_FALSE(dialogShown(s));
        EXPECT_EQ(s.prefs().getInt(keys::kPausemenu), 0);
        EXPECT_EQ(s.engine.clock().timeScale(), 1.0f);
        EXPECT_TRUE(timeRuns(s));
        EXPECT_EQ(clicks(s), 2);
        EXPECT_EQ(framesOf(s, kHostCall).size(), 1u) << "resuming calls no host";
    }
}

TEST(PauseMenu, RestartAndMainMenuLeaveWithTheFirstAircraftAndTimeRunning) {
    struct Case {
        const char* button;
        const char* loads;
    };
    for (const Case& c : {Case{"restart-01", test::kLevel1}, Case{"menu-01", "Main Menu"}}) {
        SCOPED_TRACE(c.button);
        // Paused by touch, so game time is stopped when the button is pressed.
        test::Scenario s =
            test::level1(std::string(test::kSkipBriefing) + tap(20, "pause") + click(40, c.button));
        s.run(30);
        ASSERT_EQ(s.engine.clock().timeScale(), 0.0f);
        s.prefs().setInt(keys::kVehicle, 3);  // the player's own choice, as the menus left it
        s.prefs().setInt(keys::kScenee, 7);
        s.run(12);
        ASSERT_EQ(s.loads().size(), 1u);
        EXPECT_EQ(s.loads()[0].first, 41u);
        EXPECT_EQ(s.loads()[0].second, c.loads);
        EXPECT_EQ(s.scene().name(), c.loads);
        EXPECT_EQ(s.prefs().getInt(keys::kVehicle), 1);
        EXPECT_EQ(s.prefs().getInt(keys::kPausemenu), 0);
        EXPECT_EQ(s.engine.clock().timeScale(), 1.0f);
        const bool restart = std::string(c.button) == "restart-01";
        EXPECT_EQ(s.prefs().getInt(keys::kScenee), restart ? 0 : 7);
        EXPECT_EQ(s.prefs().getInt(keys::kPausemenu1), restart ? 1 : 0);
    }
}

TEST(PauseMenu, TheCameraModeButtonCyclesCamOnlyWhileRunning) {
    struct Case {
        int before;
        bool paused;
        int after;
        int clicks;  // of the camera-mode press
    };
    const Case cases[] = {
        {0, false, 1, 1},   {1, false, 2, 1}, {2, false, 0, 1},
        {3, false, 3, 1},  // an unknown mode: the click and the log line, nothing written
        {-1, false, -1, 1}, {0, true, 0, 0},  {2, true, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + (c.paused ? " paused" : " running"));
        std::string replay = test::kSkipBriefing;
        if (c.paused) replay += click(20, "pause");
        replay += click(30, "cam");
        test::Scenario s = test::level1(replay);
        s.run(30);
        s.prefs().setInt(keys::kCam, c.before);
        const int clicksBefore = clicks(s);
        s.run(3);
        EXPECT_EQ(s.prefs().getInt(keys::kCam), c.after);
        EXPECT_EQ(clicks(s) - clicksBefore, c.clicks);
        EXPECT_EQ(framesOf(s, "camera touched").size(), static_cast<std::size_t>(c.clicks));
    }
    // The button is the HUD's camera button, found by its tag.
    test::Scenario s = test::level1(test::kSkipBriefing);
    s.run(6);
    ASSERT_EQ(s.tagged("cam").size(), 1u);
    EXPECT_EQ(s.tagged("cam")[0]->name(), "cam");
}

TEST(PauseMenu, APressThatIsNotAReleaseOverAButtonDoesNothing) {
    const std::pair<const char*, std::string> cases[] = {
        // Where the hidden Resume button would be: its collider is gone with it.
        {"released over no collider", at(20, "mouse down 640 380") + at(21, "mouse up 640 380")},
        {"pressed and held", at(20, "mouse down @pause")},
        {"pressed, slid off, released",
         at(20, "mouse down @pause") + at(21, "mouse move 640 380") + at(22, "mouse up 640 380")},
    };
    for (const auto& [what, events] : cases) {
        SCOPED_TRACE(what);
        test::Scenario s = test::level1(test::kSkipBriefing + events);
        s.run(6);
        s.prefs().setInt(keys::kCam, 1);
        s.run(34);
        EXPECT_FALSE(dialogShown(s));
        EXPECT_EQ(s.prefs().getInt(keys::kPausemenu), 0);
        EXPECT_EQ(s.prefs().getInt(keys::kPausemenu1), 0);
        EXPECT_EQ(s.prefs().getInt(keys::kCam), 1);
        EXPECT_EQ(clicks(s), 0);
        EXPECT_TRUE(framesOf(s, kHostLine).empty());
        EXPECT_TRUE(s.loads().empty());
    }
}

TEST(PauseMenu, LosingFocusPausesAndStopsTimeUntilResume) {
    struct Case {
        const char* when;
        std::string before;  // up to frame 20
        int hostCalls;       // once the focus is lost
    };
    const Case cases[] = {
        {"running", "", 1},
        // Paused by the mouse, game time still running: the loss stops it, no second pause.
        {"already paused", click(10, "pause"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        test::Scenario s = test::level1(test::kSkipBriefing + c.before + at(20, "focus lost") +
                                        at(30, "focus gained") + click(60, "resume-01"));
        s.run(21);
        EXPECT_TRUE(dialogShown(s));
        EXPECT_EQ(s.prefs().getInt(keys::kPausemenu), 1);
        EXPECT_EQ(s.engine.clock().timeScale(), 0.0f);
        EXPECT_EQ(framesOf(s, kHostCall).size(), static_cast<std::size_t>(c.hostCalls));
        const glm::vec3 aircraft = s.find("Aircraft")->position();
        s.run(20);  // back in front of the game: still paused
        EXPECT_TRUE(dialogShown(s));
        EXPECT_EQ(s.engine.clock().timeScale(), 0.0f);
        EXPECT_FALSE(timeRuns(s));
        EXPECT_EQ(s.find("Aircraft")->position(), aircraft);
        s.run(20);
        EXPECT_FALSE(dialogShown(s));
        EXPECT_TRUE(timeRuns(s));
    }
}

// The real executable, whose desktop host fails the pause's call: the pause has happened
// by then, and the level goes on (Escape still resumes it).
TEST(PauseMenu, AFailingHostCallLeavesThePauseInPlaceAndTheLevelRunning) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    const std::string stem = "strikewing-pause-" + std::to_string(::getpid());
    const std::filesystem::path prefs = dir / (stem + ".db");
    const std::filesystem::path replay = dir / (stem + ".replay");
    {
        std::FILE* f = std::fopen(replay.c_str(), "w");
        ASSERT_NE(f, nullptr);
        const std::string text = std::string(test::kSkipBriefing) + click(20, "pause");
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }
    const test::ProcessResult r = test::runProcess(
        STRIKEWING_EXE, {"--headless", "--scene", "Level1", "--replay", replay.string(), "--frames",
                         "300", "--host-fail", "OnPauseCha", "--log", "--dump-prefs",
                         "--dump-scene", "--prefs", prefs.string()});
    std::filesystem::remove(replay);
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(prefs.string() + suffix);
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const std::vector<std::string> out = test::lines(r.out);
    const auto has = [&](const std::string& line) {
        return std::find(out.begin(), out.end(), line) != out.end();
    };
    EXPECT_TRUE(has(std::string("log 21 ") + kHostLine));
    EXPECT_TRUE(has("log 21 Host: OnPauseCha failed"));
    EXPECT_TRUE(has("pausemenu int 1"));
    EXPECT_TRUE(has("pausemenu1 int 1"));
    EXPECT_TRUE(has("closecalls int 4")) << "the level ran on to frame 300";

    const auto dialog = std::find(out.begin(), out.end(), R"(          "name": "Pause dialog",)");
    ASSERT_NE(dialog, out.end());
    ASSERT_LT(dialog + 2, out.end());
    EXPECT_EQ(dialog[1].find(R"("layer": 5)") != std::string::npos, true);
    EXPECT_EQ(dialog[2].find(R"("active")"), std::string::npos) << "the dialog is shown";
}

}  // namespace
}  // namespace sw
