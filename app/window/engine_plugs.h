#pragma once
// The window's GUI and sound output plugged into the engine, which is made before them
// (they log to it). The engine keeps a pointer to the GUI and its scene's audio system one
// to the sound output; this object, made after both, takes them out again when it goes,
// so the engine and its scene never call a part that has gone.

#include <vector>

#include "engine/runtime/engine.h"

namespace sw {
class AudioListener;
}

namespace sw::app {

class MixerSoundOutput;

class EnginePlugs {
  public:
    // `sound` null: the scenes keep their recorders (no audio device, or a screenshot).
    EnginePlugs(Engine& engine, Gui& gui, MixerSoundOutput* sound);
    ~EnginePlugs();
    EnginePlugs(const EnginePlugs&) = delete;
    EnginePlugs& operator=(const EnginePlugs&) = delete;

    // Once a frame, before the engine's: sounds a new scene started while it went live move
    // over from its recorder, and the device hears them from the scene's listener.
    void plugScene();

  private:
    Engine& engine_;
    MixerSoundOutput* sound_;
    std::vector<AudioListener*> listeners_;  // this frame's, kept between frames
};

}  // namespace sw::app
