#pragma once
// The main menu: writes the first-run defaults, keeps a phone awake, plays its music at
// the stored volume, and runs Play (on to the aircraft selection, loaded in the
// background while the menu keeps running), Options (on to the options screen, with a
// click), privacy and support (host calls). The scene binds its buttons to Play, Options,
// YinSi and KeFu.

#include <memory>

#include "engine/core/ref.h"
#include "engine/runtime/behaviour.h"

namespace sw {
class SceneLoad;
}

namespace sw::game {

class MainMenu : public Behaviour {
  public:
    AudioClipRef adio;
    ObjectRef loading;

    void onStart() override;
    void onFrame() override;

    void Play();
    void Options();
    void YinSi();
    void KeFu();

    static void describe(Fields<MainMenu>& f);

  private:
    std::shared_ptr<SceneLoad> nextScene_;
};

}  // namespace sw::game
