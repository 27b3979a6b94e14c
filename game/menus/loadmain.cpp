/*
 * Schedules a single delayed load, by list position rather than by scene name.
 */
#include "game/menus/loadmain.h"

#include "engine/runtime/engine.h"

namespace sw::game {

void loadmain::onStart() {
    scheduleOnce([this] { LoadMScene(); }, kBootSeconds);
}

void loadmain::LoadMScene() {
    engine().loadScene(kMainMenuPosition);
}

}  // namespace sw::game
