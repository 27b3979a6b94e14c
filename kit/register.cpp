/*
 * Adds component types to the registry it is given, each under a string key. Changing a key would
 * break scene files that still use the old one.
 */
#include "kit/register.h"

#include "engine/core/registry.h"
#include "kit/ai_pilot.h"
#include "kit/cockpit_indicator.h"
#include "kit/contact_damage.h"
#include "kit/launcher.h"
#include "kit/projectile.h"
#include "kit/weapon_system.h"

namespace sw::kit {

void registerKitComponents(ComponentRegistry& registry) {
    registry.add<Launcher>("Launcher");
    registry.add<WeaponSystem>("WeaponSystem");
    registry.add<ContactDamage>("ContactDamage");
    registry.add<Projectile>("Projectile");
    registry.add<CockpitIndicator>("CockpitIndicator");
    registry.add<AIPilot>("AIPilot");
}

}  // namespace sw::kit
