// The mission-type screen ("Vehicle Selection 1") from the game's content: the panels'
// purchase, confirming a type, the coin shop entry and the host calls.

#include <gtest/gtest.h>

#include "engine/visual/text_label_3d.h"
#include "game/menus/VehicleSelection1.h"
#include "shop_screens.h"

namespace sw {
namespace {

namespace keys = game::keys;
using Lines = std::vector<std::string>;
// Frame of the first tap on Select or the shop entry; tests that add 3 to it leave a few frames
// for the tap to take effect.
constexpr int kBarsIn = 65;

// Both lookups are dereferenced unchecked, so call this only in a scenario that has the screen
// loaded.
game::VehicleSelection1& screenOf(test::Scenario& s) {
    return *s.find("Vehicle Selection 1")->get<game::VehicleSelection1>();
}
// Returns a reference to the label's live text, so call it again after running frames to compare
// the current value.
const std::string& balanceText(test::Scenario& s) {
    return s.find("Balance")->get<TextLabel3D>()->text;
}

TEST(MissionScreen, APurchaseNeedsMoreThanThePrice) {
    struct Case {
        int coins;
        Lines log;
        bool cashPanel, unlockPanel;
    };
    // The price is 1500 and has to be exceeded: exactly 1500 opens the cash panel and logs the
    // shortage, while 1501 opens the unlock panel.
    const Case cases[] = {
        {1500, {"钱不够！！", "DDDDDDDD"}, true, false},
        {1501, {"DDDDDDDD"}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        test::Scenario s(test::kMissionScreen, test::tap(2, "Right") + test::tap(kBarsIn, "Select"),
                         test::balance(c.coins), test::kGameContent);
        s.run(kBarsIn + 3);
        EXPECT_EQ(test::notes(s), c.log);
        EXPECT_EQ(test::shown(s, "Cash Panel"), c.cashPanel);
        EXPECT_EQ(test::shown(s, "Unlock Panel"), c.unlockPanel);
        // Select on a locked type only opens a panel: no type is chosen and no coins are taken,
        // even when the balance suffices.
        EXPECT_EQ(s.prefs().getInt(keys::kVehicle123), 0);
        EXPECT_EQ(s.prefs().getInt(keys::kTotalEarning), c.coins);
    }
}

TEST(MissionScreen, TheUnlockPanelBuysAndSelectThenConfirms) {
    // Select is tapped twice: at frame 65 the type is still locked, so it opens the panel, and at
    // frame 160 it is owned, so the same button confirms it.
    const std::string replay = test::tap(2, "Right") + test::tap(kBarsIn, "Select") +
                               test::tap(80, "Unlock") + test::tap(160, "Select");
    test::Scenario s(test::kMissionScreen, replay, test::balance(1501), test::kGameContent);
    s.run(82);
    // 1501 - 1500 = 1. The stored balance and ownership change with the purchase itself; the label
    // and the lock are checked one frame later.
    EXPECT_EQ(s.prefs().getInt(keys::kTotalEarning), 1);
    EXPECT_EQ(s.prefs().getInt(keys::kVehicle22), 1);
    s.run(1);
    EXPECT_EQ(balanceText(s), "   1");
    EXPECT_FALSE(test::shown(s, "Locked"));
    // This reaches 82 + 1 + 70 = 153 frames, after the panel has folded but before the second
    // Select at 160. The next 12 take the run past that tap.
    s.run(70);
    EXPECT_FALSE(test::shown(s, "Unlock Panel")) << "folded once its dialog left";
    s.run(12);
    // The stored choice counts from one, so the second type, one step to the right, is saved as 2.
    EXPECT_EQ(s.prefs().getInt(keys::kVehicle123), 2);
    EXPECT_EQ(s.prefs().getInt(keys::kGroundattack), 1);
    EXPECT_TRUE(test::requested(s, "Level Selection 2"));
}

TEST(MissionScreen, UnlockYesShowsThePaidBalanceUntilTheNextFrame) {
    test::Scenario s(test::kMissionScreen, test::tap(2, "Right"), test::balance(1501),
                     test::kGameContent);
    s.run(4);
    // Calling the handler directly between frames exposes the text it writes itself, " 1 $", which
    // the screen's next frame replaces with its usual form.
    screenOf(s).UnlockYes();
    EXPECT_EQ(s.prefs().getInt(keys::kTotalEarning), 1);
    EXPECT_EQ(s.prefs().getInt(keys::kVehicle22), 1);
    EXPECT_EQ(balanceText(s), " 1 $");
    s.run(1);
    EXPECT_EQ(balanceText(s), "   1");
    EXPECT_EQ(s.soundsOf("click"), 2) << "the step and the purchase";
}

TEST(MissionScreen, ConfirmingATypeSetsItsFamilyAndOpensItsLevels) {
    struct Case {
        int steps;
        int gunship, groundattack, peakhits;
        const char* scene;  // none for the fourth type
    };
    // Confirming one of the first three types sets its own flag to 1 and clears the other two. The
    // fourth leaves all three flags as they were, hence the 7s, and requests none of the level
    // scenes.
    const Case cases[] = {
        {0, 1, 0, 0, "Level Selection 1"},
        {1, 0, 1, 0, "Level Selection 2"},
        {2, 0, 0, 1, "Level Selection 3"},
        {3, 7, 7, 7, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        // Types two to four are owned from the start, so Select confirms them with no coins. The
        // flags begin at 7, a value that tells a flag written as 0 from one never touched.
        auto setup = [](PrefStore& p) {
            test::balance(0, {keys::kVehicle22, keys::kVehicle33, keys::kVehicle44})(p);
            for (auto flag : {keys::kGunship, keys::kGroundattack, keys::kPeakhits})
                p.setInt(flag, 7);
        };
        test::Scenario s(test::kMissionScreen,
                         test::taps(2, "Right", c.steps) + test::tap(kBarsIn, "Select"), setup,
                         test::kGameContent);
        s.run(kBarsIn + 3);
        EXPECT_EQ(s.prefs().getInt(keys::kVehicle123), c.steps + 1);
        EXPECT_EQ(s.prefs().getInt(keys::kGunship), c.gunship);
        EXPECT_EQ(s.prefs().getInt(keys::kGroundattack), c.groundattack);
        EXPECT_EQ(s.prefs().getInt(keys::kPeakhits), c.peakhits);
        // Checks every level scene, so a request for a wrong one fails as well. The null test
        // comes first because a std::string must not be built from a null pointer.
        for (const char* scene : {"Level Selection 1", "Level Selection 2", "Level Selection 3"})
            EXPECT_EQ(test::requested(s, scene), c.scene && std::string(c.scene) == scene) << scene;
        EXPECT_EQ(s.soundsOf("missile_launch", true), 1);
        const Lines log = test::notes(s);
        // The comparison below steps back two entries from the end, which is valid only if the log
        // holds at least two.
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ((Lines{log.end() - 2, log.end()}),
                  (Lines{"选完关卡后的插屏", "Host: StartThree"}));
    }
}

TEST(MissionScreen, TheCoinShopEntryOnlyClicks) {
    test::Scenario s(test::kMissionScreen, test::tap(kBarsIn, "shop-01"), test::balance(100),
                     test::kGameContent);
    s.run(kBarsIn + 3);
    EXPECT_EQ(s.soundsOf("click"), 1);
    // The tap must leave the rest alone: the same type is shown, nothing is noted or loaded, and
    // the 100 coins remain.
    EXPECT_EQ(screenOf(s).selectedVehicle, 0);
    EXPECT_TRUE(test::notes(s).empty());
    EXPECT_TRUE(s.loads().empty());
    EXPECT_EQ(s.prefs().getInt(keys::kTotalEarning), 100);
}

TEST(MissionScreen, TheIndexIsLoggedOncePerFrame) {
    test::Scenario s(test::kMissionScreen, test::tap(2, "Right"), {}, test::kGameContent);
    s.run(6);
    // Six frames give six lines. The tap starts in frame 2, whose line still reads 0, and the new
    // index appears from frame 3 on.
    EXPECT_EQ(test::logLines(s), (Lines{"0", "0", "0", "1", "1", "1"}));
}

// Every host call of the two screens: its log line first, and a failing call ends its
// handler with the steps before it done.
TEST(ShopHostCalls, LogFirstAndAFailingCallEndsItsHandlerAfterTheStepsBeforeIt) {
    struct Case {
        const char* scene;
        std::string replay;
        int coins;
        const char* call;
        Lines log;  // the screen's notes, up to the failure
        const char* requested;
    };
    // Each log is written as for the failing run, ending in the failed host call. The last case
    // needs a second tap, on the cash panel's button, four frames after Select opened that panel.
    const Case cases[] = {
        {test::kAircraftScreen,
         test::tap(kBarsIn, "Select"),
         0,
         "StartTwo",
         {"ok?", "选完飞机后的插屏", "Host: StartTwo failed"},
         test::kMissionScreen},
        {test::kAircraftScreen,
         test::tap(2, "Right") + test::tap(kBarsIn, "Select"),
         1500,
         "AddCoin",
         {"ok?", "加钱", "Host: AddCoin failed"},
         nullptr},
        {test::kMissionScreen,
         test::tap(kBarsIn, "Select"),
         0,
         "StartThree",
         {"选完关卡后的插屏", "Host: StartThree failed"},
         "Level Selection 1"},
        {test::kMissionScreen,
         test::tap(2, "Right") + test::tap(kBarsIn, "Select") + test::tap(kBarsIn + 4, "Add coins"),
         1500,
         "AddCoin2",
         {"钱不够！！", "DDDDDDDD", "Host: AddCoin2 failed"},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // Each case runs with the call working and then failing, so the two logs can differ only
        // in their ending.
        for (const bool fails : {false, true}) {
            test::Scenario s(c.scene, c.replay, test::balance(c.coins), test::kGameContent);
            if (fails) test::failCalls(s, {c.call});
            // Longer than in the other tests, because the last case taps again at kBarsIn + 4 = 69
            // and the run has to go past that.
            s.run(kBarsIn + 8);
            Lines expected = c.log;
            // In the working run the last line loses its ending: "Host: StartTwo failed" becomes
            // "Host: StartTwo".
            if (!fails) expected.back() = "Host: " + std::string(c.call);
            Lines log = test::notes(s);
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. The empty check must come first, since back() needs an element.
            const bool scriptError = !log.empty() && log.back().rfind("Script error in ", 0) == 0;
            EXPECT_EQ(scriptError, fails);
            // The error line is dropped before the comparison, so only its prefix is checked and
            // not the rest of its text.
            if (scriptError) log.pop_back();
            EXPECT_EQ(log, expected);
            // The scene must be requested in the failing run too, because that step comes before
            // the host call. A null here means nothing is checked, not that no scene may be
            // requested.
            if (c.requested) {
                EXPECT_TRUE(test::requested(s, c.requested));
            }
        }
    }
}

}  // namespace
}  // namespace sw
