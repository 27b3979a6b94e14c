// The aircraft screen ("Vehicle Selection") from the game's content: buying, confirming,
// the step controls, "limit" and the sound switch.

#include <gtest/gtest.h>

#include <tuple>

#include "engine/audio/audio_source.h"
#include "engine/visual/text_label_3d.h"
#include "game/menus/VehicleSelection.h"
#include "shop_screens.h"

namespace sw {
namespace {

namespace keys = game::keys;
using Lines = std::vector<std::string>;
// The header and footer (back, select) have slid into place by this frame.
constexpr int kBarsIn = 65;

game::VehicleSelection& screenOf(test::Scenario& s) {
    return *s.find("Vehicle Selection")->get<game::VehicleSelection>();
}

TEST(AircraftScreen, AFreshInstallConfirmsTheFirstAircraft) {
    test::Scenario s(test::kAircraftScreen, test::tap(kBarsIn, "Select"), {}, test::kGameContent);
    s.run(kBarsIn + 3);
    EXPECT_EQ(s.prefs().getInt(keys::kVehicle1), 1);
    EXPECT_EQ(s.prefs().getInt(keys::kVehicle), 1);
    EXPECT_TRUE(test::requested(s, test::kMissionScreen));
    EXPECT_EQ(test::notes(s), (Lines{"ok?", "选完飞机后的插屏", "Host: StartTwo"}));
}

// The second aircraft at 1500 coins is not affordable (the price must be beaten); at 1501
// the dialog comes down, buying leaves 1 coin and the aircraft owned, and select confirms it.
TEST(AircraftScreen, APurchaseNeedsMoreThanThePrice) {
    struct Case {
        int coins;
        Lines log;
        float dialogY;
        int left, owned;
    };
    const Case cases[] = {
        {1500, {"ok?", "加钱", "Host: AddCoin"}, 12.0f, 1500, 0},
        {1501, {"ok?"}, -1.0f, 1501, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        test::Scenario s(test::kAircraftScreen,
                         test::tap(2, "Right") + test::tap(kBarsIn, "Select"),
                         test::balance(c.coins), test::kGameContent);
        s.run(kBarsIn + 70);
        EXPECT_EQ(test::notes(s), c.log);
        EXPECT_EQ(s.prefs().getInt(keys::kCheck), 1);
        EXPECT_EQ(s.prefs().getInt(keys::kVehicle), 0) << "a locked aircraft is not chosen";
        EXPECT_TRUE(s.loads().empty());
        EXPECT_FLOAT_EQ(s.find("Unlock dialog")->position().y, c.dialogY);
        EXPECT_TRUE(test::shown(s, "Locked"));
        EXPECT_TRUE(test::shown(s, "Unlock hint")) << "gamevideo shows with the lock";
        EXPECT_EQ(s.prefs().getInt(keys::kTotalEarning), c.left);
        EXPECT_EQ(s.prefs().getInt(keys::kVehicle2), c.owned);
    }
}

TEST(AircraftScreen, BuyingUnlocksAndSelectThenConfirms) {
    const std::string replay = test::tap(2, "Right") + test::tap(kBarsIn, "Select") +
                               test::tap(130, "Buy") + test::tap(200, "Select");
    test::Scenario s(test::kAircraftScreen, replay, test::balance(1501), test::kGameContent);
    s.run(133);
    EXPECT_EQ(s.prefs().getInt(keys::kTotalEarning), 1);
    EXPECT_EQ(s.prefs().getInt(keys::kVehicle2), 1);
    EXPECT_FALSE(test::shown(s, "Locked"));
    EXPECT_FALSE(test::shown(s, "Unlock hint"));
    s.run(60);
    EXPECT_FLOAT_EQ(s.find("Unlock dialog")->position().y, 12.0f) << "buying sends it back up";
    s.run(10);
    EXPECT_EQ(s.prefs().getInt(keys::kVehicle), 2);
    EXPECT_TRUE(test::requested(s, test::kMissionScreen));
    EXPECT_EQ(test::notes(s), (Lines{"ok?", "选完飞机后的插屏", "Host: StartTwo"}));
}

// The dialog's buy control with the second aircraft shown: only a balance above the price
// buys (the rest of the balance read again after the key is written).
TEST(AircraftScreen, ThePurchaseTakesThePriceOnlyFromMore) {
    const std::tuple<int, int, int> cases[] = {{1500, 1500, 0}, {1501, 1, 1}, {4000, 2500, 1}};
    for (auto [coins, left, owned] : cases) {
        test::Scenario s(test::kAircraftScreen, test::tap(2, "Right"), test::balance(coins),
                         test::kGameContent);
        s.run(5);
        s.scene().sendMessage(*s.find("Vehicle Selection"), "unlockFunction");
        EXPECT_EQ(s.prefs().getInt(keys::kTotalEarning), left) << coins;
        EXPECT_EQ(s.prefs().getInt(keys::kVehicle2), owned) << coins;
        s.run(1);
        EXPECT_EQ(test::shown(s, "Locked"), owned == 0) << coins;
    }
}

TEST(AircraftScreen, TheStepControlsShowOnlyWhereThereIsAnEntry) {
    test::Scenario s(test::kAircraftScreen, test::taps(2, "Right", 3) + test::taps(12, "Left", 3),
                     {}, test::kGameContent);
    struct Step {
        int frames, index;
        bool left, right;
        float price;  // the lock overlay's price, 0 for none shown
    };
    const Step steps[] = {{3, 0, false, true, 0},    {2, 1, true, true, 1500},
                          {2, 2, true, true, 2000},  {2, 3, true, false, 2500},
                          {4, 3, true, false, 2500}, {2, 2, true, true, 2000},
                          {2, 1, true, true, 1500},  {2, 0, false, true, 0}};
    // The arrows step at once; the controls and the lock follow in the next frame.
    for (const Step& st : steps) {
        s.run(st.frames);
        SCOPED_TRACE(s.frame());
        EXPECT_EQ(screenOf(s).selectedVehicle, st.index);
        EXPECT_EQ(s.prefs().getInt(keys::kLimit), st.index);
        EXPECT_EQ(test::shown(s, "Left"), st.left);
        EXPECT_EQ(test::shown(s, "Right"), st.right);
        EXPECT_EQ(test::shown(s, "Locked"), st.price > 0);
        if (st.price > 0 && test::shown(s, "Locked")) {
            EXPECT_EQ(s.find("Price")->get<TextLabel3D>()->text,
                      std::to_string(static_cast<int>(st.price)));
        }
    }
    // A step past the last aircraft stays on it.
    screenOf(s).fun_left_button();
    EXPECT_EQ(screenOf(s).selectedVehicle, 0);
    EXPECT_EQ(s.soundsOf("click"), 6);
}

TEST(AircraftScreen, LimitFollowsTheIndexEveryFrame) {
    test::Scenario s(test::kAircraftScreen, test::taps(2, "Right", 3), {}, test::kGameContent);
    for (int f = 0; f < 12; ++f) {
        s.run(1);
        EXPECT_EQ(s.prefs().getInt(keys::kLimit), screenOf(s).selectedVehicle) << s.frame();
    }
    EXPECT_EQ(screenOf(s).selectedVehicle, 3);
}

TEST(AircraftScreen, TheSoundSwitchMutesAndRestoresOnly) {
    test::Scenario s(test::kAircraftScreen, "", {}, test::kGameContent);
    AudioSource& source = *s.find("Vehicle Selection")->get<AudioSource>();
    const std::pair<int, float> steps[] = {{0, 0.0f}, {2, 0.0f}, {1, 1.0f}, {2, 1.0f}};
    for (auto [volume, expected] : steps) {
        s.prefs().setInt(keys::kVolume, volume);
        s.run(1);
        EXPECT_EQ(source.volume, expected) << "volume " << volume;
    }
}

TEST(AircraftScreen, BackLeavesForTheMainMenu) {
    test::Scenario s(test::kAircraftScreen, test::tap(kBarsIn, "Back"), {}, test::kGameContent);
    s.run(kBarsIn + 3);
    EXPECT_EQ(test::notes(s), (Lines{"ok?", "返回"}));
    EXPECT_TRUE(test::requested(s, "Main Menu"));
}

}  // namespace
}  // namespace sw
