// assetgen_sounds: writes the game's synthesised sounds as WAV.
#include "tools/assetgen/common/generator_main.h"
#include "tools/assetgen/sounds/sounds.h"

using namespace sw::assetgen;

// Each row pairs an output file name with the function that makes its bytes; the functions are
// passed on, not called here. A new sound needs a row in this table, and runGenerator's result
// becomes the exit status.
int main(int argc, char** argv) {
    const GeneratedFile files[] = {
        {"engine_loop.wav", synthEngineLoop},
        {"gun_burst.wav", synthGunBurst},
        {"flak_shot.wav", synthFlakShot},
        {"missile_launch.wav", synthMissileLaunch},
        {"explosion.wav", synthExplosion},
        {"hit.wav", synthHit},
        {"click.wav", synthClick},
        {"typing_tick.wav", synthTypingTick},
        {"menu_music.wav", synthMenuMusic},
        {"level_complete.wav", synthLevelComplete},
        {"game_over.wav", synthGameOver},
    };
    return runGenerator("assetgen_sounds", files, argc, argv);
}
