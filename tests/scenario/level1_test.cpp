// Level1 in flight: the chase camera, the HUD's camera, gear and pause buttons, a crash
// and the altitude readout.

#include "level1.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/animation/animation.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_list.h"
#include "engine/content/content.h"
#include "engine/image/image.h"
#include "engine/math/math.h"
#include "engine/visual/mesh_renderer.h"
#include "engine/visual/particle_system.h"
#include "engine/visual/sprite_renderer.h"
#include "engine/visual/text_label_3d.h"
#include "game/flight/DamageManager.h"
#include "game/flight/altitude.h"
#include "tools/generated.h"

namespace sw {
namespace {

namespace keys = game::keys;

// Skips the briefing, then from frame 10 drags the lever to full throttle.
std::string fullThrottle() {
    std::string r = test::kSkipBriefing;
    r += "10 touch 0 down @Lever\n";
    for (int f = 11; f < 19; ++f) r += std::to_string(f) + " touch 0 drag 0 5\n";
    return r;
}

std::string tap(int frame, const char* name) {
    return std::to_string(frame) + " touch 1 down @" + name + "\n" + std::to_string(frame + 1) +
           " touch 1 up\n";
}

// The perspective cameras switched on, by object name (the HUD camera is orthographic).
std::vector<std::string> viewsOn(test::Scenario& s) {
    std::vector<std::string> on;
    for (const Camera* c : s.scene().system<CameraList>().cameras())
        if (!c->orthographic) on.push_back(c->object().name());
    return on;
}

TEST(Level1, TheChaseCameraTrailsTheAircraftInFlight) {
    test::Scenario s = test::level1(fullThrottle());
    s.run(400);
    SceneObject* aircraft = s.find("Aircraft");
    SceneObject* chase = s.find("FlightCamera");
    ASSERT_TRUE(aircraft && chase);
    ASSERT_EQ(s.prefs().getInt(keys::kOnrunway), 0);
    // At 120 units a second the camera trails its goal (11.2 units behind) by about 15.5.
    const glm::vec3 offset = chase->position() - aircraft->position();
    EXPECT_LT(glm::dot(offset, aircraft->forward()), -20.0f);
    EXPECT_NEAR(glm::length(offset), 26.7f, 4.0f);
    const glm::vec3 ahead = aircraft->position() + aircraft->forward() * 10.0f;
    EXPECT_GT(glm::dot(chase->forward(), glm::normalize(ahead - chase->position())), 0.99f);
    EXPECT_EQ(viewsOn(s), std::vector<std::string>{"FlightCamera"});
}

TEST(Level1, TheCameraButtonCyclesChaseAndCockpitCamerasWithExactlyOneOn) {
    std::string replay = test::kSkipBriefing;
    for (int k = 0; k < 4; ++k) replay += tap(20 + 10 * k, "cam");
    // Pressed, slid off onto another button and lifted there: no switch.
    replay += "70 touch 1 down @cam\n71 touch 1 move @pause\n72 touch 1 up\n";
    test::Scenario s = test::level1(replay);
    s.run(20);
    EXPECT_EQ(viewsOn(s), std::vector<std::string>{"FlightCamera"});
    const std::vector<std::string> cycle{"Cockpit Camera", "Tail Camera", "FlightCamera",
                                         "Cockpit Camera"};
    for (const std::string& expected : cycle) {
        s.run(2);  // pressed, then released: the switch comes on the release
        EXPECT_EQ(viewsOn(s), std::vector<std::string>{expected});
        const SceneObject* on = s.find(expected);
        ASSERT_NE(on, nullptr);
        EXPECT_TRUE(on->get<AudioListener>()->enabled());
        EXPECT_EQ(s.find("cam")->get<SpriteRenderer>()->color.a, 1.0f);
        s.run(8);
    }
    s.run(13);
    EXPECT_EQ(viewsOn(s), std::vector<std::string>{"Cockpit Camera"});
    EXPECT_EQ(s.find("cam")->get<SpriteRenderer>()->color.a, 0.3f);
    EXPECT_EQ(s.find("pause")->get<SpriteRenderer>()->color.a, 1.0f);
    EXPECT_EQ(s.engine.clock().timeScale(), 1.0f);
}

TEST(Level1, TheGearButtonPlaysItsTwoAnimationsInTurn) {
    test::Scenario s =
        test::level1(std::string(test::kSkipBriefing) + tap(20, "gear") + tap(100, "gear"));
    s.run(20);
    const Animation* gear = s.find("Fighter")->get<Animation>();
    SceneObject* nose = s.find("Nose gear");
    SceneObject* down = s.find("gear")->child(0);
    SceneObject* up = s.find("gear")->child(1);
    struct Step {
        int frames;
        const char* clip;
        bool upShown;
        float nosePitch;  // when the clip has run its second
    };
    for (const Step& step :
         {Step{80, "frontwheelin", true, 90.0f}, Step{80, "frontwheelout", false, 0.0f}}) {
        SCOPED_TRACE(step.clip);
        s.run(1);
        EXPECT_EQ(gear->currentClip(), step.clip);
        EXPECT_EQ(up->activeSelf(), step.upShown);
        EXPECT_EQ(down->activeSelf(), !step.upShown);
        s.run(step.frames - 1);
        EXPECT_NEAR(angleDifference(rotationToEuler(nose->localRotation()).x, step.nosePitch), 0.0f,
                    0.5f);
    }
}

TEST(Level1, ThePauseButtonStopsGameTime) {
    test::Scenario s = test::level1(fullThrottle() + tap(60, "pause"));
    s.run(61);
    EXPECT_EQ(s.engine.clock().timeScale(), 0.0f);
    EXPECT_EQ(s.find("pause")->get<SpriteRenderer>()->color.a, 0.3f);  // dimmed while held
    const double gameTime = s.engine.clock().gameTime();
    const glm::vec3 at = s.find("Aircraft")->position();
    const int seconds = s.prefs().getInt(keys::kClosecalls);
    s.run(120);
    EXPECT_EQ(s.engine.clock().gameTime(), gameTime);
    EXPECT_EQ(s.find("Aircraft")->position(), at);
    EXPECT_EQ(s.prefs().getInt(keys::kClosecalls), seconds);
    EXPECT_EQ(s.find("pause")->get<SpriteRenderer>()->color.a, 1.0f);  // lifted: white again
}

TEST(Level1, ACrashLoadsTheResultsThreeSecondsOfGameTimeLater) {
    // Airborne past the runway line, then the steering finger pushes the nose down.
    std::string replay = fullThrottle() + "200 touch 1 down 300 100\n";
    for (int f = 201; f < 400; ++f) replay += std::to_string(f) + " touch 1 drag 0 3\n";
    test::Scenario s = test::level1(replay);
    ASSERT_TRUE(s.runUntil(
        [&] { return s.prefs().getString(keys::kGameOver) == game::outcome::kCrash; }, 400));
    const std::uint64_t crashed = s.frame() - 1;
    const TextLabel3D* readout = s.find("Altitude")->get<TextLabel3D>();
    const std::string lastReading = readout->text;
    s.run(10);
    EXPECT_EQ(s.find("Aircraft"), nullptr);
    EXPECT_EQ(readout->text, lastReading) << "no aircraft: the readout keeps its last text";
    // The crash is seen: a fireball where the aircraft was, and the message over the HUD.
    const SceneObject* fireball = s.find("Fireball");
    ASSERT_NE(fireball, nullptr);
    EXPECT_TRUE(fireball->get<ParticleSystem>()->isAlive());
    ASSERT_NE(s.find("Crash Message"), nullptr);
    ASSERT_TRUE(s.runUntil([&] { return !s.loads().empty(); }, 400));
    ASSERT_EQ(s.loads().size(), 1u);
    EXPECT_EQ(s.loads()[0].second, "Game Over");
    EXPECT_EQ(s.loads()[0].first, crashed + 180);
}

// The praise a kill shows goes after two and a half seconds of game time and comes back,
// for as long again, at the next kill.
TEST(Level1, ThePraiseForAKillGoesAgainAndComesBackAtTheNext) {
    test::Scenario s = test::level1(test::kSkipBriefing);
    s.run(10);
    SceneObject* aircraft = s.scene().findWithTag("Player");
    ASSERT_NE(aircraft, nullptr);
    const auto kill = [&](const char* target) {
        s.find(target)->get<game::DamageManager>()->ApplyDamage(1000, aircraft);
    };
    const auto praised = [&] { return s.find("Good Job") != nullptr; };
    kill("坦克");
    s.run(1);
    EXPECT_TRUE(praised());
    s.run(145);
    EXPECT_TRUE(praised()) << "2.4 s after the kill";
    s.run(10);
    EXPECT_FALSE(praised()) << "2.6 s after the kill";
    kill("运输卡车");
    s.run(140);
    EXPECT_TRUE(praised());
    s.run(20);
    EXPECT_FALSE(praised());
    EXPECT_EQ(s.find("Crash Message"), nullptr);
}

// The first flight's lessons, each shown until it is done: the lever, the take-off run,
// the climb; and the skip button that ends them. None shows during the briefing.
TEST(Level1, TheFirstFlightLessonsFollowThePlayerAndTheSkipButtonEndsThem) {
    const auto lesson = [](test::Scenario& s) -> std::string {
        const SceneObject* english = s.find("First Flight English");
        return english ? english->get<TextLabel3D>()->text : "";
    };
    {
        test::Scenario briefing = test::level1("");
        briefing.run(60);
        EXPECT_EQ(briefing.find("First Flight Prompt"), nullptr) << "hidden while the tour runs";
    }
    std::string climb = fullThrottle() + "200 touch 1 down 300 200\n";
    for (int f = 201; f < 215; ++f) climb += std::to_string(f) + " touch 1 drag 0 -4\n";
    test::Scenario s = test::level1(climb + "215 touch 1 up\n");
    s.run(8);
    EXPECT_EQ(lesson(s), "Push the throttle lever all the way up");
    EXPECT_NE(s.find("First Flight Prompt")->get<TextLabel3D>()->text, "");
    s.run(20);
    EXPECT_EQ(lesson(s), "Roll past the line at the runway's end to take control");
    ASSERT_TRUE(s.runUntil([&] { return s.prefs().getInt(keys::kOnrunway) == 0; }, 400));
    s.run(2);
    EXPECT_EQ(lesson(s), "Drag down in the lower left to pull the nose up");
    ASSERT_TRUE(s.runUntil(
        [&] { return lesson(s) != "Drag down in the lower left to pull the nose up"; }, 600));
    EXPECT_EQ(lesson(s), "Drag sideways to swing the nose onto a target");
    EXPECT_GT(s.scene().findWithTag("Player")->position().y, 40.0f);

    test::Scenario skipped =
        test::level1(fullThrottle() + "40 touch 2 down @First Flight Skip\n41 touch 2 up\n");
    skipped.run(39);
    EXPECT_NE(skipped.find("First Flight Skip"), nullptr);
    skipped.run(3);
    EXPECT_EQ(skipped.find("First Flight Skip"), nullptr);
    EXPECT_EQ(skipped.find("First Flight Prompt"), nullptr);
}

// A level's records are set back only as it starts: a fighter sent up later, with its
// own damage manager and death handler, leaves the coins earned and the outcome alone.
TEST(Level1, ACopySpawnedIntoTheLevelLeavesItsRecordsAlone) {
    test::Scenario s = test::level1(test::kSkipBriefing, [](PrefStore& p) {
        p.setInt(keys::kScoree, 500);  // what an earlier level left
        p.setString(keys::kGameOver, "LevelComplete");
    });
    s.run(1);
    EXPECT_EQ(s.prefs().getInt(keys::kScoree), 0) << "set back as the level starts";
    EXPECT_EQ(s.prefs().getString(keys::kGameOver), "0000");
    s.run(10);
    SceneObject* aircraft = s.scene().findWithTag("Player");
    s.find("坦克")->get<game::DamageManager>()->ApplyDamage(1000, aircraft);
    s.run(1);
    ASSERT_EQ(s.prefs().getInt(keys::kScoree), 250);
    s.prefs().setString(keys::kGameOver, "Crash");
    spawnTemplate(s.scene(), TemplateRef{"enemy_fighter"}, {0, 300, 1500}, glm::quat(1, 0, 0, 0));
    s.run(2);
    EXPECT_EQ(s.prefs().getInt(keys::kScoree), 250);
    EXPECT_EQ(s.prefs().getString(keys::kGameOver), "Crash");
}

TEST(Level1, TheAltitudeReadoutCutsTowardZero) {
    struct Case {
        float height, field;
        const char* text;
    };
    for (const Case& c :
         {Case{-200.0f, -194.9807f, "高度 -5 M"}, Case{5.5f, -194.9807f, "高度 200 M"},
          Case{-194.9807f, -194.9807f, "高度 0 M"}, Case{1.76f, 0.0f, "高度 1 M"},
          Case{-0.5f, 0.0f, "高度 0 M"}, Case{1000.9f, 0.0f, "高度 1000 M"}})
        EXPECT_EQ(game::altitude::textFor(c.height, c.field), c.text) << c.height << " " << c.field;
}

// The readout counts from the runway: a couple of metres while the aircraft rolls, then the
// climb, within a metre of its height above the field all the way.
TEST(Level1, TheAltitudeReadoutReadsTheHeightAboveTheRunway) {
    // Airborne past the runway line, then the steering finger pulls the nose up.
    std::string replay = fullThrottle() + "200 touch 1 down 300 300\n";
    for (int f = 201; f < 211; ++f) replay += std::to_string(f) + " touch 1 drag 0 -3\n";
    test::Scenario s = test::level1(replay);
    s.run(5);
    const TextLabel3D* readout = s.find("Altitude")->get<TextLabel3D>();
    const auto reading = [&] {
        const std::string prefix = "高度 ";
        EXPECT_EQ(readout->text.rfind(prefix, 0), 0u) << readout->text;
        return std::stoi(readout->text.substr(prefix.size()));
    };
    int highest = 0;
    for (int f = 5; f < 400; ++f) {
        const float height = s.find("Aircraft")->position().y;
        const int n = reading();
        ASSERT_NEAR(n, height, 1.0f) << "frame " << f;
        if (s.prefs().getInt(keys::kOnrunway) == 1) {
            EXPECT_LE(n, 2) << "on the runway";
        }
        highest = std::max(highest, n);
        s.run(1);
    }
    EXPECT_GT(highest, 30) << "the climb shows";
}

// The runway's asphalt draws plain and only its paint takes the ground's detail texture,
// whose grain on the dark asphalt moved a pixel by a level or two. The asphalt is tinted the
// texture's average, the colour the textured slab had wherever its grain did not show, so
// it meets its paint and the far ground as before: on Level1's airfield and on the shared one.
TEST(Level1, TheRunwaysPlainAsphaltIsTintedTheDetailTexturesAverage) {
    std::string error;
    const auto grain =
        loadImageFile(test::generatedFile("textures", "ground_detail.png"), {}, error);
    ASSERT_TRUE(grain) << error;
    glm::dvec3 sum(0.0);
    for (std::size_t i = 0; i < grain->rgba.size(); i += 4)
        sum += glm::dvec3(grain->rgba[i], grain->rgba[i + 1], grain->rgba[i + 2]);
    const glm::dvec3 average = sum / (255.0 * static_cast<double>(grain->rgba.size() / 4));
    for (const char* level : {"Level1", "Level2"}) {
        SCOPED_TRACE(level);
        test::Scenario s(level, "", {}, test::kGameContent);
        s.run(1);
        const auto* asphalt = s.find("Runway")->get<MeshRenderer>();
        const auto* paint = s.find("Runway Paint")->get<MeshRenderer>();
        ASSERT_TRUE(asphalt && paint);
        EXPECT_FALSE(asphalt->texture);
        EXPECT_EQ(paint->texture.name, "ground_detail");
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(asphalt->color[k], average[k], 0.002) << k;
    }
}

}  // namespace
}  // namespace sw
