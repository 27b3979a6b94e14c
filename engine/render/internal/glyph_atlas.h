#pragma once
// The glyph atlas: one 8-bit coverage image holding every glyph drawn so far, at each
// pixel size asked for. A glyph is rendered the first time it is needed and packed on a
// shelf; when the image is full it grows (taller, up to kMaxHeight) and the texture is
// sent again. Only when even that is full does it start over, at the next frame, so the
// quads of the frame being built stay valid.
//
// This part is CPU only; the renderer uploads `pixels()` when `dirty()`.

#include <cstdint>
#include <glm/vec2.hpp>
#include <unordered_map>
#include <vector>

#include "engine/render/font_set.h"

namespace sw {

struct AtlasGlyph {
    glm::ivec2 origin{0};  // top-left in the atlas image, pixels
    glm::ivec2 size{0};
    glm::ivec2 bearing{0};  // left, top: from the pen to the top-left, y up
    float advance = 0.0f;
    bool notdef = false;
};

class GlyphAtlas {
  public:
    static constexpr int kWidth = 1024;
    static constexpr int kStartHeight = 256;
    static constexpr int kMaxHeight = 4096;

    explicit GlyphAtlas(FontSet& fonts);

    // The glyph of a character at a pixel size; null if the font set is unusable or the
    // atlas is full for this frame.
    const AtlasGlyph* glyph(char32_t character, int pixelSize);
    FontMetrics metrics(int pixelSize);

    // Starts the next frame: a full atlas starts over now.
    void beginFrame();

    glm::ivec2 size() const { return {kWidth, height_}; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    bool dirty() const { return dirty_; }
    bool grewSinceUpload() const { return grew_; }
    void markUploaded() { dirty_ = grew_ = false; }
    std::size_t glyphCount() const { return glyphs_.size(); }

  private:
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    bool place(glm::ivec2 size, glm::ivec2& at);
    void clear();

    FontSet& fonts_;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    std::unordered_map<int, FontMetrics> metrics_;
    std::vector<Shelf> shelves_;
    std::vector<std::uint8_t> pixels_;
    int height_ = kStartHeight;
    bool dirty_ = true;
    bool grew_ = true;
    bool full_ = false;
};

}  // namespace sw
