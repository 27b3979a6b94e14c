#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/math.h"
#include "tests/engine/math/vec_near.h"

namespace sw {
namespace {

using test::sameRotation;
using test::show;
using test::vecNear;

constexpr float kTol = 1e-5f;

struct TurnCase {
    glm::vec3 euler;  // pitch, yaw, roll
    glm::vec3 in;
    glm::vec3 out;
};

// Each row is worked out by hand from the axis conventions in math.h; the rows with two
// non-zero angles pin the order (roll, then pitch, then yaw).
const TurnCase kTurns[] = {
    {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // yaw right: nose to +x
    {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},  // ...and the right wing to the back
    {{0, -90, 0}, {0, 0, 1}, {-1, 0, 0}},
    {{0, 180, 0}, {0, 0, 1}, {0, 0, -1}},
    {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // pitch: nose down
    {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},   // ...and the roof forward
    {{-90, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 0, 90}, {0, 1, 0}, {-1, 0, 0}},   // roll: roof to the left
    {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},    // ...right wing up
    {{0, 0, 90}, {0, 0, 1}, {0, 0, 1}},    // roll keeps the nose
    {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},  // nose down, then yaw about the world's up
    {{90, 90, 0}, {0, 1, 0}, {1, 0, 0}},
    {{0, 90, 90}, {0, 1, 0}, {0, 0, 1}},   // rolled roof (-x), then yawed to +z
    {{90, 0, 90}, {0, 1, 0}, {-1, 0, 0}},  // rolled roof (-x) is left alone by the pitch
    {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
};

TEST(Rotation, KnownTurnsMoveAxesWhereExpected) {
    for (const TurnCase& c : kTurns) {
        SCOPED_TRACE("euler " + show(c.euler) + " on " + show(c.in));
        EXPECT_TRUE(vecNear(c.out, eulerToRotation(c.euler) * c.in, kTol));
    }
}

TEST(Rotation, ForwardFollowsPitchAndYawWhateverTheRoll) {
    for (float pitch : {-80.0f, -30.0f, 0.0f, 20.0f, 65.0f})
        for (float yaw : {0.0f, 45.0f, 135.0f, 250.0f})
            for (float roll : {0.0f, 33.0f, 270.0f}) {
                glm::vec3 e(pitch, yaw, roll);
                float p = glm::radians(pitch), y = glm::radians(yaw);
                glm::vec3 expected(std::sin(y) * std::cos(p), -std::sin(p),
                                   std::cos(y) * std::cos(p));
                SCOPED_TRACE("euler " + show(e));
                EXPECT_TRUE(vecNear(expected, forwardOf(eulerToRotation(e)), kTol));
            }
}

TEST(Rotation, AxesOfAYawedRotation) {
    glm::quat q = eulerToRotation({0, 90, 0});
    EXPECT_TRUE(vecNear({1, 0, 0}, forwardOf(q), kTol));
    EXPECT_TRUE(vecNear({0, 1, 0}, upOf(q), kTol));
    EXPECT_TRUE(vecNear({0, 0, -1}, rightOf(q), kTol));
}

struct RoundTrip {
    glm::vec3 in;
    glm::vec3 out;    // the angles expected back
    float tolerance;  // degrees
};

const RoundTrip kRoundTrips[] = {
    {{0, 0, 0}, {0, 0, 0}, 1e-4f},
    {{10, 20, 30}, {10, 20, 30}, 1e-3f},
    {{-30, 200, -45}, {330, 200, 315}, 1e-3f},
    {{45, 359.5f, 180}, {45, 359.5f, 180}, 1e-3f},
    {{0, 720, -360}, {0, 0, 0}, 1e-3f},
    {{89, 30, 20}, {89, 30, 20}, 1e-2f},
    {{89.9f, 30, 20}, {89.9f, 30, 20}, 5e-2f},
    {{-89.9f, 300, 100}, {270.1f, 300, 100}, 5e-2f},
    // Nose straight up or down: yaw takes the whole turn about the vertical, roll reads 0.
    {{90, 30, 0}, {90, 30, 0}, 1e-3f},
    {{90, 30, 20}, {90, 10, 0}, 1e-3f},
    {{-90, 30, 20}, {270, 50, 0}, 1e-3f},
    // Pitch past vertical comes back as the same attitude the other way round.
    {{120, 0, 0}, {60, 180, 180}, 1e-3f},
};

TEST(Rotation, EulerRoundTrip) {
    for (const RoundTrip& c : kRoundTrips) {
        SCOPED_TRACE("euler " + show(c.in));
        glm::vec3 back = rotationToEuler(eulerToRotation(c.in));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
            EXPECT_NEAR(0.0f, angleDifference(c.out[i], back[i]), c.tolerance)
                << "angle " << i << " came back as " << back[i];
        }
        EXPECT_TRUE(sameRotation(eulerToRotation(c.in), eulerToRotation(back), 1e-5f));
    }
}

// Close to vertical the single angles are ill-defined, but the attitude must survive.
TEST(Rotation, EulerRoundTripKeepsTheAttitudeNearVertical) {
    for (float pitch : {89.99f, 89.999f, 89.9999f, 89.99999f, 90.0f, -89.9999f, -90.0f, 270.0f})
        for (float yaw : {0.0f, 77.0f, 181.0f})
            for (float roll : {0.0f, 15.0f, 300.0f}) {
                glm::vec3 e(pitch, yaw, roll);
                SCOPED_TRACE("euler " + show(e));
                glm::quat q = eulerToRotation(e);
                glm::vec3 back = rotationToEuler(q);
                for (int i = 0; i < 3; ++i) EXPECT_TRUE(back[i] >= 0.0f && back[i] < 360.0f);
                EXPECT_TRUE(sameRotation(q, eulerToRotation(back), 2e-5f)) << show(back);
            }
}

TEST(Rotation, EulerRoundTripOverAGrid) {
    for (int pitch = -85; pitch <= 85; pitch += 17)
        for (int yaw = 0; yaw < 360; yaw += 23)
            for (int roll = 0; roll < 360; roll += 29) {
                glm::vec3 e(pitch, yaw, roll);
                glm::vec3 back = rotationToEuler(eulerToRotation(e));
                for (int i = 0; i < 3; ++i)
                    ASSERT_NEAR(0.0f, angleDifference(e[i], back[i]), 2e-3f)
                        << "euler " << show(e) << " came back as " << show(back);
            }
}

TEST(Rotation, EulerOfUnnormalisedOrZeroQuaternion) {
    glm::quat q = eulerToRotation({20, 40, 60});
    glm::vec3 back = rotationToEuler(q * 3.0f);
    EXPECT_TRUE(vecNear({20, 40, 60}, back, 1e-3f));
    EXPECT_TRUE(vecNear({0, 0, 0}, rotationToEuler(glm::quat(0, 0, 0, 0)), 0.0f));
}

struct FacingCase {
    glm::vec3 forward;
    glm::vec3 up;
    glm::vec3 expectedForward;
    glm::vec3 expectedUp;
};

const float kR = std::sqrt(0.5f);

const FacingCase kFacings[] = {
    {{0, 0, 1}, {0, 1, 0}, {0, 0, 1}, {0, 1, 0}},
    {{1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}},
    {{0, 0, -5}, {0, 1, 0}, {0, 0, -1}, {0, 1, 0}},
    {{1, 1, 0}, {0, 1, 0}, {kR, kR, 0}, {-kR, kR, 0}},
    {{0, 0, 1}, {0, 3, 1}, {0, 0, 1}, {0, 1, 0}},  // up is only leaned toward
    {{0, 0, 1}, {1, 0, 0}, {0, 0, 1}, {1, 0, 0}},  // banked onto the right side
    // Forward along up: keep the world's right, as a pure pitch would.
    {{0, -1, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}},
    {{0, 2, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, -1}},
    {{0, 0, 1}, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}},  // no up given
    {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}},  // along up and along world right
    {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 0}},  // no forward: no rotation
    {{NAN, 0, 1}, {0, 1, 0}, {0, 0, 1}, {0, 1, 0}},
};

TEST(Rotation, FacingPointsForwardWithUpAsCloseAsItCan) {
    for (const FacingCase& c : kFacings) {
        SCOPED_TRACE("forward " + show(c.forward) + " up " + show(c.up));
        glm::quat q = rotationFacing(c.forward, c.up);
        EXPECT_NEAR(1.0f, glm::length(q), kTol);
        EXPECT_TRUE(vecNear(c.expectedForward, forwardOf(q), kTol));
        EXPECT_TRUE(vecNear(c.expectedUp, upOf(q), kTol));
    }
}

TEST(Rotation, FacingStraightDownIsAPitch) {
    EXPECT_TRUE(sameRotation(eulerToRotation({90, 0, 0}), rotationFacing({0, -1, 0}), kTol));
    EXPECT_TRUE(sameRotation(eulerToRotation({0, 90, 0}), rotationFacing({1, 0, 0}), kTol));
}

TEST(Rotation, FacingAnyDirectionKeepsUpInItsPlane) {
    for (glm::vec3 f :
         {glm::vec3(0.3f, -0.2f, 0.9f), glm::vec3(-1, 0.5f, -2), glm::vec3(0, 0.7f, -0.1f)})
        for (glm::vec3 up : {glm::vec3(0, 1, 0), glm::vec3(0.2f, 1, -0.3f), glm::vec3(1, 0, 0)}) {
            SCOPED_TRACE("forward " + show(f) + " up " + show(up));
            glm::quat q = rotationFacing(f, up);
            glm::vec3 n = glm::normalize(f);
            EXPECT_TRUE(vecNear(n, forwardOf(q), kTol));
            EXPECT_TRUE(vecNear(glm::normalize(up - n * glm::dot(n, up)), upOf(q), kTol));
        }
}

TEST(Rotation, TurnAboutOwnAxisUsesTheLocalFrame) {
    glm::quat yawed = eulerToRotation({0, 90, 0});
    // Pitching down about its own right wing (world -z) sends the nose to -y; the world's
    // x axis is now its nose, so a world-frame turn would have left the nose alone.
    glm::quat q = rotateAboutOwnAxis(yawed, {1, 0, 0}, 90);
    EXPECT_TRUE(vecNear({0, -1, 0}, forwardOf(q), kTol));
    EXPECT_TRUE(sameRotation(eulerToRotation({90, 90, 0}), q, kTol));
    EXPECT_TRUE(
        sameRotation(eulerToRotation({0, 90, 30}), rotateAboutOwnAxis(yawed, {0, 0, 4}, 30), kTol));
    EXPECT_TRUE(sameRotation(yawed, rotateAboutOwnAxis(yawed, {0, 0, 0}, 30), 0.0f));
}

TEST(Rotation, BlendEndsAndClamp) {
    glm::quat a = eulerToRotation({10, 20, 30});
    glm::quat b = eulerToRotation({-40, 100, 5});
    EXPECT_TRUE(sameRotation(a, blendRotation(a, b, 0), kTol));
    EXPECT_TRUE(sameRotation(b, blendRotation(a, b, 1), kTol));
    EXPECT_TRUE(sameRotation(a, blendRotation(a, b, -2), kTol));
    EXPECT_TRUE(sameRotation(b, blendRotation(a, b, 3), kTol));
    EXPECT_NEAR(1.0f, glm::length(blendRotation(a, b, 0.37f)), kTol);
}

TEST(Rotation, BlendTakesTheShorterWay) {
    glm::quat none(1, 0, 0, 0);
    // The same quarter turn written with the opposite sign: halfway is still an eighth turn.
    glm::quat quarter = -eulerToRotation({0, 90, 0});
    EXPECT_TRUE(
        sameRotation(eulerToRotation({0, 45, 0}), blendRotation(none, quarter, 0.5f), kTol));
    // 350° to 10° goes through 0°, not round through 180°.
    glm::quat mid = blendRotation(eulerToRotation({0, 350, 0}), eulerToRotation({0, 10, 0}), 0.5f);
    EXPECT_TRUE(vecNear({0, 0, 1}, forwardOf(mid), kTol));
}

}  // namespace
}  // namespace sw
