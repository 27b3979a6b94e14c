#pragma once
// The boot scene's script: three seconds after the scene starts it opens the scene at
// position 1 of the scene list, the main menu.

#include "engine/runtime/behaviour.h"

namespace sw::game {

class loadmain : public Behaviour {
  public:
    static constexpr double kBootSeconds = 3.0;
    static constexpr int kMainMenuPosition = 1;

    void onStart() override;
    void LoadMScene();
};

}  // namespace sw::game
