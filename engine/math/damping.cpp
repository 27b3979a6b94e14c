#include <cmath>

#include "engine/math/math.h"

namespace sw {

namespace {

constexpr float kMinSmoothTime = 1e-4f;

// exp(-x) by a rational fit, close to it for the x of a frame step. Being plain arithmetic
// it comes out bit-identical on every platform, which keeps replays of a run reproducible.
float decay(float x) {
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

}  // namespace

float stepTowards(float current, float target, float maxStep) {
    float d = target - current;
    if (std::fabs(d) <= maxStep) return target;
    return current + std::copysign(maxStep, d);
}

glm::vec3 stepTowards(glm::vec3 current, glm::vec3 target, float maxStep) {
    glm::vec3 d = target - current;
    float len = glm::length(d);
    if (len <= maxStep || len == 0.0f) return target;
    return current + d * (maxStep / len);
}

// The spring's state is solved exactly over dt (with decay() standing in for exp), so the
// result barely depends on the frame rate.
float dampTowards(float current, float target, float& velocity, float smoothTime, float dt,
                  float maxSpeed) {
    if (!(dt > 0.0f)) return current;
    smoothTime = std::max(smoothTime, kMinSmoothTime);
    float omega = 2.0f / smoothTime;
    float e = decay(omega * dt);
    float maxOffset = std::max(0.0f, maxSpeed * smoothTime);
    float offset = std::clamp(current - target, -maxOffset, maxOffset);
    float pull = (velocity + omega * offset) * dt;
    velocity = (velocity - omega * pull) * e;
    float result = current - offset + (offset + pull) * e;
    // Arriving with speed would carry it past the target; stop there instead.
    if ((target - current > 0.0f) == (result > target) && result != target) {
        velocity = 0.0f;
        return target;
    }
    return result;
}

glm::vec3 dampTowards(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                      float dt, float maxSpeed) {
    if (!(dt > 0.0f)) return current;
    smoothTime = std::max(smoothTime, kMinSmoothTime);
    float omega = 2.0f / smoothTime;
    float e = decay(omega * dt);
    float maxOffset = std::max(0.0f, maxSpeed * smoothTime);
    glm::vec3 offset = current - target;
    float len = glm::length(offset);
    if (len > maxOffset) offset *= maxOffset / len;
    glm::vec3 pull = (velocity + omega * offset) * dt;
    velocity = (velocity - omega * pull) * e;
    glm::vec3 result = current - offset + (offset + pull) * e;
    if (glm::dot(target - current, result - target) > 0.0f) {
        velocity = glm::vec3(0.0f);
        return target;
    }
    return result;
}

}  // namespace sw
