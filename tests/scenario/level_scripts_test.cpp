// Level scripts that Level1 leaves idle, on a small code-built HUD: the HUD script's
// throttle touches and time bar, and the two tap toggles.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/animation/animation.h"
#include "engine/camera/camera.h"
#include "engine/physics/physics.h"
#include "game/flight/HudCameraScript.h"
#include "game/flight/StopCAM.h"
#include "game/flight/VisibleBG.h"
#include "game/state/keys.h"
#include "support/test_engine.h"

namespace sw {
namespace {

namespace keys = game::keys;

// An orthographic camera at z -10, 5 units up and down: on a 1280 x 720 screen a world
// point (x, y) on the z = 0 plane shows at ((x / (5 * 16/9) + 1) * 640, (y / 5 + 1) * 360).
constexpr glm::vec2 kPad{856, 504}, kOther{424, 504}, kBackdropToggle{856, 216},
    kAnimationToggle{424, 216};

class LevelScripts : public ::testing::Test {
  protected:
    Engine engine;
    game::HudCameraScript* hud = nullptr;
    SceneObject* backdrop = nullptr;
    Animation* animation = nullptr;

    void SetUp() override {
        test::addScene(engine, "Hud", [this](Scene& s) {
            SceneObject& camera = s.createObject("HUD Camera");
            camera.setLocalPosition({0, 0, -10});
            auto& lens = camera.add<Camera>();
            lens.orthographic = true;
            lens.orthographicSize = 5.0f;
            const auto button = [&](const char* name, glm::vec3 at) -> SceneObject& {
                SceneObject& o = s.createObject(name);
                o.setLocalPosition(at);
                o.add<BoxCollider>().size = {2, 1, 1};
                return o;
            };
            hud = &button("Throttle pad", {3, 2, 0}).add<game::HudCameraScript>();
            hud->HudCamera = &lens;
            button("Other", {-3, 2, 0});
            backdrop = &s.createObject("Backdrop");
            button("Backdrop toggle", {3, -2, 0}).add<game::VisibleBG>().BG = backdrop;
            SceneObject& spinner = s.createObject("Spinner");
            auto& clip = spinner.add<AnimationClip>();
            clip.name = "spin";
            clip.wrap = "loop";
            clip.times = {0, 1};
            clip.rotations = {{0, 0, 0}, {0, 180, 0}};
            animation = &spinner.add<Animation>();
            animation->defaultClip = "spin";
            button("Animation toggle", {-3, -2, 0}).add<game::StopCAM>().camAnim = animation;
        });
        ASSERT_TRUE(engine.loadSceneNow("Hud"));
        engine.runFrame(test::kFrame);
    }
    void frame() { engine.runFrame(test::kFrame); }
    void tapPointer(glm::vec2 at) {
        engine.inputTracker().mouseDown(at);
        frame();
        engine.inputTracker().mouseUp(at);
        frame();
    }
    float throttle() { return engine.prefs().getFloat(keys::kThrottle); }
};

TEST_F(LevelScripts, ATouchOnTheHudScriptsObjectCommandsTheThrottleWhileItIsTheLastToBegin) {
    InputTracker& in = engine.inputTracker();
    EXPECT_EQ(engine.prefs().getInt(keys::kVehicle), 1);
    in.fingerDown(0, kPad);
    frame();
    EXPECT_EQ(throttle(), 1.0f);
    // A second finger landing on any collider takes over: the first one's lift says nothing.
    in.fingerDown(1, kOther);
    frame();
    in.fingerUp(0);
    frame();
    frame();
    EXPECT_EQ(throttle(), 1.0f);
    in.fingerUp(1);
    frame();
    frame();
    // A finger over nothing changes nothing; one on the pad, lifted there, writes 0.
    engine.prefs().setFloat(keys::kThrottle, 45.0f);
    in.fingerDown(2, {640, 700});
    frame();
    EXPECT_EQ(throttle(), 45.0f);
    in.fingerUp(2);
    frame();
    frame();
    in.fingerDown(3, kPad);
    frame();
    EXPECT_EQ(throttle(), 1.0f);
    in.fingerUp(3);
    frame();
    EXPECT_EQ(throttle(), 0.0f);
}

TEST_F(LevelScripts, TheHudPublishesWholeSecondsSinceTheSceneLoaded) {
    test::runFrames(engine, 173);  // 2.9 s after the load, with the set-up's frame
    EXPECT_EQ(engine.prefs().getInt(keys::kClosecalls), 2);
}

TEST_F(LevelScripts, TheTimeBarPicksTheRewardBandTheLastMatchingTestGives) {
    struct Case {
        float bar;
        int earning;  // -1: left as it was
        bool gameOver;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c :
         {Case{game::HudCameraScript::kTimeBarStart, 150, false}, Case{0.9f, 150, false},
          Case{0.5f, 120, false}, Case{0.3f, 90, false}, Case{0.0f, 90, true},
          Case{0.95f, -1, false}, Case{-0.1f, -1, true}, Case{nan, -1, false}}) {
        SCOPED_TRACE(c.bar);
        hud->earning = -1;
        hud->gameOver = false;
        hud->timeBarValue = c.bar;
        hud->gameCalculation();
        EXPECT_EQ(hud->earning, c.earning);
        EXPECT_EQ(hud->gameOver, c.gameOver);
    }
}

TEST_F(LevelScripts, TapTogglesFlipOnEachPressOfTheirOwnCollider) {
    frame();
    ASSERT_TRUE(animation->isPlaying("spin"));
    tapPointer(kBackdropToggle);
    EXPECT_FALSE(backdrop->activeSelf());
    tapPointer(kAnimationToggle);
    EXPECT_FALSE(animation->isPlaying());
    tapPointer(kOther);  // someone else's collider: neither toggle moves
    EXPECT_FALSE(backdrop->activeSelf());
    EXPECT_FALSE(animation->isPlaying());
    tapPointer(kBackdropToggle);
    EXPECT_TRUE(backdrop->activeSelf());
    tapPointer(kAnimationToggle);
    EXPECT_TRUE(animation->isPlaying("spin"));
}

}  // namespace
}  // namespace sw
