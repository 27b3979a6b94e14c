#pragma once
// The sound switch every menu, results and pause script applies each frame: "volume" 0
// mutes the script's own audio source, 1 gives it full volume, any other value leaves it
// as it is.

namespace sw {
class Behaviour;
}

namespace sw::game {

void applySoundSwitch(Behaviour& script);

}  // namespace sw::game
