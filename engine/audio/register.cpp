/*
 * Adds AudioSource to the caller's registry under its scene-file name.
 */
#include "engine/audio/audio.h"

namespace sw {

void registerAudioComponents(ComponentRegistry& registry) {
    registry.add<AudioSource>("AudioSource");
}

}  // namespace sw
