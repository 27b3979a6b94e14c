// assetgen_textures: writes the HUD icons and backdrop textures as PNG.
#include "tools/assetgen/common/generator_main.h"
#include "tools/assetgen/textures/textures.h"

using namespace sw::assetgen;

// Pairs each output file name with the function that draws it and hands the whole table to
// runGenerator, along with the command line. Building the table draws nothing, because each entry
// holds a callable rather than finished image bytes. The process exit code is whatever
// runGenerator returns.
int main(int argc, char** argv) {
    // Entries take no arguments, so the families drawn by one parameterised function are wrapped
    // in captureless lambdas that fix the index: button_buy.png is drawButtonPlate(1). The number
    // in a mission or weapon file name matches the index passed, so keep the two in step when
    // adding one.
    const GeneratedFile files[] = {
        {"icon_pause.png", drawPauseIcon},
        {"icon_camera.png", drawCameraIcon},
        {"icon_gear.png", drawGearIcon},
        {"icon_weapon_0.png", [] { return drawWeaponIcon(0); }},
        {"icon_weapon_1.png", [] { return drawWeaponIcon(1); }},
        {"icon_weapon_2.png", [] { return drawWeaponIcon(2); }},
        {"icon_fire.png", drawFireIcon},
        {"lever_knob.png", drawLeverKnob},
        {"lever_track.png", drawLeverTrack},
        {"icon_skip.png", drawSkipIcon},
        {"icon_coin.png", drawCoinIcon},
        {"icon_lock.png", drawLockIcon},
        {"icon_arrow.png", drawArrowIcon},
        {"icon_back.png", drawBackIcon},
        {"level_tile.png", drawLevelTile},
        {"level_ring.png", drawLevelRing},
        {"button_wide.png", drawWideButton},
        {"panel_dialog.png", drawDialogPanel},
        {"mission_0.png", [] { return drawMissionIcon(0); }},
        {"mission_1.png", [] { return drawMissionIcon(1); }},
        {"mission_2.png", [] { return drawMissionIcon(2); }},
        {"mission_3.png", [] { return drawMissionIcon(3); }},
        {"logo_wings.png", drawGameLogo},
        {"panel_plate.png", drawPanelPlate},
        {"button_go.png", [] { return drawButtonPlate(0); }},
        {"button_buy.png", [] { return drawButtonPlate(1); }},
        {"button_grey.png", [] { return drawButtonPlate(2); }},
        {"sky_gradient.png", drawSkyGradient},
        {"ground_detail.png", drawGroundDetail},
        {"particle_puff.png", drawParticlePuff},
        {"aid_arrow.png", drawAidArrow},
        {"aid_lead.png", drawAidLeadMarker},
    };
    return runGenerator("assetgen_textures", files, argc, argv);
}
