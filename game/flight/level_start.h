#pragma once
// Whether a script starts with its level, in the level's first frame, or later: a copy
// spawned into a level under way, a fighter sent up by a spawner, must not set the
// mission's records (the outcome, the coins earned) back to their start.

#include "engine/core/time.h"
#include "engine/runtime/behaviour.h"

namespace sw::game {

inline bool startsWithTheLevel(const Behaviour& script) {
    const GameClock& clock = script.time();
    return clock.sinceSceneLoad() <= 1.5 * static_cast<double>(clock.frameTime());
}

}  // namespace sw::game
