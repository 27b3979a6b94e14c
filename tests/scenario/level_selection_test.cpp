// The three level-selection screens from the game's own scene files, each case run on all
// three families: unlocking at the start, a touch on an open or a locked level, the play
// button, the lock dialog, the pages and back. Today only Level1 exists, so the level
// scenes a case needs beyond it are listed as empty stand-ins; the cases without them show
// that a level with no scene stays locked.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/scene_directory.h"
#include "engine/prefs/prefs.h"
#include "game/flight/ObjectRotation.h"
#include "game/menus/level_selection_screen.h"
#include "game/state/keys.h"
#include "game/state/names.h"
#include "game/state/progression.h"
#include "scenario.h"

namespace sw {
namespace {

using game::MissionFamily;

constexpr int kButtons = 10;
constexpr const char* kDialog = "Lock dialog";

// A tap of the mouse on a named object: down in one frame, up (the release) in the next.
std::string tap(int frame, const std::string& object) {
    return std::to_string(frame) + " mouse down @" + object + "\n" + std::to_string(frame + 1) +
           " mouse up @" + object + "\n";
}

std::string level(int n) {
    return "Level " + std::to_string(n);
}

struct Screen {
    // The family's screen with its unlock counter set to `unlocked` (0: a fresh install)
    // and the family's levels 1..`listed` in the scene list.
    Screen(const MissionFamily& family, const std::string& replay, int unlocked, int listed,
           const std::string& content = test::kGameContent)
        : family(family),
          s(
              std::string(family.selectionScene), replay,
              [&](PrefStore& p) {
                  p.setInt(game::keys::kRacer, 1);  // as an earlier run may have left it
                  if (unlocked) p.setInt(family.unlockCounter, unlocked);
              },
              content) {
        SceneDirectory& scenes = s.engine.scenes();
        auto standIn = [&](const std::string& name) {
            if (!scenes.position(name))
                scenes.add(name, [] { return PreparedScene{[](Scene&) {}, {}}; });
        };
        for (int n = 1; n <= listed; ++n) standIn(game::levelSceneName(family, n));
        standIn(std::string(game::scenes::kVehicleSelection1));
        // Again, now that the stand-ins are listed.
        EXPECT_TRUE(s.engine.loadSceneNow(family.selectionScene));
        script = s.scene().findOfType<game::LevelSelectionScreen>();
        EXPECT_NE(script, nullptr);
        dialog = s.find(kDialog);
        loading = script->loading;
        loadsBefore = s.loads().size();
        s.engine.setPrefsBatchListener([this] {
            if (loading && loading->activeSelf()) loadingShownInFrame = s.frame();
        });
    }

    const MissionFamily& family;
    test::Scenario s;
    game::LevelSelectionScreen* script = nullptr;
    ObjectRef loading, dialog;
    std::size_t loadsBefore = 0;
    std::uint64_t loadingShownInFrame = 0;

    SceneObject* button(int n) { return script->Levels.at(static_cast<std::size_t>(n - 1)).get(); }
    bool locked(int n) { return button(n)->child(0)->activeSelf(); }
    bool spins(int n) { return button(n)->child(1)->get<game::ObjectRotation>()->enabled(); }
    // The levels without their lock, as "123".
    std::string open() {
        std::string out;
        for (int n = 1; n <= kButtons; ++n)
            if (!locked(n)) out += std::to_string(n) + " ";
        return out;
    }
    std::string spinning() {
        std::string out;
        for (int n = 1; n <= kButtons; ++n)
            if (spins(n)) out += std::to_string(n) + " ";
        return out;
    }
    int levelCounter() { return s.prefs().getInt(family.levelCounter); }
    int unlockCounter() { return s.prefs().getInt(family.unlockCounter); }
    float dialogY() { return dialog->position().y; }
    std::vector<std::string> loaded() {
        std::vector<std::string> out;
        for (std::size_t i = loadsBefore; i < s.loads().size(); ++i)
            out.push_back(s.loads()[i].second);
        return out;
    }
    bool logged(const std::string& line) {
        const auto& lines = s.engine.log().lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const LogLine& l) { return l.text == line; });
    }
};

class LevelSelectionScreens : public testing::TestWithParam<int> {
  protected:
    const MissionFamily& family() const {
        return game::kMissionFamilies[static_cast<std::size_t>(GetParam())];
    }
};

INSTANTIATE_TEST_SUITE_P(Families, LevelSelectionScreens, testing::Values(0, 1, 2),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(
                                 game::kMissionFamilies[static_cast<std::size_t>(info.param)].flag);
                         });

TEST_P(LevelSelectionScreens, AFreshInstallOpensTheFirstLevelAndItsTouchLoadsIt) {
    Screen screen(family(), tap(2, level(1)), 0, 1);
    screen.s.run(1);
    EXPECT_EQ(screen.unlockCounter(), 1);
    EXPECT_EQ(screen.s.prefs().getInt(game::keys::kRacer), 0);
    EXPECT_EQ(screen.open(), "1 ");
    EXPECT_EQ(screen.spinning(), "1 ");
    const glm::quat before = screen.button(1)->child(1)->localRotation();
    screen.s.run(1);
    EXPECT_NE(screen.button(1)->child(1)->localRotation(), before) << "the open level spins";
    screen.s.run(2);

    ASSERT_EQ(screen.loaded(), (std::vector<std::string>{game::levelSceneName(family(), 1)}));
    EXPECT_EQ(screen.levelCounter(), 1);
    EXPECT_EQ(screen.loadingShownInFrame, screen.s.loads().back().first)
        << "loading shows in the frame the level loads";
}

TEST_P(LevelSelectionScreens, ALockedLevelWritesItsNumberAndSlidesTheDialogInAndOut) {
    // Level 4 with three open: the dialog comes, OK sends it away, play brings it back.
    const std::string replay = tap(2, level(4)) + tap(70, "OK") + tap(140, "Play");
    Screen screen(family(), replay, 3, 3);
    screen.s.run(1);
    EXPECT_EQ(screen.open(), "1 2 3 ");
    EXPECT_EQ(screen.spinning(), "1 2 3 ");
    EXPECT_FLOAT_EQ(screen.dialogY(), -6.0f);

    screen.s.run(3);
    EXPECT_EQ(screen.levelCounter(), 4);
    EXPECT_TRUE(screen.logged("Level Number 4 is Clicked "));
    // Coming in, the back-in curve first dips below where the dialog rests; going out,
    // the back-out curve overshoots below -6 and settles back. Swapped, neither goes below.
    auto lowestIn = [&](int frames) {
        float lowest = screen.dialogY();
        for (int f = 0; f < frames; ++f) {
            screen.s.run(1);
            lowest = std::min(lowest, screen.dialogY());
        }
        return lowest;
    };
    EXPECT_LT(lowestIn(66), -6.2f);
    EXPECT_FLOAT_EQ(screen.dialogY(), -0.4f);

    EXPECT_LT(lowestIn(70), -6.2f);
    EXPECT_FLOAT_EQ(screen.dialogY(), -6.0f);

    screen.s.run(70);
    EXPECT_FLOAT_EQ(screen.dialogY(), -0.4f);
    EXPECT_TRUE(screen.loaded().empty());
    EXPECT_FALSE(screen.loading->activeSelf());
    EXPECT_EQ(screen.unlockCounter(), 3);
}

TEST_P(LevelSelectionScreens, PlayWithoutATouchLoadsTheFirstLevel) {
    Screen screen(family(), tap(2, "Play"), 0, 1);
    screen.s.run(4);
    ASSERT_EQ(screen.loaded(), (std::vector<std::string>{game::levelSceneName(family(), 1)}));
    EXPECT_EQ(screen.loadingShownInFrame, screen.s.loads().back().first);
}

TEST_P(LevelSelectionScreens, AnUnlockCounterPastTheButtonsOpensThemAll) {
    Screen screen(family(), "", 25, kButtons);
    screen.s.run(1);
    EXPECT_EQ(screen.open(), "1 2 3 4 5 6 7 8 9 10 ");
    EXPECT_EQ(screen.spinning(), "1 2 3 4 5 6 7 8 9 10 ");
    EXPECT_EQ(screen.unlockCounter(), 25);
}

TEST_P(LevelSelectionScreens, ThePageControlsTurnBetweenTheTwoPages) {
    const std::string replay = tap(2, "Page right") + tap(6, level(7)) + tap(10, "Page left");
    Screen screen(family(), replay, 0, 1);
    auto shown = [&] {
        std::string out;
        for (const char* name : {"Page 1", "Page 2", "Page left", "Page right"})
            if (screen.s.find(name)) out += std::string(name) + "; ";
        return out;
    };
    screen.s.run(1);
    EXPECT_EQ(shown(), "Page 1; Page right; ");
    screen.s.run(3);
    EXPECT_EQ(shown(), "Page 2; Page left; ");
    EXPECT_EQ(screen.s.soundsOf("click"), 1) << "turning to the second page clicks";
    screen.s.run(4);
    EXPECT_EQ(screen.levelCounter(), 7) << "the second page's levels answer";
    screen.s.run(4);
    EXPECT_EQ(shown(), "Page 1; Page right; ");
}

TEST_P(LevelSelectionScreens, BackLeavesForTheMissionTypesWithLoadingShown) {
    Screen screen(family(), tap(2, "Back"), 0, 1);
    screen.s.run(4);
    ASSERT_EQ(screen.loaded(), (std::vector<std::string>{"Vehicle Selection 1"}));
    EXPECT_EQ(screen.loadingShownInFrame, screen.s.loads().back().first);
}

// Levels whose scene is not in the game yet: the counter stays as it was written, but the
// buttons stay locked and a touch opens the dialog instead of loading a missing scene.
TEST_P(LevelSelectionScreens, ALevelWithoutItsSceneStaysLocked) {
    // A scene list with only the first family's first level.
    const int listed = GetParam() == 0 ? 1 : 0;
    std::vector<std::string> without;
    for (const MissionFamily& f : game::kMissionFamilies)
        for (int n = 1; n <= 10; ++n)
            if (f.flag != game::kMissionFamilies[0].flag || n > 1)
                without.push_back(game::levelSceneName(f, n));
    const test::ContentCopy content(without);
    Screen screen(family(), tap(2, level(listed + 1)) + tap(70, "Play"), 3, 0, content.path);
    screen.s.run(1);
    EXPECT_EQ(screen.unlockCounter(), 3);
    EXPECT_EQ(screen.open(), listed ? "1 " : "");
    screen.s.run(3);
    EXPECT_EQ(screen.levelCounter(), listed + 1);
    EXPECT_TRUE(screen.logged("Level Number " + std::to_string(listed + 1) + " is Clicked "));
    screen.s.run(70);
    EXPECT_FLOAT_EQ(screen.dialogY(), -0.4f);
    EXPECT_TRUE(screen.loaded().empty());
    EXPECT_FALSE(screen.loading->activeSelf());
}

}  // namespace
}  // namespace sw
