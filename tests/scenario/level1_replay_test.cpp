// The checked-in replay that beats Level1, run through the real executable headless.

#include <gtest/gtest.h>

#include <filesystem>

#include "level1.h"
#include "support/process.h"

namespace sw {
namespace {

TEST(Level1Replay, BeatsTheLevelAndOpensTheResults) {
    const int targets = [] {
        test::Scenario s = test::level1("");
        return static_cast<int>(s.tagged("target").size());
    }();
    ASSERT_GE(targets, 3);

    const std::filesystem::path prefs = std::filesystem::temp_directory_path() /
                                        ("strikewing-level1-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(prefs);
    const test::ProcessResult r =
        test::runProcess(STRIKEWING_EXE, {"--headless", "--scene", "Level1", "--replay",
                                          STRIKEWING_SOURCE_DIR "/tests/replays/level1-win.replay",
                                          "--log", "--dump-prefs", "--prefs", prefs.string()});
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(prefs.string() + suffix);
    ASSERT_EQ(r.exitCode, 0) << r.err;

    // The preference dump closes the output, after the last log and scene line.
    const std::vector<std::string> out = test::lines(r.out);
    std::size_t dump = out.size();
    while (dump > 0 && out[dump - 1].rfind("log ", 0) != 0 && out[dump - 1].rfind("scene ", 0) != 0)
        --dump;
    const std::vector<std::string> prefsAtExit(out.begin() + static_cast<std::ptrdiff_t>(dump),
                                               out.end());
    const auto has = [&](const std::string& line) {
        return std::find(prefsAtExit.begin(), prefsAtExit.end(), line) != prefsAtExit.end();
    };
    EXPECT_TRUE(has("GameOver string LevelComplete"));
    EXPECT_TRUE(has("scoree int " + std::to_string(250 * targets)));
    EXPECT_TRUE(has("TargetsRemaining int 0"));

    const auto results = std::find_if(out.begin(), out.end(), [](const std::string& l) {
        return l.rfind("scene ", 0) == 0 && l.size() > 10 &&
               l.substr(l.size() - 10) == " Game Over";
    });
    EXPECT_NE(results, out.end()) << "no scene line for the results";
}

}  // namespace
}  // namespace sw
