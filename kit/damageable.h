#pragma once
// What the kit's weapons hurt: a component that takes damage from a killer (the object
// that fired, or the object touched; may be null). The game's damage manager is one.

namespace sw {
class SceneObject;
}

namespace sw::kit {

class Damageable {
  public:
    virtual ~Damageable() = default;
    virtual void ApplyDamage(int damage, SceneObject* killer) = 0;
};

// The first damageable component on the object, or null.
Damageable* findDamageable(const SceneObject& object);

}  // namespace sw::kit
