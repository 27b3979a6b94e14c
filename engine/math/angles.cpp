#include <cassert>
#include <cmath>

#include "engine/math/math.h"

namespace sw {

float wrap(float value, float length) {
    assert(length > 0.0f && "wrap needs a positive length");
    if (!(length > 0.0f)) return 0.0f;
    float r = std::fmod(value, length);
    if (r < 0.0f) r += length;
    // A tiny negative value plus length rounds to length itself in float.
    if (r >= length) r = 0.0f;
    return r + 0.0f;  // turns -0 into +0
}

float wrapAngle(float degrees) {
    return wrap(degrees, 360.0f);
}

float angleDifference(float from, float to) {
    float d = wrapAngle(to - from);
    return d > 180.0f ? d - 360.0f : d;
}

}  // namespace sw
