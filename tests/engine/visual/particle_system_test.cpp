/*
 * Runs particle systems in an engine and checks how many particles are alive after a number of
 * frames. The fixture puts one system below another, because stop and play pass on to child
 * systems unless told not to. The expected counts are rate times time, plus any burst: at 30 a
 * second and 60 frames a second, one particle comes every second frame.
 */
#include "engine/visual/particle_system.h"

#include <gtest/gtest.h>

#include "support/test_engine.h"

namespace sw {
namespace {

// A burning wreck: a fire system with a smoke system as its child, each emitting 30 a
// second of particles that live a second.
struct Wreck : testing::Test {
    Engine engine;
    Ref<ParticleSystem> fire, smoke;
    void SetUp() override {
        test::addScene(engine, "S", [this](Scene& s) {
            SceneObject& f = s.createObject("fire");
            SceneObject& sm = s.createObject("smoke", &f);
            fire = &f.add<ParticleSystem>();
            smoke = &sm.add<ParticleSystem>();
            for (ParticleSystem* p : {fire.get(), smoke.get()}) {
                p->emissionRate = 30.0f;
                p->lifetime = 1.0f;
            }
        });
        ASSERT_TRUE(engine.loadSceneNow("S"));
    }
};

TEST_F(Wreck, StoppingWithChildrenEndsEveryEmissionAndLetsTheParticlesFadeOut) {
    test::runFrames(engine, 30);
    ASSERT_TRUE(fire->isPlaying());
    // 30 frames are half a second, and 30 * 0.5 = 15.
    EXPECT_EQ(smoke->particleCount(), 15u);
    fire->stop();
    EXPECT_FALSE(fire->isPlaying());
    EXPECT_FALSE(smoke->isPlaying());
    test::runFrames(engine, 1);
    EXPECT_EQ(fire->particleCount(), 15u) << "the particles alive stay";
    // With the frame before, 61 frames have passed since the stop, so even the youngest particle
    // has outlived its second. A system counts as alive until its last particle is gone, not just
    // until it stops.
    test::runFrames(engine, 60);
    EXPECT_EQ(fire->particleCount() + smoke->particleCount(), 0u);
    EXPECT_FALSE(smoke->isAlive());
}

TEST_F(Wreck, StoppingWithoutChildrenLeavesTheChildSystemsEmitting) {
    // Stopped before the first frame, so fire never emits anything.
    fire->stop(false);
    test::runFrames(engine, 30);
    EXPECT_EQ(fire->particleCount(), 0u);
    EXPECT_EQ(smoke->particleCount(), 15u);
}

TEST_F(Wreck, PlayingARunningSystemKeepsItRunning) {
    fire->burstCount = 10;
    fire->stop();
    fire->play();
    test::runFrames(engine, 1);
    // The burst of 10 comes with the first frame. The rate has so far earned half a particle,
    // which does not show yet.
    EXPECT_EQ(fire->particleCount(), 10u);
    fire->play();
    test::runFrames(engine, 1);
    // The second half particle completes the eleventh. Had play started the system afresh, the
    // burst would have come again or the earned half been lost.
    EXPECT_EQ(fire->particleCount(), 11u) << "no second burst, and the rate goes on";
    EXPECT_TRUE(smoke->isPlaying()) << "play starts the child systems too";
}

TEST_F(Wreck, AOnceThroughSystemEmitsItsCycleAndStops) {
    fire->stop();
    fire->loop = false;
    fire->duration = 0.5f;
    fire->burstCount = 4;
    fire->play(false);
    // 40 frames run past the half-second cycle but stay within the one-second lifetime, so all
    // that was emitted can still be counted.
    test::runFrames(engine, 40);
    EXPECT_FALSE(fire->isPlaying());
    EXPECT_EQ(fire->particleCount(), 19u) << "4 in the burst and 15 over half a second";
}

// Particle counts with random lifetimes, frame by frame, for one seed.
std::vector<std::size_t> countsFor(std::uint64_t seed) {
    EngineConfig config;
    config.seed = seed;
    // Each call builds its own engine, so the random numbers start from the seed and nothing is
    // left over from an earlier run.
    Engine engine(config);
    test::addScene(engine, "S", [](Scene& s) {
        auto& p = s.createObject("sparks").add<ParticleSystem>();
        p.emissionRate = 50.0f;
        // Makes the time of a particle's death random, which is how the seed gets to influence the
        // counts.
        p.lifetimeVariation = 0.8f;
    });
    engine.loadSceneNow("S");
    std::vector<std::size_t> counts;
    for (int i = 0; i < 90; ++i) {
        engine.runFrame(test::kFrame);
        counts.push_back(engine.scene()->find("sparks")->get<ParticleSystem>()->particleCount());
    }
    return counts;
}

TEST(ParticleCounts, RepeatForOneSeed) {
    EXPECT_EQ(countsFor(7), countsFor(7));
    // Without this the test would also pass if the counts did not depend on the seed at all.
    EXPECT_NE(countsFor(7), countsFor(8));
}

TEST_F(Wreck, PausedGameTimeFreezesTheParticles) {
    test::runFrames(engine, 20);
    const std::size_t count = fire->particleCount();
    const glm::vec3 first = fire->particles().front().position;
    engine.clock().setTimeScale(0.0f);
    // Unpaused, these 60 frames would emit more particles and outlive the first ones, so both
    // checks below would fail.
    test::runFrames(engine, 60);
    EXPECT_EQ(fire->particleCount(), count);
    EXPECT_EQ(fire->particles().front().position, first);
}

}  // namespace
}  // namespace sw
