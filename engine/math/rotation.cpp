#include <cmath>

#include "engine/math/math.h"

namespace sw {

namespace {

// Below this cosine of the pitch, the nose counts as straight up or down: yaw and roll then
// turn about the same axis and only their sum (or difference) is defined.
constexpr double kGimbalLockCos = 1e-6;
constexpr float kTinyLength = 1e-6f;

float degreesOf(double radians) {
    return wrapAngle(static_cast<float>(glm::degrees(radians)));
}

}  // namespace

glm::quat eulerToRotation(glm::vec3 degrees) {
    glm::quat pitch = glm::angleAxis(glm::radians(degrees.x), kWorldRight);
    glm::quat yaw = glm::angleAxis(glm::radians(degrees.y), kWorldUp);
    glm::quat roll = glm::angleAxis(glm::radians(degrees.z), kWorldForward);
    return yaw * pitch * roll;
}

glm::vec3 rotationToEuler(glm::quat rotation) {
    // In double: near a straight-up nose the angles hang on small differences of terms.
    double w = rotation.w, x = rotation.x, y = rotation.y, z = rotation.z;
    double n = std::sqrt(w * w + x * x + y * y + z * z);
    if (!(n > 0.0)) return glm::vec3(0.0f);
    w /= n, x /= n, y /= n, z /= n;

    // The needed entries of the rotation matrix m[row][column] = yaw * pitch * roll:
    //   m[1][2] = -sin(pitch); m[1][0], m[1][1] = cos(pitch) * (sin, cos)(roll);
    //   m[0][2], m[2][2] = cos(pitch) * (sin, cos)(yaw).
    double m00 = 1.0 - 2.0 * (y * y + z * z);
    double m02 = 2.0 * (x * z + w * y);
    double m10 = 2.0 * (x * y + w * z);
    double m11 = 1.0 - 2.0 * (x * x + z * z);
    double m12 = 2.0 * (y * z - w * x);
    double m20 = 2.0 * (x * z - w * y);
    double m22 = 1.0 - 2.0 * (x * x + y * y);

    double cosPitch = std::sqrt(m10 * m10 + m11 * m11);
    double pitch = std::atan2(-m12, cosPitch);
    double yaw, roll;
    if (cosPitch > kGimbalLockCos) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // With roll 0 the first column reads (cos yaw, 0, -sin yaw).
        yaw = std::atan2(-m20, m00);
        roll = 0.0;
    }
    return {degreesOf(pitch), degreesOf(yaw), degreesOf(roll)};
}

glm::vec3 forwardOf(glm::quat rotation) {
    return rotation * kWorldForward;
}
glm::vec3 upOf(glm::quat rotation) {
    return rotation * kWorldUp;
}
glm::vec3 rightOf(glm::quat rotation) {
    return rotation * kWorldRight;
}

glm::quat rotationFacing(glm::vec3 forward, glm::vec3 up) {
    float len = glm::length(forward);
    if (!(len > kTinyLength)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    glm::vec3 f = forward / len;

    glm::vec3 right = glm::cross(up, f);
    if (!(glm::length(right) > kTinyLength)) right = kWorldRight - f * glm::dot(f, kWorldRight);
    if (!(glm::length(right) > kTinyLength)) right = glm::cross(kWorldUp, f);
    right = glm::normalize(right);
    glm::vec3 trueUp = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

glm::quat rotateAboutOwnAxis(glm::quat rotation, glm::vec3 localAxis, float degrees) {
    float len = glm::length(localAxis);
    if (!(len > kTinyLength)) return rotation;
    return rotation * glm::angleAxis(glm::radians(degrees), localAxis / len);
}

glm::quat blendRotation(glm::quat a, glm::quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (glm::dot(a, b) < 0.0f) b = -b;
    glm::quat r = a * (1.0f - t) + b * t;
    float len = glm::length(r);
    if (!(len > kTinyLength)) return a;
    return r / len;
}

}  // namespace sw
