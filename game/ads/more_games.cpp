/*
 * Each frame looks for a press on the button and opens the store page on one; the same action is
 * offered to scenes as an operation.
 */
#include "game/ads/more_games.h"

#include "engine/camera/camera.h"
#include "engine/interaction/pointer.h"
#include "engine/runtime/engine.h"

namespace sw::game {

void more_games::onFrame() {
    const SceneObject* holder = uiCamera_.get(scene());
    // A missing object or camera gives null, which the test below checks before dereferencing.
    const Camera* camera = holder ? holder->get<Camera>() : nullptr;
    if (camera && pointerPressedOn(*camera, ButtonTarget::named(names::kMoreGamesButton)))
        more_games_fun();
}

void more_games::more_games_fun() {
    engine().urlOpener().open(kStoreLink, kStoreWebPage);
}

void more_games::describe(Fields<more_games>& f) {
    f.operation("more_games_fun", &more_games::more_games_fun);
}

}  // namespace sw::game
