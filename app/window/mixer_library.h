#pragma once
// SDL2_mixer, opened by its versioned soname on the thread that opens the audio device
// instead of linked into the game: linked, it brings its codecs and synthesisers (FluidSynth
// with GLib, JACK and readline, ModPlug, Vorbis, Opus) to load and relocate before the
// window can open, for a mixer that plays our own WAV clips (see
// engine/core/shared_library.h).

#include <SDL_mixer.h>

#include <string>

namespace sw::app {

inline constexpr const char* kMixerSoname = "libSDL2_mixer-2.0.so.0";

struct MixerLibrary {
    decltype(&Mix_OpenAudio) openAudio;
    decltype(&Mix_QuerySpec) querySpec;
    decltype(&Mix_AllocateChannels) allocateChannels;
    decltype(&Mix_CloseAudio) closeAudio;
    decltype(&Mix_LoadWAV_RW) loadWavRw;
    decltype(&Mix_FreeChunk) freeChunk;
    decltype(&Mix_GroupAvailable) groupAvailable;
    decltype(&Mix_RegisterEffect) registerEffect;
    decltype(&Mix_Volume) volume;
    decltype(&Mix_PlayChannelTimed) playChannelTimed;
    decltype(&Mix_HaltChannel) haltChannel;
};

// The library `soname` names, opened the first time it is asked for and kept for the rest
// of the process; null, with `error` saying why, when it cannot be opened or lacks an
// entry point. Any thread.
const MixerLibrary* openMixerLibrary(const std::string& soname, std::string& error);

}  // namespace sw::app
