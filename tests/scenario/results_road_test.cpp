// The road through the results screen, played headless by the real executable on a real
// preference file: Level1 won, its coins banked and Level2 unlocked, Restart into Level1
// again; Level1 crashed and out through Main Menu; and a results
// screen whose host advert fails still answering its buttons.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/state/keys.h"
#include "support/process.h"

namespace sw {
namespace {

namespace keys = game::keys;
namespace fs = std::filesystem;

const fs::path kReplays = STRIKEWING_SOURCE_DIR "/tests/replays";

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A preference file in the temp folder, removed with its WAL files at the end.
struct PrefsFile {
    fs::path path;
    explicit PrefsFile(const std::string& name)
        : path(fs::temp_directory_path() /
               ("strikewing-" + name + "-" + std::to_string(::getpid()) + ".db")) {
        remove();
    }
    ~PrefsFile() { remove(); }
    void remove() const {
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path.string() + suffix);
    }
    // Writes keys as the earlier screens would have left them.
    void write(const std::function<void(PrefStore&)>& set) const {
        Log log;
        std::unique_ptr<PrefStore> prefs = PrefStore::open(path.string(), log);
        set(*prefs);
    }
};

struct Played {
    std::vector<std::string> scenes;  // every "scene" line's name, in order
    std::vector<std::string> logs;    // every "log" line's text
    std::vector<std::string> prefs;   // the dump at exit
};

Played play(const std::vector<std::string>& args) {
    std::vector<std::string> all{"--headless", "--log", "--dump-prefs"};
    all.insert(all.end(), args.begin(), args.end());
    const test::ProcessResult r = test::runProcess(STRIKEWING_EXE, all);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    Played run;
    for (const std::string& line : test::lines(r.out)) {
        std::istringstream words(line);
        std::string kind, frame, rest;
        words >> kind >> frame;
        std::getline(words >> std::ws, rest);
        if (kind == "scene")
            run.scenes.push_back(rest);
        else if (kind == "log")
            run.logs.push_back(rest);
        else
            run.prefs.push_back(line);
    }
    return run;
}

bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(ResultsRoad, AWinBanksUnlocksAndRestartFliesTheLevelAgain) {
    const PrefsFile prefs("results-win");
    prefs.write([](PrefStore& p) {
        p.setInt(keys::kGunship, 1);  // what the mission-type and level screens leave
        p.setInt(keys::kLevel, 1);
        p.setInt(keys::kUnlockedLevel, 1);
        p.setInt(keys::kTotalEarning, 1000);
    });
    const fs::path replay = prefs.path.string() + ".replay";
    std::ofstream(replay) << readFile(kReplays / "level1-win.replay")
                          << readFile(kReplays / "results-restart.replay");
    const Played run = play({"--scene", "Level1", "--replay", replay.string(), "--frames", "530",
                             "--prefs", prefs.path.string()});
    fs::remove(replay);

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

// From the boot scene by touch only: three wins of Level1 pay for the second aircraft, which
// is bought, chosen and flown to a fourth win, and the road ends at the main menu.
TEST(ResultsRoad, CoinsEarnedInLevel1BuyTheSecondAircraftThatThenFliesTheLevel) {
    const PrefsFile prefs("road");
    const std::string replay = (kReplays / "road-buy-second-aircraft.replay").string();
    const Played chosen =
        play({"--replay", replay, "--frames", "1710", "--prefs", prefs.path.string()});
    EXPECT_TRUE(has(chosen.prefs, "TotalEarning int 750"));  // 2250 less the price, 1500
    EXPECT_TRUE(has(chosen.prefs, "Vehicle2 int 1"));
    EXPECT_TRUE(has(chosen.prefs, "Vehicle int 2"));
    EXPECT_EQ(chosen.scenes.back(), "Vehicle Selection 1");

    prefs.remove();
    const Played road = play({"--replay", replay, "--prefs", prefs.path.string()});
    const std::vector<std::string> flight{"Level1", "Game Over"};
    std::vector<std::string> expected{"Boot", "Main Menu", "Vehicle Selection",
                                      "Vehicle Selection 1", "Level Selection 1"};
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), flight.begin(), flight.end());
    for (const char* s : {"Main Menu", "Vehicle Selection", "Vehicle Selection 1",
                          "Level Selection 1", "Level1", "Game Over", "Main Menu"})
        expected.push_back(s);
    EXPECT_EQ(road.scenes, expected);
    EXPECT_TRUE(has(road.prefs, "TotalEarning int 1500"));  // and the fourth win's 750
    EXPECT_TRUE(has(road.prefs, "Vehicle2 int 1"));
    EXPECT_TRUE(has(road.prefs, "UnlockedLevel int 2"));
    EXPECT_TRUE(has(road.prefs, "GameOver string LevelComplete"));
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
