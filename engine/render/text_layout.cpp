/*
 * Places glyphs in one pass along a pen that starts at the left of each line, with every baseline
 * at y = 0, and moves them to their final place in a second pass. The delay is needed because
 * centring and right alignment depend on the widest line, known only at the end. Quads stay in one
 * flat list, and each line records only its first quad and its width, so wrapping a word means
 * shifting quads already written and starting a line at their index.
 */
#include "engine/render/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/internal/glyph_atlas.h"

namespace sw {

namespace {

using Line = TextBlock::Line;

bool isBreakSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

}  // namespace

void layoutText(GlyphAtlas& atlas, std::string_view utf8, int pixelSize, LineAlign align,
                float wrapWidth, TextBlock& out) {
    out.quads.clear();
    out.size = {0.0f, 0.0f};
    out.lines = 0;
    out.notdefCount = 0;
    pixelSize = std::clamp(pixelSize, 4, 256);
    const FontMetrics m = atlas.metrics(pixelSize);
    const float lineHeight = m.lineHeight > 0 ? m.lineHeight : static_cast<float>(pixelSize) * 1.2f;

    std::vector<Line>& lines = out.lineStarts;
    // Even empty text has one line, so its block is one line height tall and zero wide.
    lines.assign(1, Line{});
    float penX = 0.0f;
    // The last space of the current line: the first quad after it, the pen after it and
    // the line's width before it.
    std::size_t breakQuad = 0;
    // A breakPen of -1 means the line has no space yet to break at.
    float breakPen = -1.0f, breakWidth = 0.0f;

    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Character character = utf8CharacterAt(utf8, at);
        at += character.bytes;
        const char32_t c = character.codePoint;
        if (c == U'\n') {
            lines.back().width = penX;
            lines.push_back(Line{out.quads.size()});
            penX = 0.0f;
            breakPen = -1.0f;
            continue;
        }
        if (c == U'\r') continue;
        const AtlasGlyph* g = atlas.glyph(c, pixelSize);
        if (!g) continue;
        // The penX test lets a glyph wider than the wrap width stand alone instead of leaving an
        // empty line before it. Spaces never wrap; they may hang past the edge.
        if (wrapWidth > 0.0f && penX > 0.0f && penX + g->advance > wrapWidth && !isBreakSpace(c)) {
            // With advances of 10 and a wrap width of 40, "ab cd" overflows at d: the space left
            // breakWidth 20 and breakPen 30, so c moves from 30 to 0, the first line is 20 wide
            // and d lands at 10.
            if (breakPen > 0.0f) {  // the word after the last space moves down
                for (std::size_t q = breakQuad; q < out.quads.size(); ++q) {
                    out.quads[q].min.x -= breakPen;
                    out.quads[q].max.x -= breakPen;
                }
                lines.back().width = breakWidth;
                lines.push_back(Line{breakQuad});
                penX -= breakPen;
            } else {  // no space on the line (Chinese text): break before this character
                lines.back().width = penX;
                lines.push_back(Line{out.quads.size()});
                penX = 0.0f;
            }
            breakPen = -1.0f;
        }
        if (g->notdef) ++out.notdefCount;
        if (g->size.x > 0 && g->size.y > 0) {
            TextQuad q;
            q.min = {penX + static_cast<float>(g->bearing.x), -static_cast<float>(g->bearing.y)};
            q.max = q.min + glm::vec2(g->size);
            q.uvMin = glm::vec2(g->origin);
            q.uvMax = glm::vec2(g->origin + g->size);
            q.notdef = g->notdef;
            out.quads.push_back(q);
        }
        if (isBreakSpace(c)) {
            breakWidth = penX;
            breakQuad = out.quads.size();
            breakPen = penX + g->advance;
        }
        penX += g->advance;
    }
    lines.back().width = penX;

    // Baselines one line height apart; lines aligned within the widest.
    float widest = 0.0f;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    for (std::size_t li = 0; li < lines.size(); ++li) {
        // An empty line shares its first quad index with the next line, so its range holds
        // nothing.
        const std::size_t end = li + 1 < lines.size() ? lines[li + 1].firstQuad : out.quads.size();
        const float slack = widest - lines[li].width;
        const float dx = align == LineAlign::Left     ? 0.0f
                         : align == LineAlign::Center ? slack * 0.5f
                                                      : slack;
        const glm::vec2 shift{std::round(dx), m.ascender + static_cast<float>(li) * lineHeight};
        for (std::size_t q = lines[li].firstQuad; q < end; ++q) {
            out.quads[q].min += shift;
            out.quads[q].max += shift;
        }
    }
    out.lines = static_cast<int>(lines.size());
    out.size = {widest, static_cast<float>(lines.size()) * lineHeight};
}

}  // namespace sw
