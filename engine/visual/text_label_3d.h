#pragma once
// A line (or lines) of text standing in the world at its object, facing along the
// object's forward axis: briefing text, altitude, the results screen's figures.
// characterSize is the world height of one line at fontSize; `anchor` names the point of
// the text block that sits at the object (see text_anchor.h), `alignment` how lines line
// up ("left", "center", "right").

#include <string>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/visual/text_anchor.h"

namespace sw {

class TextLabel3D : public Component {
  public:
    std::string text;
    int fontSize = 32;
    float characterSize = 1.0f;
    Color color{1.0f};
    std::string anchor = "upperLeft";
    std::string alignment = "left";

    TextAnchor anchorPoint() const { return textAnchorFromName(anchor); }
    static void describe(Fields<TextLabel3D>& f);
};

}  // namespace sw
