#pragma once
// Where a text's reference point sits on its text block (a 3D label) or where a text
// sits in its rectangle (a UI label): nine points from the upper left to the lower right.
// Scene files spell them "upperLeft", "upperCenter", ..., "lowerRight".

#include <glm/vec2.hpp>
#include <string_view>

namespace sw {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// An unknown name reads as `fallback`.
TextAnchor textAnchorFromName(std::string_view name, TextAnchor fallback = TextAnchor::UpperLeft);
// The anchor as a fraction of the block: x 0 left to 1 right, y 0 bottom to 1 top.
glm::vec2 anchorFraction(TextAnchor anchor);

}  // namespace sw
