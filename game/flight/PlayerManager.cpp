#include "game/flight/PlayerManager.h"

#include "game/flight/PlayerController.h"

namespace sw::game {

void PlayerManager::onCreate() {
    Indicate = object().get<kit::CockpitIndicator>();
    PlayerControl = object().get<PlayerController>();
}

}  // namespace sw::game
