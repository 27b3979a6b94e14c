/*
 * Copies the stored volume switch to the AudioSource on the script's own object, reading it afresh
 * on each call; without a source it does nothing.
 */
#include "game/menus/sound_switch.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/behaviour.h"
#include "game/state/keys.h"

namespace sw::game {

void applySoundSwitch(Behaviour& script) {
    AudioSource* source = script.object().get<AudioSource>();
    if (!source) return;
    const int volume = script.prefs().getInt(keys::kVolume);
    if (volume == 0) source->volume = 0.0f;
    if (volume == 1) source->volume = 1.0f;
}

}  // namespace sw::game
