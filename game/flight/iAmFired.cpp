/*
 * Runs the shared projectile step each frame and keeps the last distance measured; a negative
 * result leaves dist alone.
 */
#include "game/flight/iAmFired.h"

#include "engine/core/scene_object.h"
#include "game/flight/projectile_flight.h"

namespace sw::game {

void iAmFired::onFrame() {
    const double d = flyProjectile(*this, sight_, object().parent() == nullptr);
    if (d >= 0.0) dist = d;
}

}  // namespace sw::game
