// The old combat overlay over the battle fixture: what it draws, read from the recording
// GUI, and its pause and game-over screens, pressed through it.

#include <gtest/gtest.h>

#include <memory>

#include "engine/gui/recording_gui.h"
#include "game/flight/DamageManager.h"
#include "game/flight/GameManager.h"
#include "game/flight/GameUI.h"
#include "game/flight/PlayerController.h"
#include "kit/weapon_system.h"
#include "scenario.h"

namespace sw {
namespace {

using game::GameUI;

// Half of 101 is 50 in whole pixels, and that is how far left of the middle the pause screen check
// expects the logo to start.
constexpr glm::ivec2 kLogoSize{101, 51};
// The odd second size brings rounding into the layout checks: 1001 / 2 counts as 500 and 601 / 2
// as 300.
const glm::ivec2 kScreens[] = {{1280, 720}, {1001, 601}};

// The arithmetic in the arguments is done on whole numbers, so halves are cut down before they
// become floats.
GuiRect rect(int x, int y, int w, int h) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
            static_cast<float>(h)};
}

// The battle fixture on a screen of `size`, the logo's pixel size known to the GUI.
std::unique_ptr<test::Scenario> battle(glm::ivec2 size = kScreens[0],
                                       const std::string& replay = "") {
    auto s = std::make_unique<test::Scenario>("Battle", replay);
    // The size is set before the first frame runs, so no pass is drawn for another screen.
    s->engine.inputTracker().setScreenSize(glm::vec2(size));
    // Every texture but the pause logo reports 0 by 0, so the weapon icon's expected 80 by 80
    // cannot come from its texture.
    s->engine.recordingGui().setTextureSizes(
        [](const TextureRef& t) { return t.name == "icon_pause" ? kLogoSize : glm::ivec2(0); });
    return s;
}

RecordingGui& gui(test::Scenario& s) {
    return s.engine.recordingGui();
}
// Looked up anew on each call, because a reload of the level replaces the overlay. The scene must
// hold one: there is no null check.
GameUI& overlay(test::Scenario& s) {
    return *s.scene().findOfType<GameUI>();
}
// Needs the aircraft to be in the scene and to have a weapon selected.
kit::Launcher& guns(test::Scenario& s) {
    return *s.find("Aircraft")->get<kit::WeaponSystem>()->current();
}
// Stops on the frame where the mode changes, before the new screen has been drawn, so callers run
// one more frame before they read that screen. False if 120 frames pass without the change.
bool runUntilMode(test::Scenario& s, int mode) {
    return s.runUntil([&] { return overlay(s).Mode == mode; }, 120);
}
// Kills the player's aircraft: its death handler ends the game.
void shootDown(test::Scenario& s) {
    s.find("Aircraft")->get<game::DamageManager>()->ApplyDamage(1000, nullptr);
}

// The label drawn in `at`, or null.
const GuiRecord* labelAt(test::Scenario& s, const GuiRect& at) {
    // Matching by place rather than text lets a test see that a line is absent, whatever it would
    // have said. The pointer leads into the recorded pass, so read it before running another
    // frame.
    for (const GuiRecord& r : gui(s).lastPass())
        if (r.control == GuiControl::Label && r.rect == at) return &r;
    return nullptr;
}

TEST(Overlay, PlayingShowsTheCountersArmourWeaponAndHintWhereTheyBelong) {
    struct Label {
        std::string text;
        GuiRect rect;
        int fontSize;
        GuiAlign align;
    };
    for (const glm::ivec2 size : kScreens) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        auto s = battle(size);
        s->run(1);
        auto* manager = s->scene().findOfType<game::GameManager>();
        manager->Score = 750;
        manager->Killed = 3;
        s->find("Aircraft")->get<game::DamageManager>()->HP = 64;
        guns(*s).icon = TextureRef{"icon_weapon_0"};
        // The values above were set between frames; this pass is the first to draw them.
        s->run(1);

        const int w = size.x, h = size.y;
        // Listed in drawing order, since the whole list of label texts is compared below. That
        // comparison also fails on any extra label. On 1280x720 the ammunition line sits at 1050,
        // 600.
        const std::vector<Label> expected{
            {"Kills 3", rect(20, 20, 200, 50), 30, GuiAlign::UpperLeft},
            {"Score 750", rect(20, 60, 200, 50), 30, GuiAlign::UpperLeft},
            {"ARMOR 64", rect(w - 220, 20, 200, 50), 30, GuiAlign::UpperRight},
            {"200", rect(w - 230, h - 120, 200, 30), 16, GuiAlign::UpperRight},
            {"R Mouse : Switch Guns C : Change Camera", rect(20, h - 50, 250, 30), 16,
             GuiAlign::UpperLeft},
        };
        std::vector<std::string> texts;
        for (const Label& l : expected) texts.push_back(l.text);
        EXPECT_EQ(gui(*s).labelTexts(), texts);
        for (const Label& l : expected) {
            const GuiRecord* r = gui(*s).find(GuiControl::Label, l.text);
            ASSERT_NE(r, nullptr) << l.text;
            EXPECT_EQ(r->rect, l.rect) << l.text;
            EXPECT_EQ(r->style.fontSize, l.fontSize) << l.text;
            EXPECT_EQ(r->style.alignment, l.align) << l.text;
        }
        // A texture record carries no text, so it is looked up with an empty one.
        const GuiRecord* icon = gui(*s).find(GuiControl::Texture, "");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->texture.name, "icon_weapon_0");
        EXPECT_EQ(icon->rect, rect(w - 100, h - 100, 80, 80));
        EXPECT_TRUE(s->scene().findOfType<game::PlayerController>()->Active);
    }
}

TEST(Overlay, ASkinSetOnTheOverlayStylesItsLabelsUnderItsOwnSizes) {
    auto s = battle();
    GuiSkin skin = GuiSkin::standard();
    skin.label.textColor = {1.0f, 0.0f, 0.0f, 1.0f};
    // A size the overlay does not use itself: the colour must come through from the skin while the
    // counter still comes out at 30.
    skin.label.fontSize = 11;
    overlay(*s).skin = skin;
    s->run(2);
    for (const char* text : {"Kills 0", "R Mouse : Switch Guns C : Change Camera"}) {
        const GuiRecord* r = gui(*s).find(GuiControl::Label, text);
        ASSERT_NE(r, nullptr) << text;
        EXPECT_EQ(r->style.textColor, skin.label.textColor) << text;
    }
    EXPECT_EQ(gui(*s).find(GuiControl::Label, "Kills 0")->style.fontSize, 30);
}

TEST(Overlay, WithoutThePlayersAircraftThePlayingScreenDrawsNothing) {
    auto s = battle();
    s->run(2);
    // Removing the object goes past ApplyDamage, so no death is handled and the mode stays at
    // playing.
    s->scene().remove(*s->find("Aircraft"));
    s->run(3);
    EXPECT_TRUE(gui(*s).lastPass().empty());
    EXPECT_EQ(overlay(*s).Mode, GameUI::kPlaying);
}

TEST(Overlay, TheAmmunitionLineShowsRoundsOrReloadProgressAndNothingWhenInfinite) {
    struct Case {
        int ammo;
        float reload;
        bool infinite;
        const char* line;  // null: no line at all
    };
    // The reload value is the fraction still to go, and the line shows the part done, cut down to
    // a whole percent: 0.37 gives 63, and 0.005 gives 99 rather than 100. Rounds left win over a
    // reload value, as 12 with 0.5 shows, and infinite ammunition hides the line in either state.
    const Case cases[] = {
        {0, 0.37f, false, "Reloading 63%"},
        {0, 1.0f, false, "Reloading 0%"},
        {0, 0.005f, false, "Reloading 99%"},
        {12, 0.5f, false, "12"},
        {0, 0.0f, false, "0"},
        {-3, 0.0f, false, "-3"},
        {0, 0.37f, true, nullptr},
        {5, 0.0f, true, nullptr},
    };
    auto s = battle();
    const GuiRect at = rect(1280 - 230, 720 - 120, 200, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ammo << " rounds, reload " << c.reload
                                        << (c.infinite ? ", infinite" : ""));
        kit::Launcher& launcher = guns(*s);
        launcher.ammo = c.ammo;
        launcher.reload = c.reload;
        launcher.infiniteAmmo = c.infinite;
        s->run(1);
        const GuiRecord* line = labelAt(*s, at);
        if (!c.line) {
            EXPECT_EQ(line, nullptr);
            continue;
        }
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text, c.line);
    }
}

TEST(Overlay, AReloadRunsFromNoughtTowardsAHundredPercentThenTheRoundsReturn) {
    auto s = battle();
    s->run(1);
    kit::Launcher& launcher = guns(*s);
    // With a single round left, one shot empties the launcher and starts the reload.
    launcher.ammo = 1;
    // One second is about 60 frames, hence the limit of 70 frames and the demand for at least 55
    // readings below.
    launcher.reloadTime = 1.0f;
    ASSERT_TRUE(s->find("Aircraft")->get<kit::WeaponSystem>()->fireCurrent());
    const GuiRect at = rect(1280 - 230, 720 - 120, 200, 30);
    std::vector<int> percents;
    ASSERT_TRUE(s->runUntil(
        [&] {
            // Read without a null check: a launcher with finite ammunition has a line here in
            // every pass, either a count or a percentage.
            const std::string text = labelAt(*s, at)->text;
            // The prefix is 10 characters long, and stoi stops at the percent sign, so "Reloading
            // 63%" yields 63.
            if (text.starts_with("Reloading ")) percents.push_back(std::stoi(text.substr(10)));
            return text == "200";
        },
        70));
    ASSERT_GE(percents.size(), 55u);
    // A frame adds about 1.7 percent, so the first and last readings may miss 0 and 100 by a step.
    EXPECT_LE(percents.front(), 2);
    EXPECT_GE(percents.back(), 97);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_EQ(launcher.reload, 0.0f);
}

TEST(Overlay, EscapePausesTheGameAndResumeGoesBackToPlaying) {
    auto s = battle(kScreens[0], "20 key escape\n");
    auto* pilot = s->scene().findOfType<game::PlayerController>();
    ASSERT_TRUE(runUntilMode(*s, GameUI::kPaused));
    // The pass that saw Escape still drew the playing screen.
    EXPECT_NE(gui(*s).find(GuiControl::Label, "Kills 0"), nullptr);
    EXPECT_EQ(s->engine.clock().timeScale(), 1.0f);
    // The first pass drawn as paused is the one that stops game time and switches the pilot off.
    s->run(1);
    EXPECT_EQ(s->engine.clock().timeScale(), 0.0f);
    EXPECT_FALSE(pilot->Active);
    EXPECT_EQ(gui(*s).labelTexts(), std::vector<std::string>{"Pause"});
    const double frozenAt = s->engine.clock().gameTime();
    s->run(5);
    EXPECT_EQ(s->engine.clock().gameTime(), frozenAt);

    // A press on the recording GUI takes effect in the next pass, so a frame has to run after it.
    gui(*s).press("Resume");
    s->run(1);
    EXPECT_EQ(overlay(*s).Mode, GameUI::kPlaying);
    EXPECT_EQ(s->engine.clock().timeScale(), 1.0f);
    // The pilot and the counters are read one frame later, after a pass drawn as playing.
    s->run(1);
    EXPECT_TRUE(pilot->Active);
    EXPECT_NE(gui(*s).find(GuiControl::Label, "Kills 0"), nullptr);
    EXPECT_GT(s->engine.clock().gameTime(), frozenAt);
}

TEST(Overlay, ThePauseAndGameOverScreensSitAroundTheMiddle) {
    for (const glm::ivec2 size : kScreens) {
        const int w = size.x, h = size.y;
        auto s = battle(size, "5 key escape\n");
        ASSERT_TRUE(runUntilMode(*s, GameUI::kPaused));
        s->run(1);
        // Both screens share one layout and differ only in the title and the first button. On
        // 1001x601 the title is at y 310, the logo at 450, 150 and the buttons at x 350, y 350 and
        // 400.
        auto check = [&](const char* title, const char* first) {
            SCOPED_TRACE(testing::Message() << title << " at " << w << "x" << h);
            const GuiRecord* label = gui(*s).find(GuiControl::Label, title);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->rect, rect(0, h / 2 + 10, w, 30));
            EXPECT_EQ(label->style.alignment, GuiAlign::MiddleCenter);
            const GuiRecord* logo = gui(*s).find(GuiControl::Texture, "");
            ASSERT_NE(logo, nullptr);
            EXPECT_EQ(logo->texture.name, "icon_pause");
            EXPECT_EQ(logo->rect, rect(w / 2 - 50, h / 2 - 150, kLogoSize.x, kLogoSize.y));
            const GuiRecord* one = gui(*s).find(GuiControl::Button, first);
            const GuiRecord* two = gui(*s).find(GuiControl::Button, "Main menu");
            ASSERT_TRUE(one && two);
            EXPECT_EQ(one->rect, rect(w / 2 - 150, h / 2 + 50, 300, 40));
            EXPECT_EQ(two->rect, rect(w / 2 - 150, h / 2 + 100, 300, 40));
        };
        check("Pause", "Resume");
        // The aircraft is killed while the game is still paused, so the game-over screen must
        // replace the pause screen even with game time stopped.
        shootDown(*s);
        s->run(1);
        check("Game Over", "Restart");
    }
}

TEST(Overlay, EscapeIsIgnoredWhilePausedAndAfterTheGameIsOver) {
    auto s = battle(kScreens[0], "5 key escape\n30 key escape\n60 key escape\n");
    ASSERT_TRUE(runUntilMode(*s, GameUI::kPaused));
    // The mode changes around frame 5, so 40 frames more reach about 45, and the next 40 reach
    // about 85, beyond the Escape at 60.
    s->run(40);  // past the second Escape
    EXPECT_EQ(overlay(*s).Mode, GameUI::kPaused);
    EXPECT_EQ(s->engine.clock().timeScale(), 0.0f);
    shootDown(*s);
    s->run(40);  // past the third
    EXPECT_EQ(overlay(*s).Mode, GameUI::kGameOver);
    EXPECT_EQ(gui(*s).labelTexts(), std::vector<std::string>{"Game Over"});
}

TEST(Overlay, TheGameManagersGameOverShowsTheGameOverScreen) {
    auto s = battle();
    s->run(2);
    s->scene().findOfType<game::GameManager>()->GameOver();
    // The mode changes within the call itself; the screen and the pilot follow in the next pass.
    EXPECT_EQ(overlay(*s).Mode, GameUI::kGameOver);
    s->run(1);
    EXPECT_EQ(gui(*s).labelTexts(), std::vector<std::string>{"Game Over"});
    EXPECT_FALSE(s->scene().findOfType<game::PlayerController>()->Active);
}

TEST(Overlay, RestartReloadsTheLevelByNameLeavingTheTimeScaleAsItWas) {
    auto s = battle();
    s->run(2);
    // Neither 0 nor 1, so a restart that stopped time or set it back to normal would show.
    s->engine.clock().setTimeScale(0.25f);
    shootDown(*s);
    s->run(1);
    gui(*s).press("Restart");
    s->run(1);
    ASSERT_EQ(s->loads().size(), 1u);
    EXPECT_EQ(s->loads()[0].second, "Battle");
    EXPECT_EQ(s->engine.clock().timeScale(), 0.25f);
    EXPECT_NE(s->find("Aircraft"), nullptr);
    // The reload built a new scene, so the overlay is looked up again and must start out playing.
    const GameUI* fresh = s->scene().findOfType<GameUI>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Mode, GameUI::kPlaying);
}

TEST(Overlay, MainMenuLeavesForMainmenuFromThePauseAndFromTheGameOverScreen) {
    struct Case {
        bool gameOver;
        float timeScaleAfter;  // game over leaves the scale alone; the pause sets it back
    };
    for (const Case c : {Case{false, 1.0f}, Case{true, 0.5f}}) {
        SCOPED_TRACE(c.gameOver ? "game over" : "paused");
        auto s = battle(kScreens[0], c.gameOver ? "" : "5 key escape\n");
        s->run(2);
        // Set before the Escape at frame 5. In the paused case the pause then stops time and
        // leaving sets the scale to 1; after a game over the 0.5 must survive.
        s->engine.clock().setTimeScale(0.5f);
        if (c.gameOver) shootDown(*s);
        // Runs to about frame 10, so the pause screen is up and has its buttons before the press.
        s->run(8);
        gui(*s).press("Main menu");
        s->run(1);
        ASSERT_EQ(s->loads().size(), 1u);
        EXPECT_EQ(s->loads()[0].second, "Mainmenu");
        EXPECT_NE(s->find("Menu Marker"), nullptr);
        EXPECT_EQ(s->engine.clock().timeScale(), c.timeScaleAfter);
    }
}

// The game's own list names the overlay's way out as a second name of the main menu.
TEST(Overlay, TheGamesMainmenuIsTheMainMenu) {
    // Reads the game's own content instead of the test fixtures, so the real scene list is
    // checked.
    const ContentFolder folder(test::kGameContent, ComponentRegistry::global());
    const SceneList list = folder.readSceneList();
    ASSERT_TRUE(list.errors.empty());
    // Gives an empty string for a name that is not listed. The check that "Main Menu" has a file
    // therefore comes first: without it, two missing names would compare as equal.
    auto fileOf = [&](const std::string& name) {
        for (const SceneEntry& e : list.scenes)
            if (e.name == name) return e.file;
        return std::string();
    };
    EXPECT_FALSE(fileOf("Main Menu").empty());
    EXPECT_EQ(fileOf("Mainmenu"), fileOf("Main Menu"));
    test::Scenario s("Mainmenu", "", {}, test::kGameContent);
    ASSERT_NE(s.engine.scene(), nullptr);
    // The scene goes by the name it was opened under, not by the other name for the same file.
    EXPECT_EQ(s.scene().name(), "Mainmenu");
}

}  // namespace
}  // namespace sw
