/*
 * Turns a pointer release on its own object into up to two effects: sliding a dialog and sending a
 * named message to a receiver. Either one is skipped when its reference is not set.
 */
#include "game/menus/MenuControl.h"

#include "engine/core/scene.h"
#include "engine/interaction/pointer.h"
#include "engine/tween/tween.h"

namespace sw::game {

void MenuControl::onFrame() {
    const Camera* through = camera.get();
    if (!through || !pointerReleasedOn(*through, &object())) return;
    if (SceneObject* dialog = slides.get())
        tween(*dialog, {.y = slideY, .easeType = "easeInBack", .loopType = 0, .time = 1.0f});
    // Sent in the same frame as the slide begins, without waiting out its one second.
    if (SceneObject* to = receiver.get(); to && !operation.empty())
        scene().sendMessage(*to, operation);
}

void MenuControl::describe(Fields<MenuControl>& f) {
    f.add("camera", &MenuControl::camera)
        .add("receiver", &MenuControl::receiver)
        .add("operation", &MenuControl::operation)
        .add("slides", &MenuControl::slides)
        .add("slideY", &MenuControl::slideY);
}

}  // namespace sw::game
