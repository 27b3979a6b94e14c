// The results screen from the game's own "Game Over" scene: what each outcome shows, the
// coins banked, the labels, unlocking, and the buttons pressed through the pointer.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/interaction/button.h"
#include "engine/visual/text_label_3d.h"
#include "game/state/keys.h"
#include "scenario.h"

namespace sw {
namespace {

namespace keys = game::keys;

// Plays the results scene against a preference store filled beforehand, then checks the outcome's
// title and sound, the labels, the coins, the unlocked level and the scene loads asked for. Each
// test seeds the store as a finished level would leave it, scripts pointer input by frame number,
// runs a set number of frames and reads the state back from the scene, the store, the sounds and
// the log. Frames count from 0, so a release scripted for frame 6 has taken effect only once seven
// frames have run.
constexpr const char* kResults = "Game Over";

// What a finished level leaves in the store for the results screen.
struct Left {
    const char* outcome = "LevelComplete";
    int scoree = 0;
    int balance = 0;
    // Written as both the level played and the highest one unlocked, so completing it unlocks the
    // next.
    int level = 1;
    int rateUs = 1;  // the prompt stays away unless a test asks for it
};

// Takes the first family, gunship, as chosen. The lambda copies `left`, so callers can pass a
// temporary. Tests that need a store without these keys build their Scenario directly.
test::Scenario results(const Left& left, const std::string& replay = "",
                       const std::string& content = test::kGameContent) {
    return test::Scenario(
        kResults, replay,
        [left](PrefStore& p) {
            p.setString(keys::kGameOver, left.outcome);
            p.setInt(keys::kScoree, left.scoree);
            p.setInt(keys::kTotalEarning, left.balance);
            p.setInt(keys::kGunship, 1);
            p.setInt(keys::kLevel, left.level);
            p.setInt(keys::kUnlockedLevel, left.level);
            p.setInt(keys::kRateUs, left.rateUs);
            p.setInt(keys::kVolume, 1);
        },
        content);
}

// A press and release of the pointer on a named object of the scene, from `frame` on.
std::string press(int frame, const char* name) {
    // The button acts on the release, so press(5, ...) takes effect in frame 6.
    return std::to_string(frame) + " mouse down @" + name + "\n" + std::to_string(frame + 1) +
           " mouse up @" + name + "\n";
}

// The object must exist and carry a TextLabel3D; neither is checked here.
std::string textOf(test::Scenario& s, const char* name) {
    return s.find(name)->get<TextLabel3D>()->text;
}

// An object the scene lacks counts as not shown, and so does one whose parent is inactive.
bool shown(test::Scenario& s, const char* name) {
    const SceneObject* o = s.find(name);
    return o && o->activeInHierarchy();
}

// Matches the whole text of a line, not a part of it.
bool logged(test::Scenario& s, const std::string& line) {
    const auto& lines = s.engine.log().lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& l) { return l.text == line; });
}

TEST(Results, EachOutcomeShowsItsTitleAndSoundAndTheCoinsAreBankedWhatever) {
    struct Case {
        const char* outcome;
        bool crash, timeUp, complete;
        int gameOverSounds, completeSounds;
    };
    // The last row is an outcome that is none of the three endings: no title and no sound, yet the
    // coins are still banked.
    const Case cases[] = {
        {"Crash", true, false, false, 1, 0},
        {"TimeUp", false, true, false, 1, 0},
        {"LevelComplete", false, false, true, 0, 1},
        {"0000", false, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        test::Scenario s = results({.outcome = c.outcome, .scoree = 500, .balance = 1000});
        s.run(2);
        EXPECT_EQ(shown(s, "Crash"), c.crash);
        EXPECT_EQ(shown(s, "Time Up"), c.timeUp);
        EXPECT_EQ(shown(s, "Level Complete"), c.complete);
        EXPECT_TRUE(shown(s, "Restart"));
        EXPECT_TRUE(shown(s, "Next"));
        EXPECT_FALSE(shown(s, "Loading"));
        EXPECT_EQ(s.soundsOf("game_over"), c.gameOverSounds);
        EXPECT_EQ(s.soundsOf("level_complete"), c.completeSounds);
        // The balance of 1000 plus the 500 just scored.
        EXPECT_EQ(s.prefs().getInt(keys::kTotalEarning), 1500);
        EXPECT_EQ(textOf(s, "Balance"), "  1500");
        EXPECT_EQ(textOf(s, "Earning"), "500");
        // The level played is the highest unlocked, 1, so only the completed case moves it to 2.
        EXPECT_EQ(s.prefs().getInt(keys::kUnlockedLevel), 1 + (c.complete ? 1 : 0));
    }
}

TEST(Results, TheSummaryLabelsReadTheStore) {
    test::Scenario s(
        kResults, "",
        [](PrefStore& p) {
            p.setString(keys::kGameOver, "Crash");
            p.setInt(keys::kTimee, 83);
            p.setFloat(keys::kDistance, 2.5f);
            p.setInt(keys::kEarning, 7);
            p.setInt(keys::kTotalmoney, 10);
        },
        test::kGameContent);
    s.run(1);
    EXPECT_EQ(textOf(s, "Time"), " 83 秒");
    EXPECT_EQ(textOf(s, "Distance"), "2.5 km");
    // The label shows the score, which is not set here, and not the 7 stored under kEarning. That
    // 7 goes into kTotalmoney instead: 10 + 7 = 17 below.
    EXPECT_EQ(textOf(s, "Earning"), "0");
    EXPECT_EQ(textOf(s, "Balance"), "  0");
    EXPECT_EQ(s.prefs().getInt(keys::kTotalmoney), 17);
}

TEST(Results, TheSoundSwitchFollowsVolumeEveryFrame) {
    struct Case {
        int volume;
        float expected;  // from a source the scene left at 0.5
    };
    for (const Case& c : {Case{0, 0.0f}, Case{1, 1.0f}, Case{2, 0.5f}}) {
        SCOPED_TRACE(c.volume);
        test::Scenario s = results({});
        auto* source = s.find("Results")->get<AudioSource>();
        // Set after the scene has opened, so the single frame run below must be what changes it.
        // Volume 0 mutes, 1 gives full volume, and 2 leaves the source at 0.5.
        source->volume = 0.5f;
        s.prefs().setInt(keys::kVolume, c.volume);
        s.run(1);
        EXPECT_FLOAT_EQ(source->volume, c.expected);
    }
}

TEST(Results, OnlyCompletingTheHighestUnlockedLevelOfTheFamilyUnlocksOne) {
    struct Case {
        const char* flag;
        const char* levelKey;
        const char* unlockKey;
        int level, unlocked;
        const char* outcome;
        int unlockedAfter;
    };
    // A level unlocks the next only when it equals the highest unlocked of its own family: 4 of 4
    // gives 5, while 1 of 3 stays at 3.
    const Case cases[] = {
        {"gunship", "Level", "UnlockedLevel", 4, 4, "LevelComplete", 5},
        {"gunship", "Level", "UnlockedLevel", 1, 3, "LevelComplete", 3},  // a replay
        {"groundattack", "Level1", "UnlockedLevel1", 1, 1, "LevelComplete", 2},
        {"peakhits", "Level2", "UnlockedLevel2", 2, 2, "LevelComplete", 3},
        {"peakhits", "Level2", "UnlockedLevel2", 2, 2, "Crash", 2},
        {"", "Level", "UnlockedLevel", 1, 1, "LevelComplete", 1},  // no family chosen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.flag) + " " + c.levelKey + " " + std::to_string(c.level));
        test::Scenario s(
            kResults, "",
            [&c](PrefStore& p) {
                p.setString(keys::kGameOver, c.outcome);
                // An empty flag leaves every family unset, so even a completed level 1 of 1
                // unlocks nothing.
                if (*c.flag) p.setInt(c.flag, 1);
                p.setInt(c.levelKey, c.level);
                p.setInt(c.unlockKey, c.unlocked);
                p.setInt(keys::kRateUs, 1);
            },
            test::kGameContent);
        s.run(1);
        EXPECT_EQ(s.prefs().getInt(c.unlockKey), c.unlockedAfter);
    }
}

TEST(Results, RestartReloadsTheLevelJustPlayedAndMainMenuLeavesForTheMenu) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case& c : {Case{"Restart", "Level1"}, Case{"Main Menu", "Main Menu"}}) {
        SCOPED_TRACE(c.button);
        test::Scenario s = results({.outcome = "Crash"}, press(5, c.button));
        // Frames 0 to 6, the last being the one with the release.
        s.run(7);
        ASSERT_EQ(s.loads().size(), 1u);
        EXPECT_EQ(s.loads()[0].second, c.scene);
        EXPECT_EQ(s.loads()[0].first, 6u);  // at the end of the frame of the release
    }
}

TEST(Results, NextPastLevelFourOnlyClicks) {
    test::Scenario s = results({.level = 5}, press(5, "Next"));
    s.run(7);
    // Checked both right after the release and a frame later, because "Loading" can be up for a
    // single frame, as it is when a load is refused.
    EXPECT_FALSE(shown(s, "Loading"));
    s.run(1);
    EXPECT_EQ(s.soundsOf("click"), 1);
    EXPECT_FALSE(shown(s, "Loading"));
    EXPECT_TRUE(s.loads().empty());
    EXPECT_EQ(s.prefs().getInt(keys::kLevel), 5);
}

TEST(Results, NextIsHiddenAfterLevelFifteen) {
    test::Scenario s = results({.level = 15});
    s.run(1);
    EXPECT_TRUE(shown(s, "Level Complete"));
    EXPECT_FALSE(shown(s, "Next"));
}

TEST(Results, NextToALevelThatDoesNotExistLeavesTheScreenUsable) {
    // A scene list without Level2: Next asks for it, and the engine refuses.
    const test::ContentCopy content({"Level2"});
    // Declared after the content copy, so the scenario is destroyed before the copy it reads from.
    test::Scenario s =
        results({.level = 1}, press(5, "Next") + press(10, "Main Menu"), content.path);
    s.run(7);
    EXPECT_EQ(s.soundsOf("click"), 1);
    // The level is moved on before the load is tried, so it stays 2 although the load is refused.
    EXPECT_EQ(s.prefs().getInt(keys::kLevel), 2);
    EXPECT_TRUE(logged(s, "Scene 'Level2' couldn't be loaded: it is not in the scene list"));
    EXPECT_TRUE(shown(s, "Loading"));
    // "Loading" comes down one frame after the refusal, and the refused load is not counted among
    // the loads.
    s.run(1);
    EXPECT_FALSE(shown(s, "Loading"));
    EXPECT_TRUE(s.loads().empty());
    // Frames 8 to 11, which take in the second press at 10 and its release at 11.
    s.run(4);
    ASSERT_EQ(s.loads().size(), 1u);
    EXPECT_EQ(s.loads()[0].second, "Main Menu");
}

TEST(Results, TheRatingPromptComesInAfterACompletedLevelUntilItIsAnsweredYes) {
    const auto dialogY = [](test::Scenario& s) { return s.find("Rate Dialog")->position().y; };
    struct Case {
        const char* answer;
        int rateUsAfter;
        bool backNextTime;
    };
    for (const Case& c : {Case{"No", 0, true}, Case{"Yes", 1, false}}) {
        SCOPED_TRACE(c.answer);
        test::Scenario s = results({.rateUs = 0}, press(80, c.answer));
        // Read before any frame has run: the prompt starts out of view and has to slide in.
        EXPECT_FLOAT_EQ(dialogY(s), -5.0f);  // resting below the view
        s.run(70);
        EXPECT_FLOAT_EQ(dialogY(s), 0.0f);
        // Frames 70 to 149: the answer is released in frame 81, and the rest gives the prompt time
        // to slide back out.
        s.run(80);
        EXPECT_EQ(s.soundsOf("click"), 1);
        EXPECT_FLOAT_EQ(dialogY(s), -5.0f);
        EXPECT_EQ(s.prefs().getInt(keys::kRateUs), c.rateUsAfter);
        EXPECT_TRUE(s.loads().empty());

        // The store is kept across the reload, so the saved answer alone decides whether the
        // prompt returns: 0 brings it back, 1 keeps it away.
        ASSERT_TRUE(s.engine.loadSceneNow(kResults));  // the next completed level
        s.run(70);
        EXPECT_FLOAT_EQ(dialogY(s), c.backNextTime ? 0.0f : -5.0f);
    }
}

TEST(Results, APressOnTheOpenPromptNeverReachesTheButtonsBehindIt) {
    // Near the top of Restart's face, which the prompt's lower edge covers once it is in
    // (world y -1.6 on a 720-pixel screen six units high).
    const glm::vec2 point{640.0f, 165.0f};
    // Pixels rather than an @name, so the press goes to this point whatever lies there. The height
    // works out as (165 - 360) * 6 / 720 = -1.625.
    const std::string at = std::to_string(point.x) + " " + std::to_string(point.y);
    test::Scenario s = results({.rateUs = 0}, "80 mouse down " + at + "\n81 mouse up " + at + "\n");
    const auto hitName = [&] {
        const auto hit = hitThrough(*mainCamera(s.scene()), point);
        return hit ? hit->object->name() : std::string();
    };
    s.run(1);
    // Shows that the point does lie on Restart while the prompt is away; otherwise the silence
    // checked at the end would prove nothing.
    EXPECT_EQ(hitName(), "Restart");
    s.run(70);
    EXPECT_EQ(hitName(), "Rate Dialog");
    // Frames 71 to 90, around the press at 80 and the release at 81.
    s.run(20);
    EXPECT_EQ(s.soundsOf("click"), 0);
    EXPECT_TRUE(s.loads().empty());
}

TEST(Results, AReleaseOverNoColliderDoesNothing) {
    test::Scenario s = results({.outcome = "Crash"}, "5 mouse down 10 10\n6 mouse up 10 10\n");
    s.run(10);
    EXPECT_EQ(s.soundsOf("click"), 0);
    EXPECT_FALSE(shown(s, "Loading"));
    EXPECT_TRUE(s.loads().empty());
}

TEST(Results, TheScreenAsksTheHostForItsAdvertAsItOpens) {
    // No frame is run: both lines must be in the log once the scene has opened.
    test::Scenario s = results({});
    const auto& lines = s.engine.log().lines();
    const auto at = [&](const std::string& text) {
        return std::find_if(lines.begin(), lines.end(),
                            [&](const LogLine& l) { return l.text == text; });
    };
    // Both lines must be found before their order is compared, since a missing second line would
    // give end() and pass the comparison.
    ASSERT_NE(at("结束插屏"), lines.end());
    ASSERT_NE(at("Host: GameOverCha"), lines.end());
    EXPECT_LT(at("结束插屏"), at("Host: GameOverCha"));
}

}  // namespace
}  // namespace sw
