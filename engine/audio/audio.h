#pragma once
// The audio module: sound sources on scene objects, clips played at a point in space, and
// the per-scene audio system that plays them through a pluggable sound output (recorded
// headless, mixed by the window front end). Clips are asset names (AudioClipRef); the
// listener that hears them belongs to the camera module.
//
// Scene files name the source "AudioSource" with the fields clip, volume, pitch, loop,
// playOnEnable, spatial and music.

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_sound_output.h"
#include "engine/audio/sound_output.h"
#include "engine/core/registry.h"

namespace sw {

void registerAudioComponents(ComponentRegistry& registry);

}  // namespace sw
