/*
 * Looks up its sibling components at creation, then at start hands the indicator's cockpit cameras
 * to the scene's FlightView.
 */
#include "game/flight/PlayerManager.h"

#include "engine/core/scene.h"
#include "game/flight/FlightView.h"
#include "game/flight/PlayerController.h"

namespace sw::game {

void PlayerManager::onCreate() {
    Indicate = object().get<kit::CockpitIndicator>();
    PlayerControl = object().get<PlayerController>();
}

void PlayerManager::onStart() {
    FlightView* view = scene().findOfType<FlightView>();
    const kit::CockpitIndicator* indicator = Indicate.get();
    if (!view || !indicator) return;
    // Cameras are added in list order, and an empty reference is skipped, so AddCamera gets no
    // null.
    for (const ObjectRef& camera : indicator->cockpitCameras)
        if (SceneObject* o = camera.get()) view->AddCamera(o);
}

}  // namespace sw::game
