#pragma once
// Closeness checks for GLM values that print both sides on failure.

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <sstream>

namespace sw::test {

inline std::string show(glm::vec3 v) {
    std::ostringstream s;
    s << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return s.str();
}

inline testing::AssertionResult vecNear(glm::vec3 expected, glm::vec3 actual, float tolerance) {
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(expected[i] - actual[i]) <= tolerance))
            return testing::AssertionFailure()
                   << "expected " << show(expected) << ", got " << show(actual);
    return testing::AssertionSuccess();
}

// Two rotations agree when they carry each axis to the same place (a quaternion and its
// negation are the same rotation).
inline testing::AssertionResult sameRotation(glm::quat expected, glm::quat actual,
                                             float tolerance) {
    const glm::vec3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (glm::vec3 axis : axes) {
        glm::vec3 e = glm::normalize(expected) * axis;
        glm::vec3 a = glm::normalize(actual) * axis;
        for (int i = 0; i < 3; ++i)
            if (!(std::fabs(e[i] - a[i]) <= tolerance))
                return testing::AssertionFailure() << "axis " << show(axis) << " goes to "
                                                   << show(a) << ", expected " << show(e);
    }
    return testing::AssertionSuccess();
}

}  // namespace sw::test
