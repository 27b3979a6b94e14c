/*
 * Ties each pointer of MixerLibrary to an SDL2_mixer function by its exported name, so that the
 * sound output can call the mixer without being linked to it.
 */
#include "app/window/mixer_library.h"

#include "engine/core/shared_library.h"

namespace sw::app {

const MixerLibrary* openMixerLibrary(const std::string& soname, std::string& error) {
    return openLibraryOnce<MixerLibrary>(
        soname, error, [](SharedLibrary& library, MixerLibrary& mix) -> std::string {
            // The names are plain text, so the compiler cannot catch a wrong one. Mix_GetError
            // needs no entry: SDL_mixer.h defines it as SDL_GetError.
            library.bind(mix.openAudio, "Mix_OpenAudio");
            library.bind(mix.querySpec, "Mix_QuerySpec");
            library.bind(mix.allocateChannels, "Mix_AllocateChannels");
            library.bind(mix.closeAudio, "Mix_CloseAudio");
            library.bind(mix.loadWavRw, "Mix_LoadWAV_RW");
            library.bind(mix.freeChunk, "Mix_FreeChunk");
            library.bind(mix.groupAvailable, "Mix_GroupAvailable");
            library.bind(mix.registerEffect, "Mix_RegisterEffect");
            library.bind(mix.volume, "Mix_Volume");
            library.bind(mix.playChannelTimed, "Mix_PlayChannelTimed");
            library.bind(mix.haltChannel, "Mix_HaltChannel");
            return {};
        });
}

}  // namespace sw::app
