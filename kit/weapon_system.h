#pragma once
// An aircraft's weapons: a list of launchers and the one selected. Pilots advance the
// selection and fire the current launcher; an index past the end, or an empty slot,
// fires nothing.

#include <vector>

#include "engine/core/ref.h"
#include "engine/runtime/behaviour.h"
#include "kit/launcher.h"

namespace sw::kit {

class WeaponSystem : public Behaviour {
  public:
    std::vector<Ref<Launcher>> launchers;
    int currentIndex = 0;

    // One on, back to 0 at the end of the list.
    void advance();
    // The current launcher shoots, credited to this object.
    bool fireCurrent();
    Launcher* current() const;

    static void describe(Fields<WeaponSystem>& f);
};

}  // namespace sw::kit
