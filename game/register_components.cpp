/*
 * Ties script classes to text names, so that a component written as a string in a scene file can
 * be matched to the C++ class that implements it. The single function hands the registry one class
 * and one name per call and keeps nothing itself. Each call needs the full class definition, which
 * is why every registered script's header is included above; adding a script takes an include and
 * a line in the function.
 */
#include "game/register_components.h"

#include "engine/core/registry.h"
#include "game/ads/ads_inhouse_more.h"
#include "game/ads/houseadnew.h"
#include "game/ads/more_games.h"
#include "game/flight/BattleCenter.h"
#include "game/flight/DamageManager.h"
#include "game/flight/EnemyDead.h"
#include "game/flight/FirstFlightPrompts.h"
#include "game/flight/FlakGun.h"
#include "game/flight/FlightMessages.h"
#include "game/flight/FlightOnDead.h"
#include "game/flight/FlightOnHit.h"
#include "game/flight/FlightSystem.h"
#include "game/flight/FlightView.h"
#include "game/flight/GameManager.h"
#include "game/flight/GameUI.h"
#include "game/flight/GroundSnap.h"
#include "game/flight/HudCameraScript.h"
#include "game/flight/ObjectRotation.h"
#include "game/flight/Plane_AI.h"
#include "game/flight/Plane_Player.h"
#include "game/flight/PlayerController.h"
#include "game/flight/PlayerDeathHandler.h"
#include "game/flight/PlayerManager.h"
#include "game/flight/Spawner.h"
#include "game/flight/StopCAM.h"
#include "game/flight/VisibleBG.h"
#include "game/flight/WorldEdge.h"
#include "game/flight/altitude.h"
#include "game/flight/bullet_go.h"
#include "game/flight/fixedCamera.h"
#include "game/flight/followhorse.h"
#include "game/flight/iAmFired.h"
#include "game/flight/playerCarHorn.h"
#include "game/flight/skip.h"
#include "game/flight/touchThrottle.h"
#include "game/flight/touchme.h"
#include "game/flight/whatifdestroyed.h"
#include "game/host/Chaping.h"
#include "game/host/addQian.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuControl.h"
#include "game/menus/Multires.h"
#include "game/menus/PanelReturn.h"
#include "game/menus/SaveNotice.h"
#include "game/menus/UIManager.h"
#include "game/menus/VehicleSelection.h"
#include "game/menus/VehicleSelection1.h"
#include "game/menus/levelSelection1.h"
#include "game/menus/levelSelection2.h"
#include "game/menus/loadmain.h"
#include "game/menus/lol.h"
#include "game/menus/swipeme.h"
#include "game/menus/timeSinceStart.h"
#include "game/menus/touchme1.h"
#include "game/results/GameOver.h"
#include "game/results/PauseMenuScript.h"

namespace sw::game {

// The names are plain literals, not derived from the classes, though today each is spelled exactly
// like its class. Renaming a class in C++ therefore leaves its string as it was, and changing the
// string cuts off the scene files that still use the old one. Letter case counts too.
void registerGameComponents(ComponentRegistry& registry) {
    registry.add<addQian>("addQian");
    registry.add<Chaping>("Chaping");
    registry.add<houseadnew>("houseadnew");
    registry.add<ads_inhouse_more>("ads_inhouse_more");
    registry.add<more_games>("more_games");
    registry.add<lol>("lol");
    registry.add<loadmain>("loadmain");
    registry.add<MainMenu>("MainMenu");
    registry.add<SaveNotice>("SaveNotice");
    registry.add<UIManager>("UIManager");
    registry.add<Multires>("Multires");
    registry.add<timeSinceStart>("timeSinceStart");
    // Three texts come close here: this component name "GameOver", the preference key "GameOver"
    // that holds the outcome, and the scene name "Game Over" with a space. They are separate, so
    // changing one does not change the others.
    registry.add<GameOver>("GameOver");
    registry.add<LevelSelection>("LevelSelection");
    // Starts with a small letter, unlike LevelSelection above; both spellings are deliberate parts
    // of the names and must not be evened out on one side alone.
    registry.add<levelSelection1>("levelSelection1");
    registry.add<levelSelection2>("levelSelection2");
    registry.add<VehicleSelection>("VehicleSelection");
    registry.add<VehicleSelection1>("VehicleSelection1");
    // Registered as the concrete class; its base SwipeSurface gets no entry of its own here.
    registry.add<touchme1>("touchme1");
    registry.add<swipeme>("swipeme");
    registry.add<MenuControl>("MenuControl");
    registry.add<PanelReturn>("PanelReturn");

    // From here on come the flight scripts, with the pause menu among them; the group above holds
    // host, ad, menu and results scripts. The grouping is for the reader only, as no call uses
    // another's result.
    registry.add<FlightSystem>("FlightSystem");
    registry.add<WorldEdge>("WorldEdge");
    registry.add<FlightMessages>("FlightMessages");
    registry.add<GroundSnap>("GroundSnap");
    registry.add<FirstFlightPrompts>("FirstFlightPrompts");
    registry.add<FlightOnHit>("FlightOnHit");
    registry.add<PlayerController>("PlayerController");
    registry.add<touchThrottle>("touchThrottle");
    registry.add<GameManager>("GameManager");
    registry.add<DamageManager>("DamageManager");
    registry.add<FlakGun>("FlakGun");
    registry.add<FlightOnDead>("FlightOnDead");
    registry.add<EnemyDead>("EnemyDead");
    registry.add<PlayerDeathHandler>("PlayerDeathHandler");
    registry.add<PlayerManager>("PlayerManager");
    registry.add<fixedCamera>("fixedCamera");
    registry.add<playerCarHorn>("playerCarHorn");
    registry.add<bullet_go>("bullet_go");
    registry.add<iAmFired>("iAmFired");
    registry.add<whatifdestroyed>("whatifdestroyed");
    registry.add<HudCameraScript>("HudCameraScript");
    // A different class from touchme1 above, from the flight scripts rather than the menus.
    registry.add<touchme>("touchme");
    registry.add<FlightView>("FlightView");
    registry.add<Plane_AI>("Plane_AI");
    registry.add<Plane_Player>("Plane_Player");
    registry.add<followhorse>("followhorse");
    registry.add<skip>("skip");
    registry.add<altitude>("altitude");
    registry.add<ObjectRotation>("ObjectRotation");
    registry.add<StopCAM>("StopCAM");
    registry.add<VisibleBG>("VisibleBG");
    registry.add<PauseMenuScript>("PauseMenuScript");
    registry.add<GameUI>("GameUI");
    registry.add<BattleCenter>("BattleCenter");
    registry.add<Spawner>("Spawner");
}

}  // namespace sw::game
