#pragma once
// On a projectile: when it strikes something, the struck object's damageable component
// takes `damage` from the object that fired; with a radius, damageables around the point
// take `areaDamage` too; an optional effect is left at the point; the projectile goes.
// Projectiles do not strike each other, nor the aircraft that fired them.

#include <string>

#include "engine/core/ref.h"
#include "engine/runtime/behaviour.h"

namespace sw::kit {

class ContactDamage : public Behaviour {
  public:
    int damage = 20;
    ObjectRef owner;  // who fired: credited with the damage
    float areaRadius = 0.0f;
    int areaDamage = 0;
    TemplateRef effect;
    std::string onlyTag;  // empty: everything damageable

    void onContact(const Contact& contact) override;

    static void describe(Fields<ContactDamage>& f);

  private:
    bool hurts(const SceneObject& o) const { return onlyTag.empty() || o.tag() == onlyTag; }

    bool spent_ = false;  // one strike per projectile, even if it touches two things at once
};

}  // namespace sw::kit
