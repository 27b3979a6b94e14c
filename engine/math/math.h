#pragma once
// Math helpers shared by flight, camera and effects code: the game's Euler angles and
// rotations, blends, damped following and angle arithmetic.
//
// Axes: x right, y up, z forward; angles in degrees; a rotation q turns a vector v into q * v.
// An Euler triple holds (pitch about x, yaw about y, roll about z), applied roll first, then
// pitch, then yaw: q = qYaw * qPitch * qRoll. With these axes:
//   positive yaw turns forward +z toward +x (nose right),
//   positive pitch turns forward +z toward -y (nose down),
//   positive roll turns up +y toward -x (the right wing rises).

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>

namespace sw {

inline constexpr glm::vec3 kWorldRight{1.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 kWorldForward{0.0f, 0.0f, 1.0f};

// --- angles -------------------------------------------------------------------------------

// value wrapped into [0, length); length must be positive.
float wrap(float value, float length);
// degrees wrapped into [0, 360).
float wrapAngle(float degrees);
// The shortest signed turn from `from` to `to`, in (-180, 180].
float angleDifference(float from, float to);

// --- rotations ----------------------------------------------------------------------------

glm::quat eulerToRotation(glm::vec3 degrees);
// Each angle in [0, 360). Pitch comes out in [0, 90] or [270, 360). With the nose straight
// up or down only yaw and roll together are defined; roll then reads 0 and yaw takes it all.
glm::vec3 rotationToEuler(glm::quat rotation);

glm::vec3 forwardOf(glm::quat rotation);
glm::vec3 upOf(glm::quat rotation);
glm::vec3 rightOf(glm::quat rotation);

// A rotation whose forward is `forward` and whose up leans as close to `up` as it can.
// A zero forward gives no rotation; a forward along `up` keeps the world's right as its
// right (so looking straight down is a pure 90° pitch).
glm::quat rotationFacing(glm::vec3 forward, glm::vec3 up = kWorldUp);

// `rotation` turned further about one of its own axes (an axis in its local frame).
glm::quat rotateAboutOwnAxis(glm::quat rotation, glm::vec3 localAxis, float degrees);

// Component-wise blend of two unit rotations along the shorter way round, renormalised;
// t is clamped to [0, 1]. Cheaper than an arc blend and fine for the small steps of a frame.
glm::quat blendRotation(glm::quat a, glm::quat b, float t);

// --- blends and following -----------------------------------------------------------------

// a + (b - a) * t with t clamped to [0, 1].
inline float blend(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
inline glm::vec2 blend(glm::vec2 a, glm::vec2 b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
inline glm::vec3 blend(glm::vec3 a, glm::vec3 b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
inline glm::vec4 blend(glm::vec4 a, glm::vec4 b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// current moved toward target by at most maxStep (never past it).
float stepTowards(float current, float target, float maxStep);
glm::vec3 stepTowards(glm::vec3 current, glm::vec3 target, float maxStep);

// Follows target like a critically damped spring: no wobble, and it never passes the target
// (arriving with speed, it stops there). `velocity` carries the motion between calls;
// smoothTime is about the time to cover 60% of the way from rest; the pull is capped so that
// from rest the speed stays under maxSpeed. A dt <= 0 changes nothing.
float dampTowards(float current, float target, float& velocity, float smoothTime, float dt,
                  float maxSpeed = std::numeric_limits<float>::infinity());
glm::vec3 dampTowards(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                      float dt, float maxSpeed = std::numeric_limits<float>::infinity());

}  // namespace sw
