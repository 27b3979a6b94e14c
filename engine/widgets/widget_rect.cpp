/*
 * Works in pixels: it scales the box by the screen's height, narrows it beside the clear column,
 * fits the content into it and then sets the result against the anchor's edges.
 */
#include "engine/widgets/widget_rect.h"

#include <algorithm>

#include "engine/visual/text_anchor.h"

namespace sw {

std::optional<GuiRect> WidgetRect::place(glm::vec2 screen, glm::vec2 content) const {
    const float h = screen.y;
    const glm::vec2 f = anchorFraction(textAnchorFromName(anchor));
    const glm::vec2 in = inset * h;
    glm::vec2 box = size * h;
    // On a 1600 by 1000 screen with clearWidth 0.8 and inset 0.02, the strip is (1600 - 800) / 2 -
    // 40 = 360 wide, so a 400 box narrows to 360.
    if (f.x != 0.5f && clearWidth > 0.0f)
        box.x = std::min(box.x, (screen.x - clearWidth * h) * 0.5f - 2.0f * in.x);
    // A clear column wider than the screen makes the width negative, which ends here.
    if (box.x <= 0.0f || box.y <= 0.0f) return std::nullopt;
    glm::vec2 shown = box;
    // The smaller ratio wins: 300 by 100 in a 360 by 300 box scales by 1.2 to 360 by 120.
    if (content.x > 0.0f && content.y > 0.0f)
        shown = content * std::min(box.x / content.x, box.y / content.y);
    if (shown.y < minimumHeight * h) return std::nullopt;
    // anchorFraction's y runs up from the bottom; GUI rectangles run down from the top.
    const float x = f.x == 0.0f   ? in.x
                    : f.x == 1.0f ? screen.x - in.x - shown.x
                                  : (screen.x - shown.x) * 0.5f;
    const float y = f.y == 1.0f ? in.y : f.y == 0.0f ? h - in.y - shown.y : (h - shown.y) * 0.5f;
    return GuiRect{x, y, shown.x, shown.y};
}

void WidgetRect::describe(Fields<WidgetRect>& f) {
    f.add("anchor", &WidgetRect::anchor)
        .add("inset", &WidgetRect::inset)
        .add("size", &WidgetRect::size)
        .add("clearWidth", &WidgetRect::clearWidth)
        .add("minimumHeight", &WidgetRect::minimumHeight);
}

}  // namespace sw
