/*
 * Checks wrapAngle, wrap and angleDifference with tables of inputs and separate probes at the ends
 * of the range. Wrapped angles must land from 0 up to but not including 360, and a half turn must
 * come out as +180, not -180.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/math.h"

namespace sw {
namespace {

struct WrapCase {
    float in;
    float out;
};

TEST(Angles, WrapAngleIntoZeroTo360) {
    const WrapCase cases[] = {
        {0, 0},    {360, 0},         {720, 0},        {-720, 0},      {-90, 270},
        {450, 90}, {359.5f, 359.5f}, {-359.5f, 0.5f}, {1e-3f, 1e-3f}, {-1e-3f, 359.999f},
    };
    for (const WrapCase& c : cases) EXPECT_NEAR(c.out, wrapAngle(c.in), 1e-3f) << "in " << c.in;
}

TEST(Angles, WrapNeverReturnsTheUpperEndOrMinusZero) {
    // These round to 360 if wrapped naively in float.
    for (float in : {-1e-6f, -1e-10f, -360.00001f, 359.99999f * 3}) {
        float out = wrapAngle(in);
        EXPECT_GE(out, 0.0f) << "in " << in;
        EXPECT_LT(out, 360.0f) << "in " << in;
    }
    // Minus zero compares equal to zero, so the EXPECT_GE above would accept it; only the sign bit
    // tells them apart.
    EXPECT_FALSE(std::signbit(wrapAngle(-0.0f)));
    EXPECT_FALSE(std::signbit(wrapAngle(-360.0f)));
}

TEST(Angles, WrapAnyLength) {
    EXPECT_FLOAT_EQ(1.5f, wrap(5.5f, 2.0f));
    EXPECT_FLOAT_EQ(1.5f, wrap(-0.5f, 2.0f));
    EXPECT_FLOAT_EQ(0.0f, wrap(-4.0f, 2.0f));
}

struct DiffCase {
    float from, to, diff;
};

TEST(Angles, DifferenceIsTheShortestSignedTurn) {
    // Both half turns give +180. Past that the sign flips: 0 to 190 is 190 - 360 = -170.
    const DiffCase cases[] = {
        {10, 30, 20},  {30, 10, -20},  {350, 10, 20},    {10, 350, -20}, {0, 180, 180},
        {180, 0, 180}, {0, 190, -170}, {720, 0, 0},      {-45, 45, 90},  {90, -270, 0},
        {0, 179, 179}, {0, 181, -179}, {-170, 170, -20},
    };
    for (const DiffCase& c : cases)
        EXPECT_NEAR(c.diff, angleDifference(c.from, c.to), 1e-4f) << c.from << " -> " << c.to;
}

}  // namespace
}  // namespace sw
