#pragma once
// The game's typeface: Noto Sans CJK (fonts-noto-cjk) found through fontconfig and drawn
// with FreeType, so the game's Chinese texts come out as glyphs. A character the main face
// lacks is looked up again through fontconfig by coverage and drawn from the face that has
// it; only a character no installed font has falls back to the main face's .notdef box.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace sw {

class Log;

// A glyph's coverage bitmap, 8 bits a pixel, rows top to bottom.
struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;  // from the pen position to the bitmap's top-left, y up
    float advance = 0.0f;   // pixels to the next pen position
    bool notdef = false;    // no font has the character: the box
    std::vector<std::uint8_t> pixels;
};

struct FontMetrics {
    float ascender = 0.0f;    // pixels above the baseline
    float descender = 0.0f;   // pixels below it (positive)
    float lineHeight = 0.0f;  // baseline to baseline
};

class FontSet {
  public:
    // Family as fontconfig spells it; the match's name is logged when it is not this family.
    explicit FontSet(Log& log, const std::string& family = "Noto Sans CJK SC");
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Where later lines go (a face opened for a character the main face lacks): a set made
    // on another thread, ahead of the log it serves, is handed over with this.
    void setLog(Log& log) { log_ = &log; }

    bool ok() const;
    const std::string& mainFile() const { return mainFile_; }
    int mainFaceIndex() const { return mainIndex_; }
    GlyphBitmap render(char32_t character, int pixelSize);
    FontMetrics metrics(int pixelSize);

  private:
    struct Face;
    Face* faceFor(char32_t character);
    Face* open(const std::string& file, int index);

    struct Library;
    Log* log_;
    std::unique_ptr<Library> library_;
    std::vector<std::unique_ptr<Face>> faces_;  // faces_[0] is the main face
    std::unordered_set<char32_t> uncovered_;    // asked fontconfig, no face has them
    std::string mainFile_;
    int mainIndex_ = 0;
    bool usesFontconfig_ = false;
};

}  // namespace sw
