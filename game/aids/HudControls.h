#pragma once
// On the HUD camera: the HUD's controls (its buttons, the lever, the readouts) that the
// player aids keep clear of, so a marker never hides a button or a figure the player
// reads. Only the controls shown count.

#include <vector>

#include "engine/core/ref.h"
#include "engine/runtime/behaviour.h"
#include "game/aids/hud_view.h"

namespace sw::game {

class HudControls : public Component {
  public:
    std::vector<ObjectRef> controls;

    // What each control shown covers now, into `out` (emptied first).
    void covers(const HudView& view, std::vector<HudRect>& out) const;
    // Whether `r` lies clear of every control shown.
    bool clear(const HudView& view, const HudRect& r) const;

    static void describe(Fields<HudControls>& f);
};

}  // namespace sw::game
