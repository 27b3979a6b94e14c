#include "game/register_components.h"

#include "engine/core/registry.h"
#include "game/flight/DamageManager.h"
#include "game/flight/EnemyDead.h"
#include "game/flight/FlightOnDead.h"
#include "game/flight/FlightOnHit.h"
#include "game/flight/FlightSystem.h"
#include "game/flight/GameManager.h"
#include "game/flight/PlayerController.h"
#include "game/flight/PlayerDeathHandler.h"
#include "game/flight/PlayerManager.h"
#include "game/flight/bullet_go.h"
#include "game/flight/fixedCamera.h"
#include "game/flight/iAmFired.h"
#include "game/flight/playerCarHorn.h"
#include "game/flight/touchThrottle.h"
#include "game/flight/whatifdestroyed.h"
#include "game/menus/lol.h"
#include "game/menus/timeSinceStart.h"

namespace sw::game {

void registerGameComponents(ComponentRegistry& registry) {
    registry.add<lol>("lol");
    registry.add<timeSinceStart>("timeSinceStart");

    registry.add<FlightSystem>("FlightSystem");
    registry.add<FlightOnHit>("FlightOnHit");
    registry.add<PlayerController>("PlayerController");
    registry.add<touchThrottle>("touchThrottle");
    registry.add<GameManager>("GameManager");
    registry.add<DamageManager>("DamageManager");
    registry.add<FlightOnDead>("FlightOnDead");
    registry.add<EnemyDead>("EnemyDead");
    registry.add<PlayerDeathHandler>("PlayerDeathHandler");
    registry.add<PlayerManager>("PlayerManager");
    registry.add<fixedCamera>("fixedCamera");
    registry.add<playerCarHorn>("playerCarHorn");
    registry.add<bullet_go>("bullet_go");
    registry.add<iAmFired>("iAmFired");
    registry.add<whatifdestroyed>("whatifdestroyed");
}

}  // namespace sw::game
