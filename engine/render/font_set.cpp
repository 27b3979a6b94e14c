/*
 * Finds font files through fontconfig, opens them with FreeType and renders single characters to
 * bitmaps of one byte per pixel. The constructor opens the main face, which stays first in the
 * list; faceFor() searches the open faces in order and adds a fallback face when none has the
 * character. If the main face cannot be opened the list stays empty, and rendering and metrics
 * return empty results. Faces must be destroyed before the FreeType library they came from.
 */
#include "engine/render/font_set.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "engine/core/log.h"

namespace sw {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct CharSetDeleter {
    void operator()(FcCharSet* c) const { FcCharSetDestroy(c); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;
using CharSet = std::unique_ptr<FcCharSet, CharSetDeleter>;

struct FontFile {
    std::string file;
    // Which face inside the file, as a font collection holds several.
    int index = 0;
    std::string family;
};

// The best match of `pattern` after the configuration's substitutions.
std::optional<FontFile> match(FcPattern* pattern) {
    // FcFontMatch expects both substitutions first; they apply the configured aliases and fill in
    // defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    Pattern found(FcFontMatch(nullptr, pattern, &result));
    if (!found || result != FcResultMatch) return std::nullopt;
    // These strings belong to `found` and die with it, so the result copies them. Only the file is
    // required; a missing index stays 0 and a missing family becomes empty.
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    int index = 0;
    if (FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
    FcPatternGetInteger(found.get(), FC_INDEX, 0, &index);
    FcPatternGetString(found.get(), FC_FAMILY, 0, &family);
    return FontFile{reinterpret_cast<const char*>(file), index,
                    family ? reinterpret_cast<const char*>(family) : ""};
}

// FreeType gives these distances in 1/64 pixel: 672 becomes 10.5.
constexpr float k26_6 = 1.0f / 64.0f;

// fontconfig keeps its configuration for the process until FcFini; the last font set to
// go releases it, so a run ends with nothing of it left behind.
int fontconfigUsers = 0;

}  // namespace

struct FontSet::Library {
    FT_Library ft = nullptr;
    Library() {
        if (FT_Init_FreeType(&ft) != 0) ft = nullptr;
    }
    ~Library() {
        if (ft) FT_Done_FreeType(ft);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
};

namespace {

// FreeType's stream over a file descriptor: a seek when `count` is 0 (0 for a place in the
// file), else the bytes read.
unsigned long readFontFile(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                           unsigned long count) {
    if (count == 0) return offset <= stream->size ? 0 : 1;
    const ssize_t n = ::pread(static_cast<int>(stream->descriptor.value), buffer, count,
                              static_cast<off_t>(offset));
    // A failed read returns -1, which cast to unsigned would look like a huge count; 0 tells
    // FreeType that the read failed.
    return n > 0 ? static_cast<unsigned long>(n) : 0;
}

void leaveFontFileOpen(FT_Stream) {}  // the face's owner closes it after FT_Done_Face

}  // namespace

// A face reads its file through pread, not a mapping of it as FreeType's own streams do:
// mapped, the 20 MB CJK font would become resident 64 KB around every glyph FreeType
// reads (the kernel maps a fault's neighbours too), megabytes for a few hundred glyphs.
struct FontSet::Face {
    FT_Face face = nullptr;
    // FreeType keeps a pointer to this for as long as the face lives, so a Face must stay at its
    // address; that is why it is held by pointer and cannot be copied.
    FT_StreamRec stream{};
    int fd = -1;
    std::string file;
    int index = 0;
    int pixelSize = 0;  // the size last set
    Face() = default;
    ~Face() {
        if (face) FT_Done_Face(face);
        if (fd >= 0) ::close(fd);
    }
    // False if the file cannot be read or holds no such face.
    bool open(FT_Library ft, const std::string& path, int faceIndex) {
        // Call once per Face, as this overwrites the descriptor. On failure the destructor closes
        // it.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
        stream.descriptor.value = fd;
        stream.size = static_cast<unsigned long>(st.st_size);
        stream.read = readFontFile;
        stream.close = leaveFontFileOpen;
        FT_Open_Args args{};
        args.flags = FT_OPEN_STREAM;
        args.stream = &stream;
        if (FT_Open_Face(ft, &args, faceIndex, &face) == 0) return true;
        face = nullptr;
        return false;
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    // Sets the size only when it differs from the last one. Every size change has to come through
    // here, or pixelSize no longer tells what the face is set to.
    void setSize(int px) {
        if (px != pixelSize) FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
        pixelSize = px;
    }
};

FontSet::FontSet(Log& log, const std::string& family)
    : log_(&log), library_(std::make_unique<Library>()) {
    if (!library_->ft) {
        log_->write("Text: FreeType could not start; text is not drawn");
        return;
    }
    if (!FcInit()) {
        log_->write("Text: fontconfig could not start; text is not drawn");
        return;
    }
    // Counted only once FcInit has succeeded, with the flag to match, so that the destructor of a
    // set that failed earlier takes nothing off the count.
    ++fontconfigUsers;
    usesFontconfig_ = true;
    Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str())));
    const std::optional<FontFile> found = pattern ? match(pattern.get()) : std::nullopt;
    if (!found) {
        log_->write(fmt::format("Text: no font matches '{}'; text is not drawn", family));
        return;
    }
    // fontconfig offers its nearest font when the family is missing, so a match alone does not
    // mean that the wanted font was found.
    if (found->family != family)
        log_->write(fmt::format("Text: '{}' is not installed (fonts-noto-cjk); using '{}' from {}",
                                family, found->family, found->file));
    if (open(found->file, found->index)) {
        mainFile_ = found->file;
        mainIndex_ = found->index;
    }
}

FontSet::~FontSet() {
    // Must come before library_ goes: FT_Done_FreeType frees the faces still open, and
    // FT_Done_Face would then work on freed memory.
    faces_.clear();
    if (usesFontconfig_ && --fontconfigUsers == 0) FcFini();
}

bool FontSet::ok() const {
    return !faces_.empty();
}

// Returns the face already open for this file and index, or opens and appends it. The pointer
// stays good as the list grows, since only the owning pointers move. Null if it cannot be opened.
FontSet::Face* FontSet::open(const std::string& file, int index) {
    for (auto& f : faces_)
        if (f->file == file && f->index == index) return f.get();
    auto face = std::make_unique<Face>();
    if (!face->open(library_->ft, file, index)) {
        log_->write(fmt::format("Text: FreeType could not open {} (face {})", file, index));
        return nullptr;
    }
    face->file = file;
    face->index = index;
    faces_.push_back(std::move(face));
    return faces_.back().get();
}

// Open faces are asked first, so the main font wins wherever it has the character. The uncovered_
// check comes after them: a character given up on is still found if a face opened later for
// another one has it.
FontSet::Face* FontSet::faceFor(char32_t character) {
    if (faces_.empty()) return nullptr;
    for (auto& f : faces_)
        if (FT_Get_Char_Index(f->face, character) != 0) return f.get();
    if (uncovered_.contains(character)) return nullptr;
    // Marked before the search, so that each failing return below leaves the mark and fontconfig
    // is not asked again; only success removes it.
    uncovered_.insert(character);
    // Ask fontconfig once for a face that covers the character.
    CharSet chars(FcCharSetCreate());
    Pattern pattern(FcPatternCreate());
    if (!chars || !pattern) return nullptr;
    FcCharSetAddChar(chars.get(), character);
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, chars.get());
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    const std::optional<FontFile> found = match(pattern.get());
    if (!found) return nullptr;
    Face* face = open(found->file, found->index);
    // The best match need not contain the character, so the face itself is asked.
    if (!face || FT_Get_Char_Index(face->face, character) == 0) return nullptr;
    uncovered_.erase(character);
    return face;
}

// Draws the first face's glyph 0, the missing-glyph sign, when no face has the character, and sets
// notdef. If the glyph cannot be loaded the bitmap stays empty.
GlyphBitmap FontSet::render(char32_t character, int pixelSize) {
    GlyphBitmap out;
    Face* face = faceFor(character);
    if (!face) {
        if (faces_.empty()) return out;
        face = faces_.front().get();
        out.notdef = true;
    }
    face->setSize(pixelSize);
    const FT_UInt index = out.notdef ? 0 : FT_Get_Char_Index(face->face, character);
    if (FT_Load_Glyph(face->face, index, FT_LOAD_RENDER) != 0) return out;
    const FT_GlyphSlot slot = face->face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.advance = static_cast<float>(slot->advance.x) * k26_6;
    // A space typically has no rows or columns: `pixels` stays empty and the loop does not run,
    // but the advance is already set.
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        // `pitch` is the distance in bytes between rows and can be more than the width, so rows
        // are copied one by one into a packed array.
        const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
            std::memcpy(&out.pixels[static_cast<std::size_t>(y * out.width)], row,
                        static_cast<std::size_t>(out.width));
        } else if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
            // One bit per pixel, highest bit first: x = 10 reads byte 1 with mask 0x20.
            for (int x = 0; x < out.width; ++x)
                out.pixels[static_cast<std::size_t>(y * out.width + x)] =
                    (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        }
    }
    return out;
}

// Taken from the main face alone, so fallback glyphs do not change the line height.
FontMetrics FontSet::metrics(int pixelSize) {
    FontMetrics m;
    if (faces_.empty()) return m;
    Face& face = *faces_.front();
    face.setSize(pixelSize);
    const FT_Size_Metrics& sm = face.face->size->metrics;
    m.ascender = static_cast<float>(sm.ascender) * k26_6;
    // FreeType counts the descender as negative below the baseline; here it is a positive depth,
    // so -256 becomes 4.
    m.descender = -static_cast<float>(sm.descender) * k26_6;
    m.lineHeight = static_cast<float>(sm.height) * k26_6;
    return m;
}

}  // namespace sw
