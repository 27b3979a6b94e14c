/*
 * Browses a list by one index, selectedVehicle, and derives the step buttons, the lock and the
 * balance text from it and the store. beginScreen prepares the stored values and refresh rederives
 * the display, so a purchase, which writes only the store, shows at the next refresh. The entry's
 * own display is switched by step alone. The ownership keys come from the rows the derived screen
 * passes in.
 */
#include "game/menus/ShopScreen.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "engine/visual/text_label_3d.h"
#include "engine/visual/ui_text.h"
#include "game/menus/sound_switch.h"
#include "game/state/keys.h"

namespace sw::game {

namespace {
constexpr std::string_view kBalancePrefix = "   ";
}

void setShown(const ObjectRef& object, bool shown) {
    if (SceneObject* o = object.get()) o->setActive(shown);
}

void setTextOf(const ObjectRef& object, std::string_view text) {
    SceneObject* o = object.get();
    if (!o) return;
    if (auto* label = o->get<TextLabel3D>()) label->text = text;
    if (auto* ui = o->get<UiText>()) ui->text = text;
}

void ShopScreen::beginScreen() {
    prefs().setInt(keys::kCheck, 0);
    isLocked = false;
    showBalance();
    // Written at each start, so setLocks() finds the first entry owned even in a new store.
    prefs().setInt(rows_->ownershipKeys[0], 1);
}

void ShopScreen::refresh() {
    prefs().setInt(keys::kLimit, selectedVehicle);
    if (rows_->logsIndex) log(std::to_string(selectedVehicle));
    setLeftRightButtons(selectedVehicle, 0, lastIndex());
    setLocks();
    showBalance();
}

void ShopScreen::showBalance() {
    setTextOf(totalEarningTxt,
              std::string(kBalancePrefix) + std::to_string(prefs().getInt(keys::kTotalEarning)));
}

void ShopScreen::click(const AudioClipRef& clip) {
    if (auto* source = object().get<AudioSource>()) source->playOneShot(clip);
}

// Three tests in turn, so with a single entry the previous control ends up shown.
void ShopScreen::setLeftRightButtons(int number, int min, int max) {
    // With four entries, index 0 hides the left button, 3 the right, and 1 and 2 show both.
    if (number != min && number != max) {
        setShown(rightButton, true);
        setShown(leftButton, true);
    }
    if (number == min) {
        setShown(leftButton, false);
        setShown(rightButton, true);
    }
    if (number == max) {
        setShown(rightButton, false);
        setShown(leftButton, true);
    }
}

void ShopScreen::setLocks() {
    // Unlocked is set first, so both early returns below leave that state: an index without a key,
    // and an owned entry.
    setShown(lockedImage, false);
    isLocked = false;
    if (selectedVehicle < 0 || selectedVehicle >= static_cast<int>(rows_->ownershipKeys.size()))
        return;
    if (prefs().getInt(rows_->ownershipKeys[static_cast<std::size_t>(selectedVehicle)]) != 0)
        return;
    setShown(lockedImage, true);
    isLocked = true;
    // The fourth entry's price is written too: left as it was, the overlay would show the
    // third entry's price while the purchase takes the fourth's.
    if (SceneObject* overlay = lockedImage.get(); overlay && selectedVehicle >= 1)
        if (SceneObject* label = overlay->child(0))
            setTextOf(label, std::to_string(priceOf(selectedVehicle)));
}

void ShopScreen::step(int delta) {
    const int next = selectedVehicle + delta;
    // An empty list has lastIndex() -1, so no step passes the test.
    if (next >= 0 && next <= lastIndex()) selectedVehicle = next;
    // Runs even when the index stays put, so one entry at most is left showing.
    hideAll(List);
    showOne(List, selectedVehicle);
}

void ShopScreen::stepAndRefresh(int delta) {
    step(delta);
    setLeftRightButtons(selectedVehicle, 0, lastIndex());
    setLocks();
}

bool ShopScreen::affordable() const {
    // Only 1 to 3 have a price; the first entry is never for sale.
    if (selectedVehicle < 1 || selectedVehicle > 3) return false;
    const auto key = rows_->ownershipKeys[static_cast<std::size_t>(selectedVehicle)];
    // At a price of 1500 a balance of 1500 is refused and 1501 is enough.
    return prefs().getInt(keys::kTotalEarning) > priceOf(selectedVehicle) &&
           prefs().getInt(key) == 0;
}

void ShopScreen::unlockFunction() {
    // Ownership is not tested here, so callers should ask affordable() first.
    if (selectedVehicle < 1 || selectedVehicle > 3) return;
    const int price = priceOf(selectedVehicle);
    if (prefs().getInt(keys::kTotalEarning) <= price) return;
    prefs().setInt(rows_->ownershipKeys[static_cast<std::size_t>(selectedVehicle)], 1);
    prefs().setInt(keys::kTotalEarning, prefs().getInt(keys::kTotalEarning) - price);
}

int ShopScreen::priceOf(int index) const {
    switch (index) {
        case 1:
            return Vehicle2Price;
        case 2:
            return Vehicle3Price;
        case 3:
            return Vehicle4Price;
        // The callers here keep to 1 to 3, so 0 does not reach the overlay or a purchase.
        default:
            return 0;
    }
}

void ShopScreen::hideAll(const std::vector<ObjectRef>& objects) {
    for (const ObjectRef& o : objects) setShown(o, false);
}

void ShopScreen::showOne(const std::vector<ObjectRef>& objects, int n) {
    // An index outside the list shows nothing, which after hideAll() leaves the screen without an
    // entry.
    if (n >= 0 && n < static_cast<int>(objects.size()))
        setShown(objects[static_cast<std::size_t>(n)], true);
}

}  // namespace sw::game
