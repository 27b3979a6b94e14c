/*
 * Turns its object a little each frame about its switched-on local axes.
 */
#include "game/flight/ObjectRotation.h"

#include "engine/math/math.h"
#include "engine/runtime/engine.h"

namespace sw::game {

void ObjectRotation::onFrame() {
    // Scaled by the frame time to keep the spin even: 90 degrees a second over a 0.02 second frame
    // is 1.8 degrees.
    const float degrees = speed * time().frameTime();
    glm::quat r = object().localRotation();
    // Each turn builds on the one before, so with several axes on their order affects the result.
    if (x) r = rotateAboutOwnAxis(r, kWorldRight, degrees);
    if (y) r = rotateAboutOwnAxis(r, kWorldUp, degrees);
    if (z) r = rotateAboutOwnAxis(r, kWorldForward, degrees);
    if (x || y || z) object().setLocalRotation(r);
}

void ObjectRotation::describe(Fields<ObjectRotation>& f) {
    f.add("speed", &ObjectRotation::speed)
        .add("x", &ObjectRotation::x)
        .add("y", &ObjectRotation::y)
        .add("z", &ObjectRotation::z);
}

}  // namespace sw::game
