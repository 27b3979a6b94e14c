// Edge cases of the flight scripts, on small code-built scenes.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/audio_source.h"
#include "engine/visual/particle_system.h"
#include "game/flight/DamageManager.h"
#include "game/flight/FlightSystem.h"
#include "game/flight/GameManager.h"
#include "game/state/keys.h"
#include "support/test_engine.h"

namespace sw::game {
namespace {

// Base fixture for tests that need one component on one object. The aliases below reuse it under
// other names, so that gtest lists each group of tests as its own suite.
struct OneObject : testing::Test {
    Engine engine;
    template <class T>
    T& make() {
        // The scene's builder fills this in through the captured reference, so it is set only once
        // loadSceneNow has built the scene. The scene owns the component: the returned reference
        // holds only while "S" stays loaded.
        T* made = nullptr;
        test::addScene(engine, "S", [&](Scene& s) { made = &s.createObject("thing").add<T>(); });
        EXPECT_TRUE(engine.loadSceneNow("S"));
        test::runFrames(engine, 1);
        return *made;
    }
};

using FlightInput = OneObject;

TEST_F(FlightInput, FullStickRollsTowardsSixAndPitchTowardsTwoDegreesAStep) {
    auto& f = make<FlightSystem>();
    // The stick value lies beyond the input limit and the response is gradual, so the loop runs
    // 600 frames to let roll and pitch settle within the 0.001 tolerance.
    for (int i = 0; i < 600; ++i) {
        f.AxisControl({3.5f, 3.5f});
        engine.runFrame(test::kFrame);
    }
    EXPECT_NEAR(f.roll, 6.0f, 1e-3f);
    EXPECT_NEAR(f.pitch, 2.0f, 1e-3f);
    f.SimpleControl = true;
    f.AxisControl({0.0f, 3.5f});
    EXPECT_EQ(f.LimitAxisControl.y, 2.0f);  // widened for good
    f.SimpleControl = false;
    // The same 3.5 input now settles at 4 instead of 2, because the limit widened under
    // SimpleControl still applies after the mode is switched off.
    for (int i = 0; i < 600; ++i) {
        f.AxisControl({0.0f, 3.5f});
        engine.runFrame(test::kFrame);
    }
    EXPECT_NEAR(f.pitch, 4.0f, 1e-3f);
}

TEST_F(FlightInput, BoostIgnoresNegativeOrMissingInputAndFullBoostNearsTheTopQuickly) {
    auto& f = make<FlightSystem>();
    const float before = f.moveSpeed();
    f.SpeedUp(-1.0f);
    f.SpeedUp(std::numeric_limits<float>::quiet_NaN());
    // An exact comparison also catches a NaN that got through, since NaN equals nothing.
    EXPECT_EQ(f.moveSpeed(), before);
    for (int i = 0; i < 20; ++i) f.SpeedUp(1.0f);  // a sixth of the way a frame at 60 fps
    // Each call leaves 5/6 of the gap to 60. Taking the full 60 as the largest starting gap, 20
    // calls leave at most 60 * (5/6)^20, about 1.57.
    EXPECT_NEAR(f.moveSpeed(), 60.0f, 60.0f * std::pow(5.0f / 6.0f, 20.0f) + 0.01f);
}

using Damage = OneObject;

TEST_F(Damage, FireStartsBelowHalfTheHitPointsNotAtHalf) {
    struct Case {
        int damage;
        bool burning;
    };
    // Of 100 hit points, 50 damage leaves exactly half and no fire, while 51 leaves 49 and lights
    // it. Each case has its own engine, so damage does not add up across cases.
    for (const Case& c : {Case{50, false}, Case{51, true}}) {
        Engine e;
        DamageManager* dm = nullptr;
        ParticleSystem* fire = nullptr;
        test::addScene(e, "S", [&](Scene& s) {
            SceneObject& t = s.createObject("target");
            fire = &s.createObject("fire", &t).add<ParticleSystem>();
            dm = &t.add<DamageManager>();
            dm->OnFireParticle = fire;
        });
        ASSERT_TRUE(e.loadSceneNow("S"));
        test::runFrames(e, 1);
        EXPECT_FALSE(fire->isPlaying());  // stopped at start
        dm->ApplyDamage(c.damage, nullptr);
        EXPECT_EQ(fire->isPlaying(), c.burning) << c.damage;
    }
}

TEST_F(Damage, APlayerDeathIsACrashAndZeroHitPointsIsDead) {
    Engine e;
    test::addScene(e, "S", [](Scene& s) {
        SceneObject& p = s.createObject("Aircraft");
        p.setTag("Player");
        p.add<DamageManager>();
    });
    ASSERT_TRUE(e.loadSceneNow("S"));
    test::runFrames(e, 1);
    // Checked before the hit, so that "Crash" below can only come from the damage.
    EXPECT_EQ(e.prefs().getString(keys::kGameOver), "0000");
    e.scene()->find("Aircraft")->get<DamageManager>()->ApplyDamage(100, nullptr);
    EXPECT_EQ(e.prefs().getString(keys::kGameOver), "Crash");
    test::runFrames(e, 1);
    EXPECT_EQ(e.scene()->find("Aircraft"), nullptr);
}

using Engine_ = OneObject;

TEST_F(Engine_, TheEngineSoundsPitchFollowsOnlyTheFourLeverBands) {
    auto& manager = make<GameManager>();
    AudioSource* source = manager.engine_sound.get();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->loop);
    struct Step {
        float throttle, pitch;
    };
    // The order matters, because all steps share one source and its pitch carries over. After 60
    // sets 2.5, throttles 0 and 1 fall in no band and leave it there, until 30 sets 1.0 again.
    for (const Step& s : {Step{0, 1.0f}, Step{15, 0.5f}, Step{30, 1.0f}, Step{45, 2.0f},
                          Step{60, 2.5f}, Step{0, 2.5f}, Step{1, 2.5f}, Step{30, 1.0f}}) {
        engine.prefs().setFloat(keys::kThrottle, s.throttle);
        engine.runFrame(test::kFrame);
        EXPECT_EQ(source->pitch, s.pitch) << "throttle " << s.throttle;
    }
}

}  // namespace
}  // namespace sw::game
