// The old combat overlay in the dogfight levels (the ninth and tenth of each family): it
// draws nothing over the flight and leaves Escape to the HUD's pause menu, and at the crash
// its game-over screen (Restart, Main menu) takes the crash message's place until the
// results open.

#include <gtest/gtest.h>

#include "engine/gui/recording_gui.h"
#include "game/flight/DamageManager.h"
#include "game/flight/GameUI.h"
#include "level1.h"

namespace sw {
namespace {

using game::GameUI;

bool shown(test::Scenario& s, const char* name) {
    const SceneObject* o = s.find(name);
    return o && o->activeSelf();
}

class DogfightOverlay : public testing::TestWithParam<const char*> {};

TEST_P(DogfightOverlay, StaysOutOfTheFlightAndShowsItsGameOverAtTheCrash) {
    test::Scenario s(GetParam(),
                     std::string(test::kSkipBriefing) + "30 key escape\n" + "50 key escape\n", {},
                     test::kGameContent);
    RecordingGui& gui = s.engine.recordingGui();
    const GameUI* overlay = s.scene().findOfType<GameUI>();
    ASSERT_NE(overlay, nullptr);
    s.run(31);
    EXPECT_TRUE(gui.lastPass().empty()) << "nothing drawn over the flight";
    EXPECT_TRUE(shown(s, "Pause dialog")) << "Escape opens the HUD's pause menu";
    EXPECT_NE(overlay->Mode, GameUI::kPaused);
    s.run(20);
    ASSERT_FALSE(shown(s, "Pause dialog"));

    s.scene().findWithTag("Player")->get<game::DamageManager>()->ApplyDamage(1e6f, nullptr);
    s.run(2);
    EXPECT_EQ(overlay->Mode, GameUI::kGameOver);
    EXPECT_NE(gui.find(GuiControl::Button, "Restart"), nullptr);
    EXPECT_NE(gui.find(GuiControl::Button, "Main menu"), nullptr);
    EXPECT_FALSE(shown(s, "Crash Message")) << "the overlay's screen says it";
    gui.press("Restart");
    s.run(2);
    ASSERT_EQ(s.loads().size(), 1u);
    EXPECT_EQ(s.loads()[0].second, GetParam());
}

INSTANTIATE_TEST_SUITE_P(NinthOfEachFamily, DogfightOverlay,
                         testing::Values("Level9", "Level19", "Level29"));

// Without the overlay the crash message itself shows.
TEST(CrashMessage, ShowsInALevelWithoutTheOldOverlay) {
    test::Scenario s = test::level1(test::kSkipBriefing);
    s.run(10);
    s.scene().findWithTag("Player")->get<game::DamageManager>()->ApplyDamage(1e6f, nullptr);
    s.run(2);
    EXPECT_TRUE(shown(s, "Crash Message"));
}

}  // namespace
}  // namespace sw
