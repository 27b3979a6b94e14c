#pragma once
// The game's sounds, synthesised: each returns a 16-bit mono 44.1 kHz WAV file's bytes.
// Every sound has its own fixed seed, so builds repeat byte for byte.

#include <cstddef>
#include <vector>

namespace sw::assetgen {

// effects.cpp: one-shots.
std::vector<std::byte> synthGunBurst();
std::vector<std::byte> synthFlakShot();
std::vector<std::byte> synthMissileLaunch();
std::vector<std::byte> synthExplosion();
std::vector<std::byte> synthHit();
std::vector<std::byte> synthClick();
std::vector<std::byte> synthTypingTick();

// jingles.cpp: the results screen's stings.
std::vector<std::byte> synthLevelComplete();
std::vector<std::byte> synthGameOver();

// engine_loop.cpp and music.cpp: loops whose last sample runs straight into the first.
std::vector<std::byte> synthEngineLoop();
std::vector<std::byte> synthMenuMusic();

}  // namespace sw::assetgen
