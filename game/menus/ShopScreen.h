#pragma once
// What the two shop screens share: the aircraft screen (VehicleSelection) and the
// mission-type screen (VehicleSelection1) browse a list one entry at a time, lock the
// entries the player does not own, and sell them for coins at three prices. The index,
// the step controls, the lock overlay, "limit" and the balance text work the same way on
// both; a screen says only which ownership keys it uses (ShopRows) and adds its own controls
// and its own purchase offer.
//
// Each screen lists its fields for scene files in its own describe(), in its own order,
// with field() naming the members declared here.

#include <array>
#include <string_view>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/assets.h"
#include "engine/core/ref.h"
#include "engine/runtime/behaviour.h"

namespace sw::game {

struct ShopRows {
    std::array<std::string_view, 4> ownershipKeys;  // by index; the first is always owned
    bool logsIndex = false;                         // writes the index to the log every frame
};

class ShopScreen : public Behaviour {
  public:
    static constexpr int kPrice2 = 1500;
    static constexpr int kPrice3 = 2000;
    static constexpr int kPrice4 = 2500;

    AudioClipRef adio;                  // click
    AudioClipRef selectbuttonaudio;     // an owned entry confirmed
    AudioClipRef audiounlockbuttonyes;  // a purchase confirmed
    Ref<Camera> HudCamera;
    ObjectRef leftButton, rightButton;
    ObjectRef totalEarningTxt;  // its text shows the balance
    ObjectRef lockedImage;      // its first child's text shows the price
    ObjectRef cashDialog, cashDialogButton, cashAddCoin;
    ObjectRef unlockDialog, unlockDialogYesButton, unlockDialogNoButton;
    std::vector<ObjectRef> List;  // one display per entry
    int Vehicle2Price = kPrice2;
    int Vehicle3Price = kPrice3;
    int Vehicle4Price = kPrice4;
    int selectedVehicle = 0;

    // The silent steps with the step controls and the lock refreshed at once (the swipe
    // surfaces call these).
    void fun_left_button() { stepAndRefresh(-1); }
    void fun_right_button() { stepAndRefresh(+1); }

  protected:
    explicit ShopScreen(const ShopRows& rows) : rows_(&rows) {}

    // A member of this class as a field of the screen T, for T::describe.
    template <class T, class M>
    static M T::*field(M ShopScreen::*member) {
        return static_cast<M T::*>(member);
    }
    // The fields both screens list, in their order: the sounds, the camera and the step
    // controls first; the dialogs, the list, the prices and the index last.
    template <class T>
    static Fields<T>& describeFirst(Fields<T>& f) {
        return f.add("adio", field<T>(&ShopScreen::adio))
            .add("selectbuttonaudio", field<T>(&ShopScreen::selectbuttonaudio))
            .add("audiounlockbuttonyes", field<T>(&ShopScreen::audiounlockbuttonyes))
            .add("HudCamera", field<T>(&ShopScreen::HudCamera))
            .add("leftButton", field<T>(&ShopScreen::leftButton))
            .add("rightButton", field<T>(&ShopScreen::rightButton));
    }
    template <class T>
    static Fields<T>& describeLast(Fields<T>& f) {
        return f.add("cashDialog", field<T>(&ShopScreen::cashDialog))
            .add("cashDialogButton", field<T>(&ShopScreen::cashDialogButton))
            .add("cashAddCoin", field<T>(&ShopScreen::cashAddCoin))
            .add("unlockDialog", field<T>(&ShopScreen::unlockDialog))
            .add("unlockDialogYesButton", field<T>(&ShopScreen::unlockDialogYesButton))
            .add("unlockDialogNoButton", field<T>(&ShopScreen::unlockDialogNoButton))
            .add("List", field<T>(&ShopScreen::List))
            .add("Vehicle2Price", field<T>(&ShopScreen::Vehicle2Price))
            .add("Vehicle3Price", field<T>(&ShopScreen::Vehicle3Price))
            .add("Vehicle4Price", field<T>(&ShopScreen::Vehicle4Price))
            .add("selectedVehicle", field<T>(&ShopScreen::selectedVehicle));
    }

    // Scene start after the screen's own first steps: "check" 0, unlocked state, the balance
    // text, the first entry owned.
    void beginScreen();
    // The per-frame rederivation from the index and the store: "limit", the index in the
    // log (if the screen logs it), the step controls, the lock and the balance text.
    void refresh();
    void showBalance();
    void click(const AudioClipRef& clip);

    void setLeftRightButtons(int number, int min, int max);
    // The lock display and isLocked for the entry shown; a screen with more to show with the
    // lock adds it.
    virtual void setLocks();
    // Moves the index one entry and shows that entry alone. A step past either end of the
    // list leaves the index where it is.
    void step(int delta);
    void stepAndRefresh(int delta);

    // Index 1..3, balance strictly above its price and not yet owned.
    bool affordable() const;
    // Buys the entry shown when the balance is strictly above its price: owned first, then
    // the price taken from the balance as it reads then.
    void unlockFunction();

    int priceOf(int index) const;
    int lastIndex() const { return static_cast<int>(List.size()) - 1; }

    bool isLocked = false;

  private:
    void hideAll(const std::vector<ObjectRef>& objects);
    void showOne(const std::vector<ObjectRef>& objects, int n);

    const ShopRows* rows_;
};

// Shows or hides a referenced object; a missing one does nothing.
void setShown(const ObjectRef& object, bool shown);
// The text of the object's 3D text label or screen text, whichever it has.
void setTextOf(const ObjectRef& object, std::string_view text);

}  // namespace sw::game
