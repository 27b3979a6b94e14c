/*
 * Checks that blend interpolates floats and GLM vectors linearly and holds t within 0 to 1.
 */
#include <gtest/gtest.h>

#include "engine/math/math.h"
#include "tests/engine/math/vec_near.h"

namespace sw {
namespace {

struct BlendCase {
    float t;
    float expected;  // blending 2 toward 10
};

TEST(Blend, FloatWithClampedT) {
    // A quarter of the way is 2 + 0.25 * (10 - 2) = 4; t of -1 and 5 must stop at the ends, 2 and
    // 10.
    const BlendCase cases[] = {{0, 2}, {1, 10}, {0.25f, 4}, {-1, 2}, {5, 10}};
    for (const BlendCase& c : cases) EXPECT_FLOAT_EQ(c.expected, blend(2.0f, 10.0f, c.t)) << c.t;
}

TEST(Blend, VectorsBlendEveryComponent) {
    EXPECT_EQ(glm::vec2(1, 3), blend(glm::vec2(0, 4), glm::vec2(4, 0), 0.25f));
    EXPECT_EQ(glm::vec2(4, 0), blend(glm::vec2(0, 4), glm::vec2(4, 0), 2.0f));
    // Zero tolerance makes this an exact comparison that still prints both vectors.
    EXPECT_TRUE(test::vecNear({1, -2, 5}, blend(glm::vec3(0, 0, 4), glm::vec3(2, -4, 6), 0.5f), 0));
    EXPECT_EQ(glm::vec3(0, 0, 4), blend(glm::vec3(0, 0, 4), glm::vec3(2, -4, 6), -0.5f));
    EXPECT_EQ(glm::vec4(2, 4, 6, 8), blend(glm::vec4(0), glm::vec4(8, 16, 24, 32), 0.25f));
    EXPECT_EQ(glm::vec4(8, 16, 24, 32), blend(glm::vec4(0), glm::vec4(8, 16, 24, 32), 1.5f));
}

}  // namespace
}  // namespace sw
