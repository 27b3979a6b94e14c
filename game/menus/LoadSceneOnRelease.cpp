/*
 * Tests each frame for a pointer release on its own object, then plays the click and asks for the
 * scene.
 */
#include "game/menus/LoadSceneOnRelease.h"

#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/interaction/pointer.h"
#include "engine/runtime/engine.h"

namespace sw::game {

void LoadSceneOnRelease::onFrame() {
    // Looked up every frame, so a change of main camera is followed; with none, releases are
    // ignored.
    const Camera* camera = mainCamera(scene());
    if (!camera || !pointerReleasedOn(*camera, &object())) return;
    if (auto* source = object().get<AudioSource>()) source->playOneShot(adio);
    engine().loadScene(sceneName);
}

void LoadSceneOnRelease::describe(Fields<LoadSceneOnRelease>& f) {
    f.add("sceneName", &LoadSceneOnRelease::sceneName).add("adio", &LoadSceneOnRelease::adio);
}

}  // namespace sw::game
