// A headless run is a function of its scene, replay and seed: the real executable plays
// Level1 with the guns replay, and the scene it dumps at the end is compared between runs.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/process.h"

namespace sw {
namespace {

constexpr const char* kGunsReplay =
    STRIKEWING_SOURCE_DIR "/tests/scenario/replays/level1-guns.replay";
// The guns have been firing for 40 frames: rounds are in flight.
constexpr const char* kFrames = "240";

// Each run starts from an empty preference file of its own, as on a fresh install.
std::string dumpAfterRun(const std::string& seed, int run) {
    const std::filesystem::path prefs = std::filesystem::temp_directory_path() /
                                        ("strikewing-determinism-" + std::to_string(::getpid()) +
                                         "-" + std::to_string(run) + ".db");
    std::filesystem::remove(prefs);
    const test::ProcessResult r = test::runProcess(
        STRIKEWING_EXE, {"--headless", "--scene", "Level1", "--replay", kGunsReplay, "--frames",
                         kFrames, "--seed", seed, "--dump-scene", "--prefs", prefs.string()});
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(prefs.string() + suffix);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
}

TEST(Determinism, TheSameSeedAndReplayGiveTheSameSceneAndAnotherSeedDoesNot) {
    const std::string first = dumpAfterRun("7", 0);
    const std::string again = dumpAfterRun("7", 1);
    const std::string otherSeed = dumpAfterRun("8", 2);

    // Still in the level, with the guns' rounds in the dump: the spread of each round is
    // drawn from the run's random generator.
    ASSERT_NE(first.find("\"name\": \"Aircraft choice 1\""), std::string::npos)
        << first.substr(0, 400);
    ASSERT_NE(first.find("\"name\": \"Tracer Round\""), std::string::npos);

    EXPECT_TRUE(first == again) << "two runs with one seed dumped different scenes";
    EXPECT_FALSE(first == otherSeed) << "the seed changed nothing in the scene";
}

}  // namespace
}  // namespace sw
