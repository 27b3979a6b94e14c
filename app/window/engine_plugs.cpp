#include "app/window/engine_plugs.h"

#include "app/window/mixer_output.h"
#include "engine/audio/audio_system.h"
#include "engine/camera/audio_listener.h"

namespace sw::app {

namespace {

// The enabled listener on an active object; the camera switch keeps one such at a time.
// From the scene's list of listeners, into a list kept between frames.
const AudioListener* listenerOf(const Scene& scene, std::vector<AudioListener*>& listeners) {
    listeners.clear();
    scene.findAllOfExactType<AudioListener>(listeners);
    for (const AudioListener* l : listeners)
        if (l->enabled()) return l;
    return nullptr;
}

}  // namespace

EnginePlugs::EnginePlugs(Engine& engine, Gui& gui, MixerSoundOutput* sound)
    : engine_(engine), sound_(sound) {
    engine_.setGui(&gui);
}

EnginePlugs::~EnginePlugs() {
    // The scene's sounds go back to its recorder: they stop on the device now, while the
    // mixer is still there, not when the scene goes down after it.
    if (Scene* scene = engine_.scene())
        if (auto* audio = scene->findSystem<AudioSystem>()) audio->setOutput(nullptr);
    engine_.setGui(nullptr);
}

void EnginePlugs::plugScene() {
    Scene* scene = engine_.scene();
    if (!scene || !sound_) return;
    scene->system<AudioSystem>().setOutput(sound_);
    if (const AudioListener* ear = listenerOf(*scene, listeners_))
        sound_->setListener(ear->object().position(), ear->object().rotation());
}

}  // namespace sw::app
