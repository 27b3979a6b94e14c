#include "kit/contact_damage.h"

#include <glm/geometric.hpp>

#include "engine/content/content.h"
#include "engine/core/contact.h"
#include "engine/core/scene.h"
#include "kit/damageable.h"

namespace sw::kit {

void ContactDamage::onContact(const Contact& contact) {
    if (spent_ || !contact.other) return;
    // The firing aircraft does not shoot itself as the projectile leaves it.
    SceneObject* shooter = owner.get();
    const auto isShooter = [shooter](const SceneObject& o) {
        return shooter && (&o == shooter || o.isDescendantOf(*shooter));
    };
    if (isShooter(*contact.other)) return;
    // Projectiles pass through each other: a gun pair leaves from one point.
    if (contact.other->get<ContactDamage>()) return;
    spent_ = true;
    const glm::vec3 at = contact.point;
    if (hurts(*contact.other))
        if (Damageable* struck = findDamageable(*contact.other))
            struck->ApplyDamage(damage, shooter);
    if (areaRadius > 0.0f && areaDamage > 0) {
        std::vector<Damageable*> around;
        scene().findAllOfType(around);
        for (Damageable* d : around) {
            auto* c = dynamic_cast<Component*>(d);
            // The blast spares the shooter, as the direct hit does.
            if (!c || &c->object() == contact.other || isShooter(c->object()) ||
                !hurts(c->object()))
                continue;
            if (glm::distance(c->object().position(), at) <= areaRadius)
                d->ApplyDamage(areaDamage, shooter);
        }
    }
    if (effect) spawnTemplate(scene(), effect, at, object().rotation());
    scene().remove(object());
}

void ContactDamage::describe(Fields<ContactDamage>& f) {
    f.add("damage", &ContactDamage::damage)
        .add("owner", &ContactDamage::owner)
        .add("areaRadius", &ContactDamage::areaRadius)
        .add("areaDamage", &ContactDamage::areaDamage)
        .add("effect", &ContactDamage::effect)
        .add("onlyTag", &ContactDamage::onlyTag);
}

}  // namespace sw::kit
