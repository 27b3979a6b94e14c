/*
 * Starts a named routine on each enable, which switches the object off when finished.
 */
#include "game/menus/lol.h"

#include "engine/core/scene_object.h"

namespace sw::game {

void lol::onEnable() {
    startRoutine("wait", wait());
}

Routine lol::wait() {
    co_await seconds(3);
    object().setActive(false);
    stopRoutine("wait");
}

}  // namespace sw::game
