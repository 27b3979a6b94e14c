#pragma once
// The HUD's altitude readout: every frame its 3D label shows "高度 N M", N being the
// player aircraft's height shifted to the level's sea level and cut to a whole number.
// Without an aircraft tagged "Player" the label keeps its last text.

#include <string>

#include "engine/runtime/behaviour.h"
#include "game/named_object.h"
#include "game/state/names.h"

namespace sw::game {

class altitude : public Behaviour {
  public:
    static constexpr double kSeaLevelOffset = 194.9807;

    void onFrame() override;

    // The label's text for an aircraft at world height y.
    static std::string textFor(float y);

  private:
    TaggedObject player_{tags::kPlayer};
};

}  // namespace sw::game
