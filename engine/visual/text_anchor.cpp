/*
 * Finds an anchor by its name in a small table, and works out its fraction from its place in the
 * enum. That arithmetic needs the enum to stay three rows of three, upper row first, each from
 * left to right.
 */
#include "engine/visual/text_anchor.h"

#include <array>

namespace sw {

namespace {
struct Named {
    std::string_view name;
    TextAnchor anchor;
};
constexpr std::array<Named, 9> kAnchors{{
    {"upperLeft", TextAnchor::UpperLeft},
    {"upperCenter", TextAnchor::UpperCenter},
    {"upperRight", TextAnchor::UpperRight},
    {"middleLeft", TextAnchor::MiddleLeft},
    {"middleCenter", TextAnchor::MiddleCenter},
    {"middleRight", TextAnchor::MiddleRight},
    {"lowerLeft", TextAnchor::LowerLeft},
    {"lowerCenter", TextAnchor::LowerCenter},
    {"lowerRight", TextAnchor::LowerRight},
}};
}  // namespace

TextAnchor textAnchorFromName(std::string_view name, TextAnchor fallback) {
    // The match is exact, case included.
    for (const Named& n : kAnchors)
        if (n.name == name) return n.anchor;
    return fallback;
}

glm::vec2 anchorFraction(TextAnchor anchor) {
    const int i = static_cast<int>(anchor);
    // MiddleRight is 5: column 5 % 3 = 2 gives x 1, row 5 / 3 = 1 gives y 0.5. These values are
    // exact in a float, so WidgetRect::place can compare them with ==.
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace sw
