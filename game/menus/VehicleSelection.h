#pragma once
// The aircraft screen ("Vehicle Selection"): browse the aircraft, buy a locked one with
// coins, confirm one. Its controls are scene objects that call the operations below by
// name (MenuControl): back, select, previous and next, and the unlock dialog's confirm
// (unlockFunction); the swipe surface (touchme1) steps it silently.
//
// Confirming stores the aircraft's number, from 1, under "Vehicle" and opens the
// mission-type screen; a locked aircraft offers the purchase dialog when the balance is
// above its price, and the host's coin offer otherwise.

#include "game/menus/ShopScreen.h"

namespace sw::game {

class VehicleSelection : public ShopScreen {
  public:
    VehicleSelection() : ShopScreen(kRows) {}

    ObjectRef gamevideo;  // shown with the lock overlay

    void onStart() override;
    void onFrame() override;

    void Back();
    void Select();
    void leftBtn();
    void righetBtn();

    static void describe(Fields<VehicleSelection>& f);

  private:
    static const ShopRows kRows;

    void setLocks() override;
    void showDialogs();
};

}  // namespace sw::game
