/*
 * Keeps an index into the launcher list and passes a fire request to the launcher it selects.
 */
#include "kit/weapon_system.h"

namespace sw::kit {

void WeaponSystem::advance() {
    ++currentIndex;
    // With three launchers 2 wraps to 0; with none the index stays 0, which current() answers with
    // null.
    if (currentIndex >= static_cast<int>(launchers.size())) currentIndex = 0;
}

Launcher* WeaponSystem::current() const {
    if (currentIndex < 0 || currentIndex >= static_cast<int>(launchers.size())) return nullptr;
    return launchers[static_cast<std::size_t>(currentIndex)].get();
}

bool WeaponSystem::fireCurrent() {
    Launcher* launcher = current();
    return launcher && launcher->shoot(&object());
}

void WeaponSystem::describe(Fields<WeaponSystem>& f) {
    f.add("launchers", &WeaponSystem::launchers).add("currentIndex", &WeaponSystem::currentIndex);
}

}  // namespace sw::kit
