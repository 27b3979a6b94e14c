/*
 * Flips BG on each press, taking the current state from myCheck rather than from BG, and flips
 * myCheck even without a BG.
 */
#include "game/flight/VisibleBG.h"

#include "game/flight/pointer_down.h"

namespace sw::game {

void VisibleBG::onFrame() {
    if (!pointerWentDownOn(object())) return;
    if (SceneObject* backdrop = BG.get()) backdrop->setActive(!myCheck);
    myCheck = !myCheck;
}

void VisibleBG::describe(Fields<VisibleBG>& f) {
    f.add("myCheck", &VisibleBG::myCheck).add("BG", &VisibleBG::BG);
}

}  // namespace sw::game
