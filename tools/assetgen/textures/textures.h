#pragma once
// The game's textures: HUD icons (256 x 256, white or coloured symbols on round buttons,
// readable down to 64 px), the throttle lever's knob and track, and backdrops.

#include <cstddef>
#include <vector>

namespace sw::assetgen {

// Each returns a PNG file's bytes. icons.cpp:
std::vector<std::byte> drawPauseIcon();
std::vector<std::byte> drawCameraIcon();
std::vector<std::byte> drawGearIcon();
std::vector<std::byte> drawWeaponIcon(int slot);  // 0 guns, 1 missiles, 2 bombs
std::vector<std::byte> drawFireIcon();
std::vector<std::byte> drawLeverKnob();
std::vector<std::byte> drawLeverTrack();  // 128 x 512
std::vector<std::byte> drawSkipIcon();
std::vector<std::byte> drawCoinIcon();
std::vector<std::byte> drawLockIcon();
std::vector<std::byte> drawArrowIcon();  // points right; flipped, left
std::vector<std::byte> drawBackIcon();

// panels.cpp, the menus' tiles, buttons and dialogs:
std::vector<std::byte> drawLevelTile();    // 256 x 256
std::vector<std::byte> drawLevelRing();    // 256 x 256, white dashes that turn round the number
std::vector<std::byte> drawWideButton();   // 512 x 192, green
std::vector<std::byte> drawDialogPanel();  // 512 x 320

// menus.cpp:
std::vector<std::byte> drawMissionIcon(
    int type);                                    // 0 gunship, 1 ground attack, 2 peaks, 3 dogfight
std::vector<std::byte> drawGameLogo();            // 192 x 96
std::vector<std::byte> drawPanelPlate();          // 512 x 256
std::vector<std::byte> drawButtonPlate(int hue);  // 512 x 128: 0 orange, 1 green, 2 grey

// aid_markers.cpp, the player aids' markers, white on a dark outline for the game to tint:
std::vector<std::byte> drawAidArrow();       // an arrow pointing right
std::vector<std::byte> drawAidLeadMarker();  // a diamond ring round a dot

// backdrops.cpp:
std::vector<std::byte> drawSkyGradient();   // 4 x 256, zenith in the top row
std::vector<std::byte> drawGroundDetail();  // 256 x 256, tiles seamlessly
std::vector<std::byte> drawParticlePuff();  // 128 x 128, white, soft alpha

}  // namespace sw::assetgen
