/*
 * Exercises stepTowards, which moves by a bounded step, and dampTowards, which follows a
 * critically damped spring. Each dampTowards call updates the velocity passed to it, so the tests
 * carry the same variable from frame to frame. The results are compared with a closed-form spring,
 * with limits on overshoot and speed, and between the scalar and vector forms.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/math.h"
#include "tests/engine/math/vec_near.h"

namespace sw {
namespace {

struct StepCase {
    float current, target, maxStep, expected;
};

TEST(StepTowards, MovesAtMostTheStepAndNeverPast) {
    const StepCase cases[] = {
        {0, 10, 3, 3}, {0, 10, 20, 10}, {10, 0, 3, 7}, {5, 5, 1, 5}, {-2, -3, 0.5f, -2.5f},
    };
    for (const StepCase& c : cases)
        EXPECT_FLOAT_EQ(c.expected, stepTowards(c.current, c.target, c.maxStep))
            << c.current << " -> " << c.target << " by " << c.maxStep;
}

TEST(StepTowards, VectorStepIsAlongTheLine) {
    // The offset has length 5, so a step of 1 lands at (3, 4, 0) / 5 = (0.6, 0.8, 0).
    EXPECT_TRUE(test::vecNear({0.6f, 0.8f, 0}, stepTowards(glm::vec3(0), {3, 4, 0}, 1), 1e-6f));
    EXPECT_EQ(glm::vec3(3, 4, 0), stepTowards(glm::vec3(0), {3, 4, 0}, 5));
    // Start and target coincide, so there is no direction to normalise; a NaN would fail this
    // comparison.
    EXPECT_EQ(glm::vec3(1, 1, 1), stepTowards(glm::vec3(1), glm::vec3(1), 0));
}

// A critically damped spring released at rest `distance` short of its target, t seconds on.
float springFromRest(float distance, float smoothTime, float t) {
    float omega = 2.0f / smoothTime;
    // At t = 0 this gives -distance with zero slope, matching a release at rest.
    return -distance * (1.0f + omega * t) * std::exp(-omega * t);
}

TEST(DampTowards, FollowsTheCriticallyDampedSpringAtAnyFrameRate) {
    // Off by at most 0.2% of the distance; a plain Euler step is off by several percent.
    const float kTarget = 4.0f, kStart = -6.0f, kSmooth = 0.25f;
    for (int fps : {30, 60, 144}) {
        float x = kStart, v = 0.0f, dt = 1.0f / static_cast<float>(fps);
        for (int i = 1; i <= fps; ++i) {
            x = dampTowards(x, kTarget, v, kSmooth, dt);
            // Time comes from the step count, not a running sum, so rounding does not pile up over
            // the second.
            float t = static_cast<float>(i) * dt;
            ASSERT_NEAR(kTarget + springFromRest(kTarget - kStart, kSmooth, t), x, 2e-2f)
                << fps << " fps, t = " << t;
        }
    }
}

TEST(DampTowards, ApproachesFromRestWithoutOvershootAndArrives) {
    // Starting from 0 lets the same magnitude checks serve a positive and a negative target.
    for (float target : {1.0f, -250.0f}) {
        float x = 0.0f, v = 0.0f, last = 0.0f;
        for (int i = 0; i < 3 * 60; ++i) {
            x = dampTowards(x, target, v, 0.3f, 1.0f / 60.0f);
            ASSERT_LE(std::fabs(x), std::fabs(target)) << "passed the target at step " << i;
            ASSERT_GE(std::fabs(x), std::fabs(last)) << "turned back at step " << i;
            last = x;
        }
        EXPECT_NEAR(target, x, std::fabs(target) * 1e-4f);
    }
}

TEST(DampTowards, ArrivingWithSpeedStopsAtTheTarget) {
    // At 100 units a second one frame covers about 1.67 units undamped, well past a target 1 unit
    // away.
    float x = 0.0f, v = 100.0f;
    x = dampTowards(x, 1.0f, v, 0.5f, 1.0f / 60.0f);
    EXPECT_EQ(1.0f, x);
    EXPECT_EQ(0.0f, v);
    // Leftover velocity would push x off the target in these later frames.
    for (int i = 0; i < 30; ++i) x = dampTowards(x, 1.0f, v, 0.5f, 1.0f / 60.0f);
    EXPECT_EQ(1.0f, x);
}

TEST(DampTowards, MaxSpeedCapsTheSpeedButStillArrives) {
    // At 5 units a second the 10 units need at least 2 seconds, so the 8 simulated seconds leave
    // room to settle.
    const float kDt = 1.0f / 60.0f, kMaxSpeed = 5.0f;
    float x = 0.0f, v = 0.0f;
    // Uncapped, this spring would peak near 25 units a second.
    for (int i = 0; i < 8 * 60; ++i) {
        float next = dampTowards(x, 10.0f, v, 0.3f, kDt, kMaxSpeed);
        ASSERT_LE((next - x) / kDt, kMaxSpeed * 1.001f) << "step " << i;
        x = next;
    }
    EXPECT_NEAR(10.0f, x, 1e-3f);
}

TEST(DampTowards, NoTimeNoChange) {
    float v = 2.0f;
    EXPECT_EQ(3.0f, dampTowards(3.0f, 10.0f, v, 0.2f, 0.0f));
    EXPECT_EQ(3.0f, dampTowards(3.0f, 10.0f, v, 0.2f, -1.0f));
    EXPECT_EQ(2.0f, v);
}

TEST(DampTowards, ZeroSmoothTimeLandsAtOnce) {
    float v = 0.0f;
    float x = dampTowards(0.0f, 10.0f, v, 0.0f, 1.0f / 60.0f);
    EXPECT_NEAR(10.0f, x, 1e-3f);
    // The velocity feeds the next call, so it must not become infinite or NaN here.
    EXPECT_TRUE(std::isfinite(v));
}

TEST(DampTowards, VectorMatchesTheScalarSpringAlongItsLine) {
    const glm::vec3 kDir = glm::normalize(glm::vec3(2, -1, 2));
    glm::vec3 p(0.0f), pv(0.0f);
    float s = 0.0f, sv = 0.0f;
    for (int i = 0; i < 90; ++i) {
        p = dampTowards(p, kDir * 6.0f, pv, 0.4f, 1.0f / 60.0f);
        s = dampTowards(s, 6.0f, sv, 0.4f, 1.0f / 60.0f);
        ASSERT_TRUE(test::vecNear(kDir * s, p, 1e-4f)) << "step " << i;
    }
}

TEST(DampTowards, VectorMaxSpeedLimitsTheLengthNotEachComponent) {
    const float kDt = 1.0f / 60.0f, kMaxSpeed = 2.0f;
    // The target is diagonal so that a cap on each component would show: 2 on both x and y makes a
    // length of about 2.83, over the limit.
    glm::vec3 p(0.0f), v(0.0f), target(10, 10, 0);
    for (int i = 0; i < 120; ++i) {
        glm::vec3 next = dampTowards(p, target, v, 0.2f, kDt, kMaxSpeed);
        ASSERT_LE(glm::length(next - p) / kDt, kMaxSpeed * 1.001f) << "step " << i;
        p = next;
    }
}

TEST(DampTowards, VectorArrivingWithSpeedStopsAtTheTarget) {
    glm::vec3 v(0, 0, 200);
    glm::vec3 p = dampTowards(glm::vec3(0), {0, 0, 1}, v, 0.5f, 1.0f / 60.0f);
    EXPECT_EQ(glm::vec3(0, 0, 1), p);
    EXPECT_EQ(glm::vec3(0), v);
}

}  // namespace
}  // namespace sw
