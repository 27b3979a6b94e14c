#pragma once
// Where the HUD's arrow toward something off the screen stands: on the line from the
// screen's centre in that direction, where the line leaves the view less a margin, and
// pulled back along it past any control it would cover, so it still points from where
// the player looks toward the thing. Where controls cover the line from near the centre
// out, it slides along the edge instead, to the nearest spot clear of them.

#include <glm/vec2.hpp>
#include <optional>
#include <span>

#include "game/aids/hud_view.h"

namespace sw::game {

struct ArrowFrame {
    glm::vec2 viewHalf{0.0f};   // half the view, in view units
    glm::vec2 arrowHalf{0.0f};  // half the arrow's box
    float margin = 0.0f;        // between the arrow and the view's edge or a control
};

// The arrow's centre for a direction (any length but zero); none when no spot is clear.
std::optional<glm::vec2> arrowSpot(glm::vec2 direction, const ArrowFrame& frame,
                                   std::span<const HudRect> controls);

}  // namespace sw::game
