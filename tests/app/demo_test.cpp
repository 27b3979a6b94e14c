// The built-in pilot plays the road headless, from the boot scene through every screen to
// the results and back to the main menu, with touches only; the store then holds what the
// mission left.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/process.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

TEST(Demo, PlaysTheRoadThroughEveryScreenAndBackToTheMainMenu) {
    const fs::path prefs =
        fs::temp_directory_path() / ("strikewing-demo-" + std::to_string(::getpid()) + ".db");
    fs::remove(prefs);
    const test::ProcessResult r = test::runProcess(
        STRIKEWING_EXE, {"--headless", "--demo", "--prefs", prefs.string(), "--dump-prefs"});
    fs::remove(prefs);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::vector<std::string> screens, prefLines;
    for (const std::string& line : test::lines(r.out)) {
        if (line.rfind("demo ", 0) == 0)
            screens.push_back(
                line.substr(line.find(' ', 5) + 1, line.find(':') - line.find(' ', 5) - 1));
        else
            prefLines.push_back(line);
    }
    EXPECT_EQ(screens, (std::vector<std::string>{"Boot", "Main Menu", "Vehicle Selection",
                                                 "Vehicle Selection 1", "Level Selection 1",
                                                 "Level1", "Game Over", "Main Menu"}));
    const auto holds = [&](const std::string& line) {
        return std::find(prefLines.begin(), prefLines.end(), line) != prefLines.end();
    };
    EXPECT_TRUE(holds("TotalEarning int 750")) << "three targets at 250";
    EXPECT_TRUE(holds("UnlockedLevel int 2"));
    EXPECT_TRUE(holds("gunship int 1"));
    EXPECT_TRUE(holds("GameOver string LevelComplete"));
}

}  // namespace
}  // namespace sw
