// The road through the results screen, played headless by the real executable on a real
// preference file: Level1 won, its coins banked and Level2 unlocked, Restart into Level1
// again; Level1 crashed and out through Main Menu; and a results
// screen whose host advert fails still answering its buttons.

#include <gtest/gtest.h>

#include "game/state/keys.h"
#include "headless_run.h"

namespace sw {
namespace {

namespace keys = game::keys;
using test::has;
using test::kReplays;
using test::play;
using test::Played;
using test::PrefsFile;

TEST(ResultsRoad, AWinBanksUnlocksAndRestartFliesTheLevelAgain) {
    const PrefsFile prefs("results-win");
    prefs.write([](PrefStore& p) {
        p.setInt(keys::kGunship, 1);  // what the mission-type and level screens leave
        p.setInt(keys::kLevel, 1);
        p.setInt(keys::kUnlockedLevel, 1);
        p.setInt(keys::kTotalEarning, 1000);
    });
    const Played run =
        play({"--scene", "Level1", "--pilot", "--replay",
              (kReplays / "results-restart.replay").string(), "--prefs", prefs.path.string()});

    EXPECT_EQ(run.scenes, (std::vector<std::string>{"Level1", "Game Over", "Level1"}));
    EXPECT_TRUE(has(run.prefs, "TotalEarning int 1750"));  // three targets at 250
    EXPECT_TRUE(has(run.prefs, "UnlockedLevel int 2"));
    EXPECT_TRUE(has(run.prefs, "Level int 1"));
    EXPECT_FALSE(has(run.prefs, "RateUs int 1"));         // "later" asks again next time
    EXPECT_TRUE(has(run.prefs, "GameOver string 0000"));  // the level set up afresh
}

TEST(ResultsRoad, ACrashLeadsToTheMainMenu) {
    const PrefsFile prefs("results-crash");
    prefs.write([](PrefStore& p) { p.setInt(keys::kTotalEarning, 1000); });
    const Played run =
        play({"--scene", "Level1", "--replay", (kReplays / "level1-crash-to-menu.replay").string(),
              "--frames", "490", "--prefs", prefs.path.string()});
    EXPECT_EQ(run.scenes, (std::vector<std::string>{"Level1", "Game Over", "Main Menu"}));
    EXPECT_TRUE(has(run.prefs, "TotalEarning int 1000"));  // nothing destroyed, nothing paid
    EXPECT_TRUE(std::none_of(run.prefs.begin(), run.prefs.end(), [](const std::string& l) {
        return l.rfind("UnlockedLevel", 0) == 0;
    })) << "a crash unlocks nothing";
}

// From the boot scene by touch only (the pilot flying each mission): three wins of Level1
// pay for the second aircraft, which is bought, chosen and flown to a fourth win, and the
// road ends at the main menu.
TEST(ResultsRoad, CoinsEarnedInLevel1BuyTheSecondAircraftThatThenFliesTheLevel) {
    const PrefsFile prefs("road");
    const std::string replay = (kReplays / "road-buy-second-aircraft.replay").string();
    const Played road = play({"--pilot", "--replay", replay, "--prefs", prefs.path.string()});
    const std::vector<std::string> flight{"Level1", "Game Over"};
    std::vector<std::string> expected{"Boot", "Main Menu", "Vehicle Selection",
                                      "Vehicle Selection 1", "Level Selection 1"};
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), flight.begin(), flight.end());
    for (const char* s : {"Main Menu", "Vehicle Selection", "Vehicle Selection 1",
                          "Level Selection 1", "Level1", "Game Over", "Main Menu"})
        expected.push_back(s);
    EXPECT_EQ(road.scenes, expected);
    // 2250 from three wins, less the price of 1500, and the fourth win's 750.
    EXPECT_TRUE(has(road.prefs, "TotalEarning int 1500"));
    EXPECT_TRUE(has(road.prefs, "Vehicle2 int 1"));
    EXPECT_TRUE(has(road.prefs, "UnlockedLevel int 2"));
    EXPECT_TRUE(has(road.prefs, "GameOver string LevelComplete"));

    // The same road up to the mission-type screen after the purchase: the second aircraft
    // is the chosen one (the main menu chooses the first again at the end).
    ASSERT_EQ(road.scenes.size(), expected.size());
    const std::uint64_t chosen = road.sceneFrames[expected.size() - 5];
    prefs.remove();
    const Played upToChoice = play({"--pilot", "--replay", replay, "--frames",
                                    std::to_string(chosen + 1), "--prefs", prefs.path.string()});
    EXPECT_EQ(upToChoice.scenes.back(), "Vehicle Selection 1");
    EXPECT_TRUE(has(upToChoice.prefs, "Vehicle int 2"));
    EXPECT_TRUE(has(upToChoice.prefs, "TotalEarning int 750"));
}

TEST(ResultsRoad, AFailingHostAdvertLeavesTheScreenWorking) {
    const PrefsFile prefs("results-host-fail");
    prefs.write([](PrefStore& p) {
        p.setString(keys::kGameOver, "Crash");
        p.setInt(keys::kScoree, 500);
    });
    const Played run = play({"--scene", "Game Over", "--host-fail", "GameOverCha", "--replay",
                             (kReplays / "results-main-menu.replay").string(), "--frames", "10",
                             "--prefs", prefs.path.string()});
    ASSERT_GE(run.logs.size(), 2u);
    EXPECT_EQ(run.logs[0], "结束插屏");
    EXPECT_EQ(run.logs[1], "Host: GameOverCha failed");
    EXPECT_EQ(run.scenes, (std::vector<std::string>{"Game Over", "Main Menu"}));
    EXPECT_TRUE(has(run.prefs, "TotalEarning int 500"));
}

}  // namespace
}  // namespace sw
