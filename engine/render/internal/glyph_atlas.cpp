/*
 * Packs glyph bitmaps into one image of fixed width, on shelves stacked from top to bottom.
 * glyph() answers from its map when it can; otherwise it renders the character, has place() find
 * room, copies the rows in and records the result. When place() fails, full_ stops new glyphs
 * until beginFrame() clears everything, while those already packed are still served. Pointers from
 * glyph() stay valid until that clear, as the map does not move its elements when it grows.
 */
#include "engine/render/internal/glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace sw {

namespace {
constexpr int kPad = 1;  // empty pixels around each glyph, so filtering does not bleed

// The character sits above the low 16 bits, which hold the size: 'A' (65) at size 24 gives 65 *
// 65536 + 24 = 4259864.
std::uint64_t keyOf(char32_t c, int size) {
    return (static_cast<std::uint64_t>(c) << 16) | static_cast<std::uint64_t>(size & 0xffff);
}
}  // namespace

GlyphAtlas::GlyphAtlas(FontSet& fonts) : fonts_(fonts) {
    clear();
}

// Metrics are kept, since they do not depend on where glyphs lie.
void GlyphAtlas::clear() {
    glyphs_.clear();
    shelves_.clear();
    height_ = kStartHeight;
    pixels_.assign(static_cast<std::size_t>(kWidth) * static_cast<std::size_t>(height_), 0);
    dirty_ = grew_ = true;
    full_ = false;
}

void GlyphAtlas::beginFrame() {
    if (full_) clear();
}

FontMetrics GlyphAtlas::metrics(int pixelSize) {
    auto it = metrics_.find(pixelSize);
    if (it == metrics_.end()) it = metrics_.emplace(pixelSize, fonts_.metrics(pixelSize)).first;
    return it->second;
}

bool GlyphAtlas::place(glm::ivec2 size, glm::ivec2& at) {
    // Padding is on both sides: a 20x30 glyph takes 22x32, and on a fresh shelf at the top its
    // pixels start at (1, 1). The next one on that shelf starts at x = 23.
    const glm::ivec2 padded = size + glm::ivec2(2 * kPad);
    if (padded.x > kWidth) return false;
    // The lowest shelf tall enough with room left; else a new shelf, growing if need be.
    Shelf* best = nullptr;
    for (Shelf& s : shelves_)
        if (s.height >= padded.y && s.x + padded.x <= kWidth && (!best || s.height < best->height))
            best = &s;
    if (!best) {
        const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
        while (top + padded.y > height_) {
            if (height_ >= kMaxHeight) return false;
            height_ *= 2;
            grew_ = true;
        }
        // The width is fixed, so growing adds zeroed rows at the bottom and every placed glyph
        // keeps its origin.
        pixels_.resize(static_cast<std::size_t>(kWidth) * static_cast<std::size_t>(height_), 0);
        shelves_.push_back(Shelf{top, padded.y, 0});
        best = &shelves_.back();
    }
    at = {best->x + kPad, best->y + kPad};
    best->x += padded.x;
    return true;
}

const AtlasGlyph* GlyphAtlas::glyph(char32_t character, int pixelSize) {
    const std::uint64_t key = keyOf(character, pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    if (full_ || !fonts_.ok()) return nullptr;

    GlyphBitmap bm = fonts_.render(character, pixelSize);
    AtlasGlyph g;
    g.size = {bm.width, bm.height};
    g.bearing = {bm.left, bm.top};
    g.advance = bm.advance;
    g.notdef = bm.notdef;
    // A glyph without pixels, such as a space, takes no room but is still recorded for its
    // advance.
    if (bm.width > 0 && bm.height > 0) {
        if (!place(g.size, g.origin)) {
            full_ = true;
            return nullptr;
        }
        for (int y = 0; y < bm.height; ++y)
            std::memcpy(&pixels_[static_cast<std::size_t>((g.origin.y + y) * kWidth + g.origin.x)],
                        &bm.pixels[static_cast<std::size_t>(y * bm.width)],
                        static_cast<std::size_t>(bm.width));
        dirty_ = true;
    }
    return &glyphs_.emplace(key, g).first->second;
}

}  // namespace sw
