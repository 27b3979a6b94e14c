#pragma once
// Text drawn flat on the screen over the scene (the loading label, counters). It sits in a
// rectangle whose lower-left corner is screenAnchor × screen size + offset, in pixels from
// the screen's bottom-left; screenAnchor (0 to 1 each way) keeps it at a screen edge or
// centre whatever the resolution. `alignment` places the text inside the rectangle; a zero
// size is a rectangle of no extent at that point.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/visual/text_anchor.h"

namespace sw {

class UiText : public Component {
  public:
    std::string text;
    glm::vec2 screenAnchor{0.0f, 0.0f};
    glm::vec2 offset{0.0f, 0.0f};
    glm::vec2 size{0.0f, 0.0f};
    int fontSize = 32;
    Color color{1.0f};
    std::string alignment = "upperLeft";

    // (x, y, width, height) in pixels from the bottom-left of a screen of this size.
    glm::vec4 rectOn(glm::vec2 screen) const;
    TextAnchor alignmentPoint() const { return textAnchorFromName(alignment); }
    static void describe(Fields<UiText>& f);
};

}  // namespace sw
