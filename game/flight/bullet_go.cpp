/*
 * Moves the bullet every frame through flyProjectile, while a separate one-second schedule counts
 * its age.
 */
#include "game/flight/bullet_go.h"

#include "engine/core/scene.h"
#include "game/flight/projectile_flight.h"

namespace sw::game {

void bullet_go::onStart() {
    scheduleRepeating(
        [this] {
            // A described count above 0 shortens the life: starting at 4, the sixth tick removes
            // the bullet.
            if (++count >= kLifetimeSeconds) scene().remove(object());
        },
        1.0, 1.0);
}

void bullet_go::onFrame() {
    const double d = flyProjectile(*this, sight_, true);
    // A negative result leaves the last distance in place.
    if (d >= 0.0) distt = d;
}

void bullet_go::describe(Fields<bullet_go>& f) {
    f.add("count", &bullet_go::count);
}

}  // namespace sw::game
