#pragma once
// Each player aid has its own preference key (game/state/keys.h) that hides it when it is
// 1; a key never written reads 0, so every aid shows until the player turns it off. The
// aids read their key every frame, so a switch takes effect at once.

#include <string_view>

#include "engine/core/component.h"
#include "engine/prefs/prefs.h"

namespace sw::game {

inline bool aidShown(const PrefStore& prefs, std::string_view offKey) {
    return prefs.getInt(offKey) != 1;
}

// Shows or hides what an aid draws (a sprite, a label) without stopping the aid itself.
inline void showPart(Component* part, bool shown) {
    if (part && part->enabled() != shown) part->setEnabled(shown);
}

}  // namespace sw::game
