#pragma once
// Lays text out into glyph quads: UTF-8 in, one quad per visible glyph out, in pixels of
// the text block (origin at its top-left, y down). Lines break at '\n' and, with a wrap
// width, before the word (or, in Chinese text, the character) that would overflow.
// Texture coordinates stay in atlas pixels, so a quad stays right while the atlas grows.

#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/utf8.h"

namespace sw {

class GlyphAtlas;

enum class LineAlign { Left, Center, Right };

struct TextQuad {
    glm::vec2 min{0.0f}, max{0.0f};      // in the block, pixels, y down
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};  // in the atlas, pixels
    bool notdef = false;
};

struct TextBlock {
    std::vector<TextQuad> quads;
    glm::vec2 size{0.0f};  // widest line by the lines' height
    int lines = 0;
    int notdefCount = 0;  // characters drawn as the box

    // Where each line starts while laying out: kept, so a block laid out every frame
    // allocates nothing once it has held its longest text.
    struct Line {
        std::size_t firstQuad = 0;
        float width = 0.0f;
    };
    std::vector<Line> lineStarts;
};

void layoutText(GlyphAtlas& atlas, std::string_view utf8, int pixelSize, LineAlign align,
                float wrapWidth, TextBlock& out);

}  // namespace sw
