#pragma once
// On the flight HUD: the targets still standing, "剩余目标 3" (in the player's language),
// from "TargetsRemaining" as the kills lower it. The script sits on its 3D label; key
// "aidTargetCounterOff" hides it.

#include <string>

#include "engine/runtime/behaviour.h"
#include "game/state/player_settings.h"

namespace sw::game {

class TargetCounter : public Behaviour {
  public:
    void onAfterFrame() override;

    // The label's text for this many targets left.
    static std::string textFor(int left, Language language = Language::Chinese);
    // The same, written over out, which keeps its room from frame to frame.
    static void writeText(std::string& out, int left, Language language);

  private:
    int shown_ = -1;
    Language shownIn_ = Language::Chinese;
};

}  // namespace sw::game
