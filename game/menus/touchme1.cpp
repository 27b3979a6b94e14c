/*
 * Feeds each frame's touches to the shared gesture, limited to its own collider, and hands the
 * decided direction to the VehicleSelection found at start. Without that screen a decision is
 * dropped.
 */
#include "game/menus/touchme1.h"

#include "engine/core/scene.h"

namespace sw::game {

void touchme1::onStart() {
    vcl = scene().findOfType<VehicleSelection>();
    slideBarsIn();
    BieKanWoDaiMa();
}

void touchme1::onFrame() {
    gesture(true);
}

void touchme1::BieKanWoDaiMa() {
    log("ok?");
}

void touchme1::decided(int direction) {
    VehicleSelection* screen = vcl.get();
    if (!screen) return;
    // A direction of 0 calls neither step.
    if (direction > 0) screen->fun_right_button();
    if (direction < 0) screen->fun_left_button();
}

void touchme1::describe(Fields<touchme1>& f) {
    using T = touchme1;
    f.add("hudCamera", field<T>(&SwipeSurface::hudCamera))
        .add("header", field<T>(&SwipeSurface::header))
        .add("footer", field<T>(&SwipeSurface::footer));
}

}  // namespace sw::game
