// Level1 through the real executable, headless, by touch only: the built-in pilot wins it,
// and neither waiting on the runway nor flying straight with the guns going does.

#include <gtest/gtest.h>

#include "headless_run.h"
#include "level1.h"

namespace sw {
namespace {

// One run of Level1 with these extra arguments and, when given, this replay.
test::Played fly(std::vector<std::string> args, const std::string& replay = "") {
    const test::PrefsFile prefs("level1");
    const std::string script = prefs.path.string() + ".replay";
    if (!replay.empty()) {
        std::ofstream(script) << replay;
        args.insert(args.end(), {"--replay", script});
    }
    args.insert(args.end(), {"--scene", "Level1", "--prefs", prefs.path.string()});
    test::Played run = test::play(args);
    std::filesystem::remove(script);
    return run;
}

int targetsOfLevel1() {
    test::Scenario s = test::level1("");
    return static_cast<int>(s.tagged("target").size());
}

TEST(Level1Flown, ThePilotDestroysEveryTargetAndTheResultsOpen) {
    const int targets = targetsOfLevel1();
    ASSERT_GE(targets, 3);
    const test::Played run = fly({"--pilot"});
    EXPECT_EQ(run.scenes, (std::vector<std::string>{"Level1", "Game Over"}));
    EXPECT_TRUE(test::has(run.prefs, "GameOver string LevelComplete"));
    EXPECT_TRUE(test::has(run.prefs, "scoree int " + std::to_string(250 * targets)));
    EXPECT_TRUE(test::has(run.prefs, "TargetsRemaining int 0"));
}

// A minute of each: parked at the runway's start tapping the fire button, and the lazy
// flight (full throttle, a finger resting on the fire button, never a steer).
TEST(Level1Flown, NeitherWaitingNorFiringStraightAheadWinsIt) {
    std::string parked = test::kSkipBriefing;
    for (int frame = 30; frame < 3600; frame += 20)
        parked += std::to_string(frame) + " touch 2 down @fireB\n" + std::to_string(frame + 2) +
                  " touch 2 up\n";
    std::string lazy = std::string(test::kSkipBriefing) + "10 touch 0 down @Lever\n";
    for (int frame = 11; frame <= 18; ++frame)
        lazy += std::to_string(frame) + " touch 0 drag 0 5\n";
    lazy += "30 touch 2 down @fireB\n3600 touch 2 up\n";

    for (const std::string& replay : {parked, lazy}) {
        const test::Played run = fly({"--frames", "3600"}, replay);
        EXPECT_FALSE(test::has(run.prefs, "GameOver string LevelComplete"))
            << replay.substr(0, 200);
        EXPECT_FALSE(test::has(run.prefs, "TargetsRemaining int 0"));
    }
}

}  // namespace
}  // namespace sw
