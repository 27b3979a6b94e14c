/*
 * Walks the mission progression rules from choosing a mission type, through picking a level, to
 * the results screen's unlock, next and restart. The steps share state through the preference
 * store: the type flags select a family, the family's counter holds the level last picked, and the
 * stored outcome decides whether a flight unlocks more. The order of calls therefore matters, and
 * a test that skips a step writes its keys directly. The level buttons take the unlocked count as
 * an argument.
 */
#include "game/state/progression.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/state/keys.h"

namespace sw::game {
namespace {

struct Progression : testing::Test {
    Log log;
    // Members are initialised in declaration order and open() is given the log, so log has to stay
    // above this line.
    std::unique_ptr<PrefStore> prefs = PrefStore::open("", log);
    const MissionFamily& first = kMissionFamilies[0];
    const MissionFamily& second = kMissionFamilies[1];
    const MissionFamily& third = kMissionFamilies[2];
};

TEST_F(Progression, LevelScenesAreTheCounterKeyFollowedByTheNumber) {
    EXPECT_EQ(levelSceneName(first, 3), "Level3");
    // The second family's key itself ends in a digit, so "Level1" followed by 3 gives Level13.
    EXPECT_EQ(levelSceneName(second, 3), "Level13");
    EXPECT_EQ(levelSceneName(third, 1), "Level21");
    EXPECT_EQ(levelSceneName(first, 11), levelSceneName(second, 1));  // why families stop at 10
}

TEST_F(Progression, MissionTypeWritesExactlyOneFlagOrNothing) {
    struct Case {
        int position;
        std::optional<std::string> scene;
        int gunship, groundattack, peakhits;
    };
    // The rows share one store, so their order matters: position 1 sets groundattack, and position
    // 0 after it shows the old flag going back to 0. The last row still finds peakhits at 1 from
    // position 2, although the vehicle key moves on to 4.
    for (const Case& c :
         {Case{1, "Level Selection 2", 0, 1, 0}, Case{0, "Level Selection 1", 1, 0, 0},
          Case{2, "Level Selection 3", 0, 0, 1},
          Case{3, std::nullopt, 0, 0, 1}}) {  // type 4 keeps the last choice
        SCOPED_TRACE(c.position);
        EXPECT_EQ(chooseMissionType(*prefs, c.position), c.scene);
        EXPECT_EQ(prefs->getInt(keys::kVehicle123), c.position + 1);
        EXPECT_EQ(prefs->getInt(keys::kGunship), c.gunship);
        EXPECT_EQ(prefs->getInt(keys::kGroundattack), c.groundattack);
        EXPECT_EQ(prefs->getInt(keys::kPeakhits), c.peakhits);
    }
}

TEST_F(Progression, FreshSecondFamilyUnlocksAndMovesOn) {
    chooseMissionType(*prefs, 1);
    const int unlocked = startLevelSelection(*prefs, second);
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(prefs->getInt(keys::kUnlockedLevel1), 1);
    EXPECT_EQ(touchLevelButton(*prefs, log, second, 1, unlocked).sceneToLoad, "Level11");
    EXPECT_TRUE(log.contains("Level Number 1 is Clicked "));

    prefs->setString(keys::kGameOver, outcome::kLevelComplete);
    unlockAfterMission(*prefs);
    // The level played, 1, was also the highest unlocked, so completing it raises the count to 2.
    EXPECT_EQ(prefs->getInt(keys::kUnlockedLevel1), 2);
    const ResultsChoice next = nextMission(*prefs);
    EXPECT_TRUE(next.showLoadingPanel);
    EXPECT_EQ(next.sceneToLoad, "Level12");
    EXPECT_EQ(prefs->getInt(keys::kLevel1), 2);
}

TEST_F(Progression, ReplayingALowerLevelUnlocksNothing) {
    chooseMissionType(*prefs, 0);
    prefs->setInt(keys::kUnlockedLevel, 3);
    // Puts the counter at 1, below the unlocked 3: completing it leaves the 3 alone, and next goes
    // on to level 2.
    touchLevelButton(*prefs, log, first, 1, 3);
    prefs->setString(keys::kGameOver, outcome::kLevelComplete);
    unlockAfterMission(*prefs);
    EXPECT_EQ(prefs->getInt(keys::kUnlockedLevel), 3);
    EXPECT_EQ(nextMission(*prefs).sceneToLoad, "Level2");
}

TEST_F(Progression, OnlyACompletedMissionUnlocks) {
    chooseMissionType(*prefs, 0);
    prefs->setInt(keys::kUnlockedLevel, 2);
    prefs->setInt(keys::kLevel, 2);
    // Counter and unlocked count are both 2, where a completed mission would unlock level 3, so
    // the outcome alone holds the count back.
    for (std::string_view outcome :
         {outcome::kCrash, outcome::kNone, outcome::kTimeUp, std::string_view()}) {
        prefs->setString(keys::kGameOver, outcome);
        unlockAfterMission(*prefs);
    }
    EXPECT_EQ(prefs->getInt(keys::kUnlockedLevel), 2);
}

TEST_F(Progression, NextStopsAfterTheFirstFamilysFifthLevel) {
    chooseMissionType(*prefs, 0);
    prefs->setInt(keys::kUnlockedLevel, 4);
    prefs->setInt(keys::kLevel, 4);
    prefs->setString(keys::kGameOver, outcome::kLevelComplete);
    unlockAfterMission(*prefs);
    EXPECT_EQ(prefs->getInt(keys::kUnlockedLevel), 5);
    EXPECT_EQ(nextMission(*prefs).sceneToLoad, "Level5");
    // The first call moved the counter from 4 to 5; this one finds it at 5, loads nothing and
    // leaves it there.
    const ResultsChoice after = nextMission(*prefs);
    EXPECT_FALSE(after.showLoadingPanel);
    EXPECT_FALSE(after.sceneToLoad);
    EXPECT_EQ(prefs->getInt(keys::kLevel), 5);
}

TEST_F(Progression, TheNextLimitReadsTheFirstFamilyWhateverIsPlayed) {
    chooseMissionType(*prefs, 2);
    prefs->setInt(keys::kLevel, 5);
    prefs->setInt(keys::kLevel2, 2);
    // The third family's own counter is only 2, but the first family's 5 blocks the step. Restart
    // does use the third family's counter: "Level2" followed by 2.
    EXPECT_FALSE(nextMission(*prefs).sceneToLoad);
    EXPECT_EQ(prefs->getInt(keys::kLevel2), 2);
    EXPECT_EQ(restartMission(*prefs).sceneToLoad, "Level22");
}

TEST_F(Progression, WithoutAFamilyNextShowsLoadingOnlyAndRestartUsesTheFirstFamily) {
    prefs->setInt(keys::kLevel, 2);
    // No mission type was chosen, so no flag names a family to advance.
    const ResultsChoice next = nextMission(*prefs);
    EXPECT_TRUE(next.showLoadingPanel);
    EXPECT_FALSE(next.sceneToLoad);
    EXPECT_EQ(restartMission(*prefs).sceneToLoad, "Level2");
}

TEST_F(Progression, ALockedButtonStillWritesTheCounterAndTheNextButtonShowsTheDialogAgain) {
    const int unlocked = startLevelSelection(*prefs, third);
    const LevelChoice touched = touchLevelButton(*prefs, log, third, 3, unlocked);
    EXPECT_FALSE(touched.sceneToLoad);
    EXPECT_TRUE(touched.showLockedDialog);
    EXPECT_EQ(prefs->getInt(keys::kLevel2), 3);
    // This call gets no store: it answers from the number and the unlocked count passed in.
    EXPECT_TRUE(nextLevelButton(third, 3, unlocked).showLockedDialog);
    EXPECT_EQ(nextLevelButton(third, 1, unlocked).sceneToLoad, "Level21");
}

}  // namespace
}  // namespace sw::game
