/*
 * Checks only the object's own components, in their order, skipping removed ones; children are not
 * searched.
 */
#include "kit/damageable.h"

#include "engine/core/scene_object.h"

namespace sw::kit {

Damageable* findDamageable(const SceneObject& object) {
    for (const auto& c : object.components())
        if (!c->removed())
            if (auto* d = dynamic_cast<Damageable*>(c.get())) return d;
    return nullptr;
}

}  // namespace sw::kit
