/*
 * Writes the menu's stored defaults at start, applies the sound setting each frame, and offers
 * handlers for the scene's buttons. Play and Options lead to other scenes, while YinSi and KeFu
 * just pass a call to the host.
 */
#include "game/menus/MainMenu.h"

#include "engine/audio/audio_source.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/platform.h"
#include "game/host/host_call.h"
#include "game/menus/sound_switch.h"
#include "game/state/keys.h"
#include "game/state/names.h"

namespace sw::game {

void MainMenu::onStart() {
    if (kOnAndroid) engine().setKeepScreenAwake(true);
    prefs().setInt(keys::kCheck, 0);
    // Written at every start, unlike the volume below, so coming back to the menu puts the choice
    // back to 1, which is slot 0.
    prefs().setInt(keys::kVehicle, 1);
    // kStart marks that the volume default has been written, so a player's own setting survives
    // later visits.
    if (prefs().getInt(keys::kStart) != 1) {
        prefs().setInt(keys::kVolume, 1);
        prefs().setInt(keys::kStart, 1);
    }
}

void MainMenu::onFrame() {
    applySoundSwitch(*this);
}

void MainMenu::Play() {
    if (SceneObject* panel = loading.get()) panel->setActive(true);
    if (auto* source = object().get<AudioSource>()) source->playOneShot(adio);
    nextScene_ = engine().loadSceneInBackground(scenes::kVehicleSelection);
    // Comes last because a failing host call throws; by then the panel is up and the load has
    // begun.
    callHost(*this, host::kStartGame);
}

void MainMenu::Options() {
    if (auto* source = object().get<AudioSource>()) source->playOneShot(adio);
    engine().loadScene(scenes::kOptions);
}

void MainMenu::YinSi() {
    callHost(*this, host::kYinSi);
}

void MainMenu::KeFu() {
    callHost(*this, host::kKeFu);
}

void MainMenu::describe(Fields<MainMenu>& f) {
    f.add("adio", &MainMenu::adio)
        .add("loading", &MainMenu::loading)
        .operation("Play", &MainMenu::Play)
        .operation("Options", &MainMenu::Options)
        .operation("YinSi", &MainMenu::YinSi)
        .operation("KeFu", &MainMenu::KeFu);
}

}  // namespace sw::game
