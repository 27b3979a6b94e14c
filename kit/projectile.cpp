/*
 * Moves the object along its forward axis by speed times frame time; at 400, a 0.02 second frame
 * covers 8 units.
 */
#include "kit/projectile.h"

#include "engine/runtime/engine.h"

namespace sw::kit {

void Projectile::onStart() {
    scheduleOnce([this] { scene().remove(object()); }, lifetime);
}

void Projectile::onFrame() {
    object().setPosition(object().position() + object().forward() * (speed * time().frameTime()));
}

void Projectile::describe(Fields<Projectile>& f) {
    f.add("speed", &Projectile::speed).add("lifetime", &Projectile::lifetime);
}

}  // namespace sw::kit
