/*
 * Hides the explosion object at start and shows it on contact with a missile or a bullet. Nothing
 * here hides it again, so later hits leave it showing.
 */
#include "game/flight/whatifdestroyed.h"

#include "engine/core/contact.h"
#include "engine/core/registry.h"
#include "game/state/names.h"

namespace sw::game {

void whatifdestroyed::onStart() {
    if (SceneObject* e = explosion.get()) e->setActive(false);
}

void whatifdestroyed::onContact(const Contact& contact) {
    // A contact can come without another object, and then there is no tag to read.
    if (!contact.other) return;
    const std::string& tag = contact.other->tag();
    if (tag != tags::kMissile && tag != tags::kBullet) return;
    if (SceneObject* e = explosion.get()) e->setActive(true);
}

void whatifdestroyed::describe(Fields<whatifdestroyed>& f) {
    f.add("explosion", &whatifdestroyed::explosion);
}

}  // namespace sw::game
