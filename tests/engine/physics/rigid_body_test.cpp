/*
 * Runs bodies for a set number of frames and compares where they end with sums over fixed steps.
 * Bodies are built while the scene loads, some with a script: a StepDriver acts in the physics
 * hook, ahead of the step that uses its torque or velocity, and a Driver acts once a frame. The
 * two rates differ, so a dynamic body's path is reckoned in steps and the kinematic pusher's in
 * frames.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "physics_fixture.h"

namespace sw::test {
namespace {

// 60 frames at 1/60 s are 50 physics steps of 0.02 s.
constexpr int kOneSecond = 60;

// Runs `each` in every physics hook.
class StepDriver : public Behaviour {
  public:
    explicit StepDriver(std::function<void(SceneObject&)> each) : each(std::move(each)) {}
    std::function<void(SceneObject&)> each;
    void onPhysicsStep() override { each(object()); }
};

// The rigid body keeps its defaults, dynamic and under gravity, unless the caller changes them
// through the returned object while the scene is being built.
SceneObject& ball(Scene& s, glm::vec3 position) {
    SceneObject& o = s.createObject("ball");
    o.setLocalPosition(position);
    o.add<SphereCollider>().radius = 0.5f;
    o.add<RigidBody>();
    return o;
}

TEST_F(PhysicsTest, GravityPullsADynamicBodyOnlyWhileItIsOn) {
    for (bool gravity : {true, false}) {
        load([&](Scene& s) { ball(s, {0, 100, 0}).get<RigidBody>()->useGravity = gravity; });
        frames(kOneSecond);
        SceneObject& o = *engine.scene()->find("ball");
        const RigidBody& body = *o.get<RigidBody>();
        // Semi-implicit Euler over 50 steps: v = -g t, and y falls by g dt² (1 + ... + 50).
        EXPECT_NEAR(body.velocity().y, gravity ? -9.81f : 0.0f, 1e-3f);
        // The sum 1 + ... + 50 is 1275 and dt² is 0.0004, so the ball falls 5.003 units. The
        // continuous formula gives 4.905, outside the tolerance: the expected value belongs to
        // this step size.
        EXPECT_NEAR(o.position().y, gravity ? 100.0f - 9.81f * 0.0004f * 1275.0f : 100.0f, 1e-2f);
        EXPECT_EQ(o.position(), body.position());
    }
}

TEST_F(PhysicsTest, VelocityMovesTheBodyAndDragTakesItsShareEachStep) {
    for (float drag : {0.0f, 1.0f}) {
        load([&](Scene& s) {
            RigidBody& body = *ball(s, {0, 0, 0}).get<RigidBody>();
            body.useGravity = false;
            body.drag = drag;
            body.setVelocity({0, 0, 10});  // before the body is in the world: kept for it
        });
        frames(kOneSecond);
        const SceneObject& o = *engine.scene()->find("ball");
        const float keep = 1.0f - drag * 0.02f;
        float travelled = 0.0f, speed = 10.0f;
        // Drag comes off before the move, so each step travels at the reduced speed. With drag 1 a
        // step keeps 0.98, which leaves a speed of about 3.64 and a distance of 6.23 after 50
        // steps; without drag both are 10.
        for (int i = 0; i < 50; ++i) travelled += (speed *= keep) * 0.02f;
        EXPECT_NEAR(o.get<RigidBody>()->velocity().z, speed, 1e-3f) << drag;
        EXPECT_NEAR(o.position().z, travelled, 1e-3f) << drag;
    }
}

TEST_F(PhysicsTest, TorqueSpinsABodyAboutItsAxis) {
    load([&](Scene& s) {
        SceneObject& o = ball(s, {0, 0, 0});
        o.get<RigidBody>()->useGravity = false;
        o.get<RigidBody>()->angularDrag = 0.0f;
        o.add<StepDriver>([](SceneObject& self) { self.get<RigidBody>()->addTorque({0, 1, 0}); });
    });
    frames(kOneSecond / 2);
    const SceneObject& o = *engine.scene()->find("ball");
    const glm::vec3 spin = o.get<RigidBody>()->angularVelocity();
    // A loose bound, since the rate depends on mass and inertia that the test leaves at their
    // defaults.
    EXPECT_GT(spin.y, 0.5f);
    EXPECT_NEAR(spin.x, 0.0f, 1e-4f);
    EXPECT_NEAR(spin.z, 0.0f, 1e-4f);
    // Turned about y only: its up axis still points up, its forward has swung towards +x.
    EXPECT_NEAR(o.up().y, 1.0f, 1e-4f);
    EXPECT_GT(o.forward().x, 0.1f);
}

// The flight model's step: set the body's rotation, then its velocity along the new nose.
TEST_F(PhysicsTest, ARotationSetInAPhysicsHookSteersTheVelocitySetAfterIt) {
    const glm::quat heading = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    load([&](Scene& s) {
        SceneObject& o = ball(s, {0, 0, 0});
        o.get<RigidBody>()->useGravity = false;
        o.add<StepDriver>([&](SceneObject& self) {
            RigidBody& body = *self.get<RigidBody>();
            body.setRotation(heading);
            // rotation() must give the heading just set. With the old one the first step would
            // carry the ball 50 * 0.02 = 1 unit along z and fail the check below.
            body.setVelocity(body.rotation() * glm::vec3(0, 0, 1) * 50.0f);
        });
    });
    frames(kOneSecond);
    const SceneObject& o = *engine.scene()->find("ball");
    EXPECT_NEAR(o.position().x, 50.0f, 1e-2f);
    EXPECT_NEAR(o.position().z, 0.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(o.rotation(), heading), 1.0f, 1e-5f);
}

TEST_F(PhysicsTest, ABodyLandingOnTheGroundTouchesItOnceAndComesToRest) {
    load([&](Scene& s) {
        logContacts(box(s, "ground", {0, -1, 0}, {20, 2, 20}));
        // The ball falls 2.5 units, then rests with its centre one radius above the ground's top
        // at y 0. Lying there for the remaining time must add no notes.
        logContacts(ball(s, {0, 3, 0}));
    });
    frames(3 * kOneSecond);
    EXPECT_EQ(texts(), (std::vector<std::string>{"ball touched ground", "ground touched ball"}));
    const SceneObject& o = *engine.scene()->find("ball");
    EXPECT_NEAR(o.position().y, 0.5f, 0.05f);
    for (const ContactNote& n : notes) {
        if (n.text == "ground touched ball") {
            // The ground hears the ball's velocity relative to itself, so downward is negative.
            // The fall ends at about 7 units a second; a value taken after the ball had stopped
            // would fail.
            EXPECT_LT(n.contact.relativeVelocity.y, -1.0f) << "the ball came down";
        }
    }
}

TEST_F(PhysicsTest, AKinematicBodyFollowsItsObjectAndPushesADynamicOne) {
    load([&](Scene& s) {
        SceneObject& pusher = box(s, "pusher", {-3, 0, 0}, {1, 2, 2});
        pusher.add<RigidBody>().isKinematic = true;
        pusher.add<Driver>([](SceneObject& o, std::uint64_t) {
            // The pusher's face is 2 units from the ball and closes that in 40 frames; after 120
            // it stands at x 3.5. The body takes its place from the object, so the script's own
            // sum is what the test expects.
            o.setPosition(o.position() + glm::vec3(0.05f, 0, 0));
        });
        logContacts(pusher);
        ball(s, {0, 0, 0}).get<RigidBody>()->useGravity = false;
    });
    frames(2 * kOneSecond);
    Scene& s = *engine.scene();
    EXPECT_NEAR(s.find("pusher")->position().x, -3.0f + 0.05f * 2 * kOneSecond, 1e-3f);
    EXPECT_GT(s.find("ball")->position().x, 1.0f);
    EXPECT_EQ(texts(), (std::vector<std::string>{"pusher touched ball"}));
}

TEST_F(PhysicsTest, SwitchingARigidBodyOffLeavesItsCollidersAsScenery) {
    load([&](Scene& s) { ball(s, {0, 10, 0}); });
    frames(kOneSecond / 2);
    Scene& s = *engine.scene();
    SceneObject& o = *s.find("ball");
    o.get<RigidBody>()->setEnabled(false);
    const float stoppedAt = o.position().y;
    frames(kOneSecond / 2);
    // Compared exactly, because no step may move the object while its body is off. The collider
    // stays too: the ray below finds its top 0.5 above the centre.
    EXPECT_EQ(o.position().y, stoppedAt);
    const auto hit = raycast(s, {0, 20, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 20.0f - stoppedAt - 0.5f, 1e-3f);
    o.get<RigidBody>()->setEnabled(true);
    frames(kOneSecond / 2);
    EXPECT_LT(o.position().y, stoppedAt - 0.1f) << "falls on, from the speed it had";
}

}  // namespace
}  // namespace sw::test
