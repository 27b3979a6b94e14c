/*
 * On a frame with a release, picks the camera, tests whether the release fell on this object and
 * sends the message through the scene.
 */
#include "game/menus/SendOnRelease.h"

#include "engine/interaction/pointer.h"
#include "engine/runtime/engine.h"

namespace sw::game {

void SendOnRelease::onFrame() {
    // Tested first, so other frames skip the camera lookup and the pointer query.
    if (!input().pointer.released) return;
    const Camera* through = camera.get();
    if (!through) through = mainCamera(scene());
    if (!through || !pointerThrough(*through).releasedOn(&object())) return;
    SceneObject* receiver = target.get();
    scene().sendMessage(receiver ? *receiver : object(), message);
}

void SendOnRelease::describe(Fields<SendOnRelease>& f) {
    f.add("camera", &SendOnRelease::camera)
        .add("target", &SendOnRelease::target)
        .add("message", &SendOnRelease::message);
}

}  // namespace sw::game
