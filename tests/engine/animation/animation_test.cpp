/*
 * Plays key-framed clips on a small scene and compares object poses after a chosen number of
 * frames. The fixture builds and loads the scene afresh for each test; play starts a clip,
 * runFrames advances it, and the pose is read back from the object the clip moves. The expected
 * values rest on a step of 1/60 s, so 30 frames are half a second. The last test needs no engine
 * and checks the field kinds the registry reports.
 */
#include "engine/animation/animation.h"

#include <gtest/gtest.h>

#include "engine/math/math.h"
#include "support/test_engine.h"

namespace sw {
namespace {

// Allows 1e-4 per component, because poses come from summed frame times and angles from converted
// rotations, which need not be exact.
void expectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The aircraft model: its front wheel drops and swings through a once clip ("gearDown",
// 1 s); the camera rig has a looping pan ("pan", 2 s), its default clip.
struct Hangar : testing::Test {
    Engine engine;
    ObjectRef fighter, wheel, rig;
    void SetUp() override {
        test::addScene(engine, "S", [this](Scene& s) {
            SceneObject& f = s.createObject("Fighter");
            SceneObject& w = s.createObject("wheel", &s.createObject("gear", &f));
            auto& gear = f.add<AnimationClip>();
            gear.name = "gearDown";
            gear.target = "gear/wheel";
            // No length is set, so the clip ends at its last key, 1 s. The scales stay empty,
            // which is accepted: a clip need not fill every track.
            gear.times = {0.0f, 0.5f, 1.0f};
            gear.positions = {{0, 0, 0}, {0, -2, 0}, {0, -2, 4}};
            gear.rotations = {{0, 0, 0}, {0, 90, 0}, {0, 270, 0}};
            f.add<Animation>().playOnEnable = false;

            SceneObject& r = s.createObject("rig");
            auto& pan = r.add<AnimationClip>();
            // No target is named, so this clip moves the rig itself.
            pan.name = "pan";
            pan.wrap = "loop";
            pan.length = 2.0f;
            pan.times = {0.0f, 2.0f};
            pan.positions = {{0, 0, 0}, {8, 0, 0}};
            r.add<Animation>().defaultClip = "pan";
            fighter = &f;
            wheel = &w;
            rig = &r;
        });
        ASSERT_TRUE(engine.loadSceneNow("S"));
    }
    Animation& gear() { return *fighter->get<Animation>(); }
};

TEST_F(Hangar, AClipReachesEachKeyAndHoldsTheLastWhenItEnds) {
    ASSERT_TRUE(gear().play("gearDown"));
    test::runFrames(engine, 30);
    expectNear(wheel->localPosition(), {0, -2, 0});
    expectNear(rotationToEuler(wheel->localRotation()), {0, 90, 0});
    test::runFrames(engine, 15);
    // 45 frames are 0.75 s, halfway between the keys at 0.5 s and 1 s: z is 4 x 0.5 = 2 and the
    // angle is 90 + 180 x 0.5 = 180.
    expectNear(wheel->localPosition(), {0, -2, 2});
    // Keys blend per angle, not the short way round.
    expectNear(rotationToEuler(wheel->localRotation()), {0, 180, 0});
    EXPECT_TRUE(gear().isPlaying("gearDown"));
    test::runFrames(engine, 15);
    expectNear(wheel->localPosition(), {0, -2, 4});
    EXPECT_FALSE(gear().isPlaying());
    test::runFrames(engine, 30);
    expectNear(wheel->localPosition(), {0, -2, 4});
    expectNear(rotationToEuler(wheel->localRotation()), {0, 270, 0});
    expectNear(fighter->localPosition(), {0, 0, 0});
}

TEST_F(Hangar, TheDefaultClipPlaysOnItsOwnAndLoops) {
    Animation& pan = *rig->get<Animation>();
    test::runFrames(engine, 1);
    EXPECT_TRUE(pan.isPlaying("pan"));
    test::runFrames(engine, 150);  // 2.5 s after the first frame
    // The 2 s loop has wrapped once and is 0.5 s in: 8 x 0.5 / 2 = 2.
    expectNear(rig->localPosition(), {2, 0, 0});
    pan.stop();
    pan.play();
    EXPECT_TRUE(pan.isPlaying("pan"));
    // No frame runs between play and this check, so play itself has to rewind the clip and pose
    // the rig.
    expectNear(rig->localPosition(), {0, 0, 0});
}

TEST_F(Hangar, StopHoldsThePoseAndAPausedGameHoldsIt) {
    gear().play("gearDown");
    test::runFrames(engine, 15);
    engine.clock().setTimeScale(0.0f);
    test::runFrames(engine, 60);
    // The 15 frames before the pause reach 0.25 s, half of the way to y = -2; the 60 paused frames
    // add nothing.
    expectNear(wheel->localPosition(), {0, -1, 0});
    engine.clock().setTimeScale(1.0f);
    test::runFrames(engine, 15);
    gear().stop();
    test::runFrames(engine, 60);
    EXPECT_FALSE(gear().isPlaying());
    // Had the clip run on after the stop at 0.5 s, z would have reached 4.
    expectNear(wheel->localPosition(), {0, -2, 0});
}

TEST_F(Hangar, AnUnknownOrBrokenClipIsLoggedAndPlaysNothing) {
    EXPECT_FALSE(gear().play("gearUp"));
    EXPECT_TRUE(engine.log().contains("Animation on 'Fighter': no clip named 'gearUp'"));
    // One scale against three key times breaks the rule that a filled track has one value for each
    // time.
    fighter->get<AnimationClip>()->scales = {{1, 1, 1}};
    EXPECT_FALSE(gear().play("gearDown"));
    EXPECT_TRUE(
        engine.log().contains("Animation on 'Fighter': clip 'gearDown' can't play: it has 3 key "
                              "times but 3 positions, 3 rotations and 1 scales"));
    EXPECT_FALSE(gear().isPlaying());
}

TEST(AnimationRegistry, ClipsAreSceneData) {
    ComponentRegistry registry;
    registerAnimationComponents(registry);
    const ComponentType* clip = registry.find("AnimationClip");
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->field("times")->list);
    EXPECT_EQ(clip->field("times")->kind, FieldKind::Float);
    EXPECT_TRUE(clip->field("rotations")->list);
    EXPECT_EQ(clip->field("rotations")->kind, FieldKind::Vec3);
    EXPECT_EQ(clip->field("wrap")->kind, FieldKind::String);
    ASSERT_NE(registry.find("Animation"), nullptr);
    EXPECT_EQ(registry.find("Animation")->field("defaultClip")->kind, FieldKind::String);
}

}  // namespace
}  // namespace sw
