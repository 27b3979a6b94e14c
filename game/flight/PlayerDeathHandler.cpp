/*
 * Puts the GameManager call ahead of the inherited handling; in a scene without a manager,
 * FlightOnDead still runs.
 */
#include "game/flight/PlayerDeathHandler.h"

#include "engine/core/scene.h"
#include "game/flight/GameManager.h"

namespace sw::game {

void PlayerDeathHandler::OnDead(SceneObject* killer) {
    if (GameManager* manager = scene().findOfType<GameManager>()) manager->GameOver();
    FlightOnDead::OnDead(killer);
}

}  // namespace sw::game
