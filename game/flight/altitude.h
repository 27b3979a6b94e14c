#pragma once
// The HUD's altitude readout: every frame its 3D label shows "高度 N M" (in the player's
// language), N being the player aircraft's height above the level's field, cut toward
// zero to a whole number.
// The field is where the level's airport stands (the level rig puts the runway's start
// there, at y 0), so an aircraft waiting on the runway reads 1 or 2, the height of its
// centre on its gear. Without an aircraft tagged "Player" the label keeps its last text.

#include <string>

#include "engine/runtime/behaviour.h"
#include "game/named_object.h"
#include "game/state/names.h"
#include "game/state/player_settings.h"

namespace sw::game {

class altitude : public Behaviour {
  public:
    void onFrame() override;

    // The label's text for an aircraft at world height y over a field at fieldHeight.
    static std::string textFor(float y, float fieldHeight, Language language = Language::Chinese);
    // The same, written over out, which keeps its room from frame to frame.
    static void writeText(std::string& out, float y, float fieldHeight, Language language);

  private:
    TaggedObject player_{tags::kPlayer};
    TaggedObject field_{tags::kAirport};
};

}  // namespace sw::game
