#pragma once
// A button that opens a scene: when the pointer comes up over its object, seen through the
// scene's main camera, it clicks and loads `sceneName`. The main menu's stand-in leads
// back into the first level with it until the real menus are in.

#include <string>

#include "engine/runtime/behaviour.h"

namespace sw::game {

class LoadSceneOnRelease : public Behaviour {
  public:
    std::string sceneName;
    AudioClipRef adio;

    void onFrame() override;

    static void describe(Fields<LoadSceneOnRelease>& f);
};

}  // namespace sw::game
