/*
 * Runs the mission-type screen by casting the pointer through two cameras: HudCamera for the
 * screen's own buttons and the main camera for the purchase panels. A release over a collider goes
 * to buttonFunctions or hit2Functions, which compare it with their buttons in turn. Selecting a
 * locked type brings up a panel through showDialogs, and the buttons that send a dialog away set
 * "check" to 0, the value the first cast needs. refresh comes last in the frame, after any step or
 * purchase.
 */
#include "game/menus/VehicleSelection1.h"

#include <string>

#include "engine/camera/camera.h"
#include "engine/core/scene.h"
#include "engine/interaction/pointer.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/tween/tween.h"
#include "game/host/host_call.h"
#include "game/menus/sound_switch.h"
#include "game/menus/swipeme.h"
#include "game/state/keys.h"
#include "game/state/names.h"
#include "game/state/progression.h"

namespace sw::game {

namespace {
constexpr std::string_view kLockedLog = "DDDDDDDD";
constexpr std::string_view kShortLog = "钱不够！！";
constexpr float kDialogAwayY = -12.0f;
}  // namespace

const ShopRows VehicleSelection1::kRows{
    {keys::kVehicle11, keys::kVehicle22, keys::kVehicle33, keys::kVehicle44}, true};

void VehicleSelection1::onStart() {
    // Both panels go off before the screen begins, so neither offer shows until showDialogs turns
    // one on.
    setShown(CashPanel, false);
    setShown(UnLockPanel, false);
    beginScreen();
}

void VehicleSelection1::onFrame() {
    applySoundSwitch(*this);
    if (prefs().getInt(keys::kCheck) == 0)
        if (const Camera* camera = HudCamera.get()) {
            const CameraPointer p = pointerThrough(*camera);
            myRay = p.ray;
            // A miss leaves the previous hit in the member; the handlers are passed the fresh hit,
            // not this kept one.
            if (p.hit) hit = *p.hit;
            if (p.hit && p.released) buttonFunctions(*p.hit);
        }
    // The panels stay live whatever "check" holds.
    if (const Camera* camera = mainCamera(scene())) {
        // This cast does not depend on the first, so with "check" at 0 one release can reach both
        // handlers in the same frame.
        const CameraPointer p = pointerThrough(*camera);
        myRay2 = p.ray;
        if (p.hit) hit2 = *p.hit;
        if (p.hit && p.released) hit2Functions(*p.hit);
    }
    refresh();
}

// Five separate tests: a hit that matches one is still tried against the rest.
void VehicleSelection1::buttonFunctions(const RaycastHit& mhit) {
    if (ButtonTarget(backButton).matches(mhit)) {
        click(adio);
        engine().loadScene(scenes::kVehicleSelection);
    }
    if (ButtonTarget(selectButton).matches(mhit)) {
        if (isLocked) {
            showDialogs();
            log(kLockedLog);
        } else {
            click(selectbuttonaudio);
            // Writes "Vehicle123", then for the three families the flags and their scene.
            if (const auto next = chooseMissionType(prefs(), selectedVehicle))
                engine().loadScene(*next);
            // Called whether or not chooseMissionType returned a scene to load.
            callHost(*this, host::kStartThree);
        }
    }
    if (ButtonTarget(leftButton).matches(mhit)) {
        click(adio);
        // A flick turns the carousel inside swipeme::decided. A button press does not pass through
        // there, so the turn is made here, and skipped when no background or carousel is found.
        if (SceneObject* background = scene().find(names::kBackground))
            if (auto* carousel = background->get<swipeme>()) carousel->leftSwipe();
        step(-1);
    }
    if (ButtonTarget(rightButton).matches(mhit)) {
        click(adio);
        if (SceneObject* background = scene().find(names::kBackground))
            if (auto* carousel = background->get<swipeme>()) carousel->rightSwipe();
        step(+1);
    }
    if (ButtonTarget::named(names::kShop01).matches(mhit)) click(adio);
}

void VehicleSelection1::hit2Functions(const RaycastHit& mhit) {
    if (ButtonTarget(cashDialogButton).matches(mhit)) {
        // onFrame reads this before its first cast, so the change counts from the next frame.
        prefs().setInt(keys::kCheck, 0);
        sendAway(cashDialog);
    }
    if (ButtonTarget(unlockDialogYesButton).matches(mhit)) {
        prefs().setInt(keys::kCheck, 0);
        click(audiounlockbuttonyes);
        // The purchase runs before the balance is written, because showPaidBalance reads the
        // stored total.
        unlockFunction();
        showPaidBalance();
        sendAway(unlockDialog);
    }
    // Unlike the buttons around it, this one leaves "check" and the dialogs as they are.
    if (ButtonTarget(cashAddCoin).matches(mhit)) callHost(*this, host::kAddCoin2);
    if (ButtonTarget(unlockDialogNoButton).matches(mhit)) {
        prefs().setInt(keys::kCheck, 0);
        sendAway(unlockDialog);
    }
}

// Makes the same purchase as the panel's yes button but does not send unlockDialog away.
void VehicleSelection1::UnlockYes() {
    prefs().setInt(keys::kCheck, 0);
    click(audiounlockbuttonyes);
    unlockFunction();
    showPaidBalance();
}

void VehicleSelection1::showDialogs() {
    // One panel is switched on per call; the other is not switched off here.
    if (affordable()) {
        setShown(UnLockPanel, true);
        return;
    }
    log(kShortLog);
    setShown(CashPanel, true);
}

// Until the next frame's refresh puts back the usual form.
void VehicleSelection1::showPaidBalance() {
    // A stored total of 500 appears as a space followed by 500 $.
    setTextOf(totalEarningTxt, " " + std::to_string(prefs().getInt(keys::kTotalEarning)) + " $");
}

// The dialog is moved to y -12 over one second, not switched off; an empty reference is ignored.
void VehicleSelection1::sendAway(const ObjectRef& dialog) {
    if (SceneObject* d = dialog.get())
        tween(*d, {.y = kDialogAwayY, .easeType = "easeInBack", .loopType = 0, .time = 1.0f});
}

void VehicleSelection1::describe(Fields<VehicleSelection1>& f) {
    using T = VehicleSelection1;
    describeFirst(f)
        .add("backButton", &T::backButton)
        .add("selectButton", &T::selectButton)
        .add("totalEarningTxt", field<T>(&ShopScreen::totalEarningTxt))
        .add("lockedImage", field<T>(&ShopScreen::lockedImage));
    describeLast(f)
        .add("CashPanel", &T::CashPanel)
        .add("UnLockPanel", &T::UnLockPanel)
        .operation("UnlockYes", &T::UnlockYes);
}

}  // namespace sw::game
