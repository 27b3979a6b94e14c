/*
 * Flips myCheck on each press and stops or plays the Animation that sits on the same object as the
 * component camAnim refers to.
 */
#include "game/flight/StopCAM.h"

#include "engine/animation/animation.h"
#include "game/flight/pointer_down.h"

namespace sw::game {

void StopCAM::onFrame() {
    if (!pointerWentDownOn(object())) return;
    const Component* anchor = camAnim.get();
    Animation* animation = anchor ? anchor->object().get<Animation>() : nullptr;
    // The flag flips even when no Animation is found, so it follows the presses.
    if (myCheck) {
        if (animation) animation->stop();
        myCheck = false;
    } else {
        if (animation) animation->play();
        myCheck = true;
    }
}

void StopCAM::describe(Fields<StopCAM>& f) {
    f.add("myCheck", &StopCAM::myCheck).add("camAnim", &StopCAM::camAnim);
}

}  // namespace sw::game
