#pragma once
// The mission-type screen ("Vehicle Selection 1"), twin of the aircraft screen
// (VehicleSelection, the shared part in ShopScreen) with the mission types' ownership keys.
// Its own buttons are 3D objects under the pointer through HudCamera, live while "check"
// reads 0: back, select, previous and next (which also turn the carousel of swipeme on
// "Background") and the coin-shop entry "shop-01". The purchase offer is a pair of panels
// whose controls are hit through the main camera: the cash panel with its add-coins button
// and the unlock panel with its confirm and refuse buttons.
//
// Confirming a type stores its number under "Vehicle123", and for the three mission
// families sets that family's flag alone and opens its level selection.

#include "engine/physics/raycast_hit.h"
#include "game/menus/ShopScreen.h"

namespace sw::game {

class VehicleSelection1 : public ShopScreen {
  public:
    VehicleSelection1() : ShopScreen(kRows) {}

    ObjectRef backButton, selectButton;
    ObjectRef CashPanel;    // shown when the type shown cannot be afforded
    ObjectRef UnLockPanel;  // shown when it can be bought

    void onStart() override;
    void onFrame() override;

    // A purchase confirmed, for a control of the scene.
    void UnlockYes();

    static void describe(Fields<VehicleSelection1>& f);

  private:
    static const ShopRows kRows;

    void buttonFunctions(const RaycastHit& mhit);
    void hit2Functions(const RaycastHit& mhit);
    void showDialogs();
    void showPaidBalance();
    void sendAway(const ObjectRef& dialog);

    RaycastHit hit, hit2;
    Ray myRay, myRay2;
};

}  // namespace sw::game
