#include "game/results/PauseMenuScript.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/interaction/pointer.h"
#include "engine/runtime/engine.h"
#include "game/host/host_call.h"
#include "game/menus/sound_switch.h"
#include "game/state/keys.h"
#include "game/state/names.h"
#include "game/text/strings.h"

namespace sw::game {

void PauseMenuScript::onStart() {
    prefs().setInt(keys::kGameshouldover, 0);
    if (SceneObject* button = pausebutton.get()) button->setActive(true);
    if (SceneObject* dialog = pausedialog.get()) dialog->setActive(false);
    prefs().setInt(keys::kPausemenu, 0);
}

void PauseMenuScript::onFrame() {
    applySoundSwitch(*this);
    if (TextLabel3D* label = score.get())
        label->text = " " + std::to_string(prefs().getInt(keys::kMytime)) +
                      std::string(say(TextId::Seconds, language(prefs())));

    // A player who turned away must not come back to a crash: time stops first, so a
    // failing host call in the pause cannot leave the aircraft flying.
    if (timeScaleBeforeOptions_ && !optionsOpen()) {
        clock().setTimeScale(*timeScaleBeforeOptions_);
        timeScaleBeforeOptions_.reset();
    }
    if (input().focusLost) {
        clock().setTimeScale(0.0f);
        // The player turned away behind the options too: their Back keeps the game stopped.
        if (timeScaleBeforeOptions_) timeScaleBeforeOptions_ = 0.0f;
        if (!paused()) pause();
    } else if (input().pressed(Key::Escape)) {
        if (optionsOpen())
            options->back();
        else if (paused())
            resume();
        else
            pause();
    }

    const Camera* camera = HudCamera.get();
    if (!camera) return;
    const CameraPointer pointer = pointerThrough(*camera);
    myRay = pointer.ray;
    if (!pointer.hit) return;
    hit = *pointer.hit;
    if (pointer.released) buttonFunctions(hit);
}

void PauseMenuScript::buttonFunctions(const RaycastHit& struck) {
    const SceneObject* button = struck.object.get();
    if (!button) return;
    // Not exclusive: a release runs every test its button passes, in this order.
    if (!paused() && button->tag() == tags::kCam) cameraMode();
    if (button->name() == names::kPauseButton) pause();
    if (button->name() == names::kMainMenuButton) mainMenu();
    if (button->name() == names::kRestartButton) restart();
    if (button->name() == names::kResumeButton) resume();
    if (button->name() == names::kOptionsButton) openOptions();
}

bool PauseMenuScript::paused() const {
    return prefs().getInt(keys::kPausemenu) != 0;
}

void PauseMenuScript::cameraMode() {
    click();
    log(kCameraTouched);
    // The key names a camera mode; nothing in the game switches a camera on it.
    const int mode = prefs().getInt(keys::kCam);
    if (mode == 0) prefs().setInt(keys::kCam, 1);
    if (mode == 1) prefs().setInt(keys::kCam, 2);
    if (mode == 2) prefs().setInt(keys::kCam, 0);
}

void PauseMenuScript::pause() {
    prefs().setInt(keys::kPausemenu, 1);
    prefs().setInt(keys::kPausemenu1, 1);
    if (SceneObject* dialog = pausedialog.get()) dialog->setActive(true);
    click();
    // Elsewhere game time runs on behind the dialog, unless the pause button's own press
    // (touchme) stopped it.
    if (kOnAndroid) clock().setTimeScale(0.0f);
    callHost(*this, host::kOnPauseCha);
}

void PauseMenuScript::mainMenu() {
    prefs().setInt(keys::kVehicle, 1);
    prefs().setInt(keys::kPausemenu, 0);
    prefs().setInt(keys::kPausemenu1, 0);
    click();
    clock().setTimeScale(1.0f);
    engine().loadScene(scenes::kMainMenu);
}

void PauseMenuScript::restart() {
    prefs().setInt(keys::kPausemenu, 0);
    prefs().setInt(keys::kVehicle, 1);
    prefs().setInt(keys::kScenee, 0);
    click();
    clock().setTimeScale(1.0f);
    engine().loadScene(scene().position());
}

void PauseMenuScript::resume() {
    prefs().setInt(keys::kPausemenu, 0);
    click();
    clock().setTimeScale(1.0f);
    if (SceneObject* dialog = pausedialog.get()) dialog->setActive(false);
}

void PauseMenuScript::openOptions() {
    OptionsPanel* panel = options.get();
    if (!panel || optionsOpen()) return;
    click();
    if (SceneObject* dialog = pausedialog.get()) dialog->setActive(false);
    panel->open();
    // Closing them gives back the time the dialog had.
    timeScaleBeforeOptions_ = clock().timeScale();
    clock().setTimeScale(0.0f);
}

bool PauseMenuScript::optionsOpen() const {
    const OptionsPanel* panel = options.get();
    return panel && panel->isOpen();
}

void PauseMenuScript::click() {
    if (AudioSource* source = object().get<AudioSource>()) source->playOneShot(adio);
}

void PauseMenuScript::describe(Fields<PauseMenuScript>& f) {
    f.add("batterylowIndicator", &PauseMenuScript::batterylowIndicator)
        .add("HudCamera", &PauseMenuScript::HudCamera)
        .add("pausebutton", &PauseMenuScript::pausebutton)
        .add("pausedialog", &PauseMenuScript::pausedialog)
        .add("mainMenuButton", &PauseMenuScript::mainMenuButton)
        .add("restartButton", &PauseMenuScript::restartButton)
        .add("resumeButton", &PauseMenuScript::resumeButton)
        .add("adio", &PauseMenuScript::adio)
        .add("settingzz", &PauseMenuScript::settingzz)
        .add("score", &PauseMenuScript::score)
        .add("distance", &PauseMenuScript::distance)
        .add("speedometer", &PauseMenuScript::speedometer)
        .add("options", &PauseMenuScript::options);
}

}  // namespace sw::game
