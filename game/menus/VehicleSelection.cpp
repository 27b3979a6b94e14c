/*
 * Runs the aircraft screen: each frame applies the sound switch and then refreshes the shared shop
 * state, while named operations step, confirm or leave. Select branches on isLocked: a locked
 * entry goes to showDialogs, an unlocked one is stored and opens the next scene. onStart calls
 * beginScreen before the first refresh.
 */
#include "game/menus/VehicleSelection.h"

#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/tween/tween.h"
#include "game/host/host_call.h"
#include "game/menus/sound_switch.h"
#include "game/state/keys.h"
#include "game/state/names.h"

namespace sw::game {

namespace {
constexpr std::string_view kBackLog = "返回";
constexpr float kDialogShownY = -1.0f;
}  // namespace

const ShopRows VehicleSelection::kRows{
    {keys::kVehicle1, keys::kVehicle2, keys::kVehicle3, keys::kVehicle4}};

void VehicleSelection::onStart() {
    beginScreen();
}

void VehicleSelection::onFrame() {
    applySoundSwitch(*this);
    refresh();
}

// The scene's controls call the screen's operations by these names.
void VehicleSelection::Back() {
    log(kBackLog);
    click(adio);
    engine().loadScene(scenes::kMainMenu);
}

void VehicleSelection::Select() {
    // Set before the lock test, so it becomes 1 on the locked path as well.
    prefs().setInt(keys::kCheck, 1);
    if (isLocked) {
        showDialogs();
        return;
    }
    // The index counts from 0 and the stored number from 1, so index 2 is saved as 3.
    prefs().setInt(keys::kVehicle, selectedVehicle + 1);
    click(selectbuttonaudio);
    // The load happens at the end of the frame, so the advert is still asked for.
    engine().loadScene(scenes::kVehicleSelection1);
    callHost(*this, host::kStartTwo);
}

void VehicleSelection::leftBtn() {
    click(adio);
    step(-1);
}

void VehicleSelection::righetBtn() {
    click(adio);
    step(+1);
}

void VehicleSelection::setLocks() {
    // Hidden first and set again after the base call, so the final state follows isLocked as that
    // call leaves it.
    setShown(gamevideo, false);
    ShopScreen::setLocks();
    setShown(gamevideo, isLocked);
}

void VehicleSelection::showDialogs() {
    // When the price is affordable the host's coin offer is skipped, even if unlockDialog is empty
    // and nothing slides in.
    if (affordable()) {
        if (SceneObject* dialog = unlockDialog.get())
            tween(*dialog,
                  {.y = kDialogShownY, .easeType = "easeOutBack", .loopType = 0, .time = 1.0f});
        return;
    }
    callHost(*this, host::kAddCoin);
}

void VehicleSelection::describe(Fields<VehicleSelection>& f) {
    using T = VehicleSelection;
    describeFirst(f)
        .add("totalEarningTxt", field<T>(&ShopScreen::totalEarningTxt))
        .add("gamevideo", &T::gamevideo)
        .add("lockedImage", field<T>(&ShopScreen::lockedImage));
    describeLast(f)
        .operation("Back", &T::Back)
        .operation("Select", &T::Select)
        .operation("leftBtn", &T::leftBtn)
        .operation("righetBtn", &T::righetBtn)
        .operation("unlockFunction", &T::unlockFunction);
}

}  // namespace sw::game
