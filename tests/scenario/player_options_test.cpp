// The player's options at work on the game's own screens: the sound switch mutes every
// screen, the music and effects levels scale what plays, the steering follows the
// sensitivities, the inverted pitch and the tilt, and the left-handed HUD answers every
// control where it is mirrored to.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/visual/sprite_renderer.h"
#include "engine/visual/ui_text.h"
#include "game/flight/FirstFlightPrompts.h"
#include "game/state/keys.h"
#include "level1.h"
#include "options_panel.h"
#include "shop_screens.h"

namespace sw {
namespace {

namespace keys = game::keys;

test::Scenario::Setup with(std::vector<std::pair<std::string_view, int>> values) {
    return [values](PrefStore& p) {
        for (const auto& [key, value] : values) p.setInt(key, value);
    };
}

// What the options screen's sound switch writes when the player turns the sound off.
int soundSwitchedOff() {
    test::Scenario s("Options", "", {}, test::kGameContent);
    s.run(2);
    test::pressOption(s, "Sound/Value");
    return s.prefs().getInt(keys::kVolume, -1);
}

std::vector<SoundStart> soundsOfScene(test::Scenario& s) {
    return s.scene().system<AudioSystem>().record();
}

TEST(SoundSwitch, OffMutesEveryScreenAndOnIsHeard) {
    struct Screen {
        const char* scene;
        std::string replay;  // presses that sound, where the screen's own start plays nothing
        int frames;
        test::Scenario::Setup setup;
    };
    const auto results = [](PrefStore& p) {
        p.setString(keys::kGameOver, "LevelComplete");
        p.setInt(keys::kGunship, 1);
        p.setInt(keys::kRateUs, 1);
    };
    const std::vector<Screen> screens = {
        {"Options", "", 5, {}},
        {"Main Menu", "", 5, {}},
        {"Vehicle Selection", test::tap(2, "Right"), 8, {}},
        {"Vehicle Selection 1", test::tap(2, "Right"), 8, {}},
        {"Game Over", "", 5, results},
        {"Level1",
         std::string(test::kSkipBriefing) + "20 mouse down @pause\n21 mouse up @pause\n",
         30,
         {}},
    };
    const int off = soundSwitchedOff();
    ASSERT_EQ(off, 0);
    for (const Screen& screen : screens)
        for (const int volume : {off, 1}) {
            SCOPED_TRACE(std::string(screen.scene) + (volume == 0 ? ", sound off" : ", sound on"));
            test::Scenario s(
                screen.scene, screen.replay,
                [&](PrefStore& p) {
                    if (screen.setup) screen.setup(p);
                    p.setInt(keys::kVolume, volume);
                },
                test::kGameContent);
            s.run(screen.frames);
            ASSERT_EQ(s.scene().name(), screen.scene);
            const std::vector<SoundStart> sounds = soundsOfScene(s);
            ASSERT_FALSE(sounds.empty());
            bool heard = false;
            for (const SoundStart& sound : sounds) {
                if (volume == 0) {
                    EXPECT_EQ(sound.volume, 0.0f) << sound.clip.name;
                }
                heard = heard || sound.volume > 0.0f;
            }
            EXPECT_EQ(heard, volume == 1);
        }
}

// Music follows the music level, every other sound (clicks, the engine, guns) the effects
// level, from the first frame and, on the options screen, as the level is changed.
TEST(SoundLevels, MusicAndEffectsFollowTheirOwnLevels) {
    const auto levels = [](PrefStore& p) {
        p.setInt(keys::kMusicVolume, 3);
        p.setInt(keys::kEffectsVolume, 5);
    };
    test::Scenario menu("Main Menu", "10 mouse down @Play button\n11 mouse up @Play button\n",
                        levels, test::kGameContent);
    menu.run(12);
    std::vector<SoundStart> sounds = soundsOfScene(menu);
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].clip.name, "menu_music");
    EXPECT_FLOAT_EQ(sounds[0].volume, 0.3f);
    EXPECT_EQ(sounds[1].clip.name, "click");
    EXPECT_FLOAT_EQ(sounds[1].volume, 0.5f);

    test::Scenario level = test::level1(
        std::string(test::kSkipBriefing) + "20 mouse down @pause\n21 mouse up @pause\n",
        [&](PrefStore& p) {
            levels(p);
            p.setInt(keys::kVolume, 1);  // as the main menu leaves it
        });
    level.run(30);
    int effects = 0;
    for (const SoundStart& sound : soundsOfScene(level)) {
        EXPECT_FLOAT_EQ(sound.volume, 0.5f) << sound.clip.name;
        ++effects;
    }
    EXPECT_GE(effects, 2) << "the engine and the pause click";

    test::Scenario options("Options", "", {}, test::kGameContent);
    options.run(2);
    RecordingSoundOutput& recorder = options.scene().system<AudioSystem>().recorder();
    EXPECT_EQ(recorder.volumeNow("menu_music"), 1.0f);
    test::pressOption(options, "Music/Less", 4);
    EXPECT_FLOAT_EQ(*recorder.volumeNow("menu_music"), 0.6f);
    test::pressOption(options, "Effects/Less", 2);
    const std::vector<SoundStart> clicks = soundsOfScene(options);
    EXPECT_FLOAT_EQ(clicks.back().volume, 0.8f) << "the click of the press that set 80%";
    EXPECT_FLOAT_EQ(*recorder.volumeNow("menu_music"), 0.6f);
}

// Every label of a screen follows the text size from the size its scene file wrote, as
// the option changes and back.
TEST(TextSize, EveryLabelFollowsTheOptionFromItsWrittenSize) {
    test::Scenario menu("Main Menu", "", with({{keys::kTextSize, 120}}), test::kGameContent);
    menu.run(2);
    const auto* title = menu.find("Title")->get<TextLabel3D>();
    const auto* loading = menu.find("Loading label")->get<UiText>();
    EXPECT_FLOAT_EQ(title->characterSize, 1.2f * 1.2f);
    EXPECT_EQ(loading->fontSize, 48);
    menu.prefs().setInt(keys::kTextSize, 85);
    menu.run(1);
    EXPECT_FLOAT_EQ(title->characterSize, 1.2f * 0.85f);
    EXPECT_EQ(loading->fontSize, 34);
    menu.prefs().setInt(keys::kTextSize, 100);
    menu.run(1);
    EXPECT_FLOAT_EQ(title->characterSize, 1.2f);
    EXPECT_EQ(loading->fontSize, 40);

    test::Scenario options("Options", "", {}, test::kGameContent);
    options.run(2);
    const auto* caption = test::optionsControl(options, "Music/Caption")->get<TextLabel3D>();
    EXPECT_FLOAT_EQ(caption->characterSize, 0.4f);
    test::pressOption(options, "Text size/More");
    EXPECT_FLOAT_EQ(caption->characterSize, 0.4f * 1.2f) << "at once, on the screen that set it";
}

// --- steering

// How far the nose rose (its forward's height) and the right wing fell in `frames` frames
// of a drag of the steering finger from `from` by (dx, dy) pixels a frame, once the
// aircraft is off the runway, lifted well clear of the ground (so a dive never ends in a
// crash); with `tilt`, the device's hold all along instead.
struct Steered {
    float noseUp = 0.0f;
    float rollRight = 0.0f;
};

Steered steer(test::Scenario::Setup options, glm::vec2 from, glm::vec2 drag,
              const std::string& tilt = "", int frames = 30) {
    std::string replay = test::kSkipBriefing + tilt;
    replay += "12 touch 1 down " + std::to_string(from.x) + " " + std::to_string(from.y) + "\n";
    for (int f = 13; f < 33; ++f)
        replay += std::to_string(f) + " touch 1 drag " + std::to_string(drag.x) + " " +
                  std::to_string(drag.y) + "\n";
    test::Scenario s = test::level1(replay, std::move(options));
    s.run(8);
    s.prefs().setInt(keys::kOnrunway, 0);
    const ObjectRef aircraft = s.scene().findWithTag("Player");
    EXPECT_TRUE(aircraft);
    if (!aircraft) return {};
    aircraft->setPosition(aircraft->position() + glm::vec3(0.0f, 300.0f, 0.0f));
    const glm::vec3 forward = aircraft->forward(), right = aircraft->right();
    s.run(frames);
    EXPECT_TRUE(aircraft) << "still flying";
    if (!aircraft) return {};
    return {aircraft->forward().y - forward.y, right.y - aircraft->right().y};
}

constexpr glm::vec2 kLowerLeft{300, 150};
constexpr glm::vec2 kLowerRight{980, 150};
constexpr glm::vec2 kDown{0, -3};  // a finger dragged down the screen: the nose comes up
constexpr glm::vec2 kRight{3, 0};  // across: the aircraft rolls right

TEST(Steering, InvertFlipsThePitchAndTheSensitivitiesScaleEachAxis) {
    const Steered written = steer({}, kLowerLeft, kDown);
    ASSERT_GT(written.noseUp, 0.01f);
    const Steered inverted = steer(with({{keys::kInvertPitch, 1}}), kLowerLeft, kDown);
    EXPECT_LT(inverted.noseUp, -0.01f) << "the same drag pitches the other way";

    // A drag well past full deflection, and a slow one within it.
    for (const glm::vec2 drag : {kDown, glm::vec2(0.0f, -0.05f)}) {
        SCOPED_TRACE(drag.y);
        const Steered asWritten = steer({}, kLowerLeft, drag);
        const Steered keen = steer(with({{keys::kPitchSensitivity, 200}}), kLowerLeft, drag);
        const Steered dull = steer(with({{keys::kPitchSensitivity, 50}}), kLowerLeft, drag);
        EXPECT_GT(keen.noseUp, 1.4f * asWritten.noseUp);
        EXPECT_LT(dull.noseUp, 0.8f * asWritten.noseUp);
        EXPECT_GT(dull.noseUp, 0.0f);
    }

    // A short roll, well short of a quarter turn.
    const Steered roll = steer({}, kLowerLeft, kRight, "", 12);
    ASSERT_GT(roll.rollRight, 0.01f);
    const Steered keenRoll =
        steer(with({{keys::kRollSensitivity, 200}}), kLowerLeft, kRight, "", 12);
    EXPECT_GT(keenRoll.rollRight, 1.4f * roll.rollRight);
    const Steered pitchOnly =
        steer(with({{keys::kPitchSensitivity, 200}}), kLowerLeft, kRight, "", 12);
    EXPECT_NEAR(pitchOnly.rollRight, roll.rollRight, 0.05f * roll.rollRight)
        << "the pitch's sensitivity leaves the roll alone";
}

// The tilt steers only with the option on and a tilt sensed; then the hold taken as level
// steers straight, and without a sensor the drag steers on.
TEST(Steering, TheTiltSteersWhenChosenAndSensedFromTheLevelHold) {
    const std::string leaned = "9 tilt 0 0 -0.3\n";  // the top edge tipped back from the usual hold
    const Steered byTilt = steer(with({{keys::kTiltSteering, 1}}), kLowerLeft, {0, 0}, leaned);
    EXPECT_GT(std::abs(byTilt.noseUp), 0.01f);
    const Steered tiltOff = steer({}, kLowerLeft, {0, 0}, leaned);
    EXPECT_LT(std::abs(tiltOff.noseUp), 0.002f);
    const Steered level = steer(
        [](PrefStore& p) {
            p.setInt(keys::kTiltSteering, 1);
            p.setFloat(keys::kTiltLevelX, 0.0f);
            p.setFloat(keys::kTiltLevelZ, -0.3f);
        },
        kLowerLeft, {0, 0}, leaned);
    EXPECT_LT(std::abs(level.noseUp), 0.002f) << "the calibrated hold flies straight";
    const Steered noSensor = steer(with({{keys::kTiltSteering, 1}}), kLowerLeft, kDown);
    EXPECT_GT(noSensor.noseUp, 0.01f) << "no tilt sensor: the drag steers";
}

// --- the left-handed HUD

TEST(LeftHanded, SteeringMovesToTheLowerRightAndRollsTheWayTheFingerGoes) {
    const Steered written = steer({}, kLowerLeft, kDown);
    const Steered writtenRoll = steer({}, kLowerLeft, kRight, "", 12);
    const auto left = with({{keys::kLeftHanded, 1}});
    const Steered mirrored = steer(left, kLowerRight, kDown);
    EXPECT_NEAR(mirrored.noseUp, written.noseUp, 0.05f * written.noseUp);
    const Steered mirroredRoll = steer(left, kLowerRight, kRight, "", 12);
    EXPECT_NEAR(mirroredRoll.rollRight, writtenRoll.rollRight, 0.05f * writtenRoll.rollRight);
    // Above the fire zone on the left, a drag steers no more.
    const Steered oldPlace = steer(left, {300, 300}, kDown);
    EXPECT_LT(std::abs(oldPlace.noseUp), 0.002f);
    const Steered rightHanded = steer({}, {980, 300}, kDown);
    EXPECT_LT(std::abs(rightHanded.noseUp), 0.002f) << "nor on the right, written";
}

// The first flight's climb is taught where the steering is, in either language.
TEST(LeftHanded, TheClimbsLessonNamesTheSteeringsSide) {
    struct Case {
        int leftHanded;
        const char* language;
        const char* prompt;
    };
    const Case cases[] = {
        {0, "zh", "在左下方向下拖动手指，拉起机头"},
        {1, "zh", "在右下方向下拖动手指，拉起机头"},
        {0, "en", "Drag down in the lower left to pull the nose up"},
        {1, "en", "Drag down in the lower right to pull the nose up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + (c.leftHanded ? ", left-handed" : ""));
        test::Scenario s = test::level1(test::kSkipBriefing, [&](PrefStore& p) {
            p.setInt(keys::kLeftHanded, c.leftHanded);
            p.setString(keys::kLanguage, c.language);
        });
        s.run(8);
        // The lever and the runway done, the climb is the lesson due (on the ground still).
        s.find("First Flight")->get<game::FirstFlightPrompts>()->step = 2;
        s.run(2);
        EXPECT_EQ(s.find("First Flight Prompt")->get<TextLabel3D>()->text, c.prompt);
    }
}

// Every HUD control, mirrored, still does what it does.
TEST(LeftHanded, EveryControlAnswersWhereItIsMirroredTo) {
    struct Case {
        const char* control;
        std::string events;  // from frame 10, after the hand-over
        std::function<bool(test::Scenario&)> answered;
    };
    const auto tap = [](const std::string& name) {
        return "10 touch 0 down @" + name + "\n11 touch 0 up\n";
    };
    std::string lever = "10 touch 0 down @Lever\n";
    for (int f = 11; f < 19; ++f) lever += std::to_string(f) + " touch 0 drag 0 5\n";
    std::string fireZone;  // the bottom third of the left half, held while off the runway
    for (int f = 12; f < 20; ++f) fireZone += std::to_string(f) + " touch 0 drag 0 0\n";
    const std::vector<Case> cases = {
        {"Lever", lever, [](test::Scenario& s) { return s.prefs().getFloat(keys::kThrottle) > 0; }},
        {"pause", tap("pause"),
         [](test::Scenario& s) { return s.find("Pause dialog") != nullptr; }},
        {"cam", tap("cam"), [](test::Scenario& s) { return s.prefs().getInt(keys::kCam) != 0; }},
        {"gear", tap("gear"), [](test::Scenario& s) { return s.find("Gear up") != nullptr; }},
        {"missile_fire_on", tap("missile_fire_on"),
         [](test::Scenario& s) { return s.prefs().getInt(keys::kMissileStrikeOn) == 1; }},
        {"bullet_fire_on",
         "10 touch 0 down @missile_fire_on\n11 touch 0 up\n"
         "14 touch 0 down @bullet_fire_on\n15 touch 0 up\n",
         [](test::Scenario& s) { return s.prefs().getInt(keys::kBulletStrikeOn) == 1; }},
        {"fireB", tap("fireB"), [](test::Scenario& s) { return s.soundsOf("gun_burst") > 0; }},
        {"2", tap("2"),
         [](test::Scenario& s) {
             return s.find("2")->get<SpriteRenderer>()->color.a == 1.0f &&
                    s.find("0")->get<SpriteRenderer>()->color.a < 1.0f;
         }},
        {"First Flight Skip", tap("First Flight Skip"),
         [](test::Scenario& s) { return s.find("First Flight Prompt") == nullptr; }},
        {"the fire zone", "11 touch 0 down 200 100\n" + fireZone,
         [](test::Scenario& s) { return !s.tagged("bullet").empty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        test::Scenario s =
            test::level1(test::kSkipBriefing + c.events, with({{keys::kLeftHanded, 1}}));
        s.run(9);
        if (std::string(c.control) == "the fire zone") s.prefs().setInt(keys::kOnrunway, 0);
        s.run(25);
        EXPECT_TRUE(c.answered(s));
    }
}

}  // namespace
}  // namespace sw
