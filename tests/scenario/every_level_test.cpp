// Every level of the scene list, each through the real executable headless: its briefing
// tours every target (or the level could never end), the built-in pilot wins it by touch,
// and neither a lazy flight (full throttle, a finger resting on fire, never a steer) nor a
// parked aircraft tapping the fire button for a minute does.

#include <gtest/gtest.h>

#include <regex>

#include "engine/core/registry.h"
#include "game/flight/followhorse.h"
#include "headless_run.h"
#include "level1.h"

namespace sw {
namespace {

// The level scenes: a family's level-counter key ("Level", "Level1", "Level2") and a number.
std::vector<std::string> levelScenes() {
    ComponentRegistry registry;
    const ContentFolder folder(test::kGameContent, registry);
    std::vector<std::string> levels;
    const std::regex level("Level[0-9]+");
    for (const SceneEntry& e : folder.readSceneList().scenes)
        if (std::regex_match(e.name, level)) levels.push_back(e.name);
    return levels;
}

test::Played flyLevel(const std::string& scene, std::vector<std::string> args,
                      const std::string& replay = "") {
    const test::PrefsFile prefs("level-" + scene);
    const std::string script = prefs.path.string() + ".replay";
    if (!replay.empty()) {
        std::ofstream(script) << replay;
        args.insert(args.end(), {"--replay", script});
    }
    args.insert(args.end(), {"--scene", scene, "--prefs", prefs.path.string()});
    test::Played run = test::play(args);
    std::filesystem::remove(script);
    return run;
}

std::string parkedTapping() {
    std::string r = test::kSkipBriefing;
    for (int frame = 30; frame < 3600; frame += 20)
        r += std::to_string(frame) + " touch 2 down @fireB\n" + std::to_string(frame + 2) +
             " touch 2 up\n";
    return r;
}

std::string lazyFlight() {
    std::string r = std::string(test::kSkipBriefing) + "10 touch 0 down @Lever\n";
    for (int frame = 11; frame <= 18; ++frame) r += std::to_string(frame) + " touch 0 drag 0 5\n";
    return r + "30 touch 2 down @fireB\n3600 touch 2 up\n";
}

class EveryLevel : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryLevel, ToursEveryTargetIsWonByThePilotAndNotByWaiting) {
    const std::string scene = GetParam();
    std::size_t targets = 0;
    {
        test::Scenario s(scene, "", {}, test::kGameContent);
        s.run(1);
        const auto* tour = s.scene().findOfType<game::followhorse>();
        ASSERT_NE(tour, nullptr);
        targets = s.tagged("target").size();
        ASSERT_GE(targets, 1u);
        EXPECT_EQ(tour->targetsArray.size(), targets)
            << "a target left out of the briefing would keep the level from ending";
    }
    const test::Played won = flyLevel(scene, {"--pilot"});
    EXPECT_EQ(won.scenes, (std::vector<std::string>{scene, "Game Over"}));
    EXPECT_TRUE(test::has(won.prefs, "GameOver string LevelComplete"));
    EXPECT_TRUE(test::has(won.prefs, "TargetsRemaining int 0"));
    EXPECT_TRUE(test::has(won.prefs, "scoree int " + std::to_string(250 * targets)))
        << "every ground target destroyed by the player pays";
    EXPECT_TRUE(test::has(won.prefs, "TotalEarning int " + std::to_string(250 * targets)))
        << "the results bank the coins before the pilot's run ends";

    for (const std::string& replay : {parkedTapping(), lazyFlight()}) {
        const test::Played lost = flyLevel(scene, {"--frames", "3600"}, replay);
        EXPECT_FALSE(test::has(lost.prefs, "GameOver string LevelComplete"))
            << replay.substr(0, 120);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::ValuesIn(levelScenes()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace sw
