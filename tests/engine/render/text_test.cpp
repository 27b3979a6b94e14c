/*
 * Checks text from font file to placed quads, without drawing a picture: layoutText decodes a
 * string, takes its glyphs from the atlas, which gets them from the font set, and leaves lines,
 * size and quads in a block. The tests share one fixture type, and each layout call's results are
 * read before the next call reuses the block. The later tests go past layout to the atlas itself,
 * its growth and its start over when full.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/render/font_set.h"
#include "engine/render/internal/glyph_atlas.h"
#include "engine/render/text_layout.h"

namespace sw {
namespace {

// Member order matters: the font set is built from the log and the atlas from the font set, and
// they are destroyed in reverse. Googletest makes a new fixture for each test, so an atlas filled
// by one test is empty again in the next.
struct TextFixture : ::testing::Test {
    Log log;
    FontSet fonts{log};
    GlyphAtlas atlas{fonts};
    TextBlock block;
};

TEST_F(TextFixture, TheMainFaceIsNotoSansCjk) {
    ASSERT_TRUE(fonts.ok());
    EXPECT_NE(fonts.mainFile().find("NotoSansCJK"), std::string::npos) << fonts.mainFile();
}

TEST_F(TextFixture, TheGamesChineseTextsHaveAGlyphForEveryCharacter) {
    for (const char* text :
         {"你要摧毁的敌人的名字叫  :  ", "高度 ", "加载中......", " 秒", "钱不够！！"}) {
        layoutText(atlas, text, 32, LineAlign::Left, 0, block);
        EXPECT_EQ(block.notdefCount, 0) << text;
        EXPECT_GT(block.quads.size(), 0u) << text;
    }
    // U+10FFFD is a private-use character, between two letters that do have glyphs, so the count
    // must be exactly 1.
    layoutText(atlas, "a\U0010FFFDb", 32, LineAlign::Left, 0, block);
    EXPECT_EQ(block.notdefCount, 1) << "a character no font has shows as the box, and is counted";
}

// The faces read their files instead of mapping them, so the glyphs drawn cost no resident
// pages of the 20 MB font: nothing of it is in the process's memory map after drawing.
TEST_F(TextFixture, DrawingGlyphsLeavesNoMappingOfTheFont) {
    ASSERT_TRUE(fonts.ok());
    layoutText(atlas, "你要摧毁的敌人的名字叫 Strikewing 高度 加载中", 32, LineAlign::Left, 0,
               block);
    // Proves that real glyphs were found before the map is searched; a layout that loaded nothing
    // would pass the search for the wrong reason.
    ASSERT_EQ(block.notdefCount, 0);
    // Linux lists each mapped file here with its path, one mapping to a line.
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        EXPECT_EQ(line.find(fonts.mainFile()), std::string::npos) << line;
}

TEST_F(TextFixture, Utf8DecodesAndBadBytesBecomeReplacementCharacters) {
    struct Case {
        std::string in;
        std::u32string out;
    };
    // The cut-off case holds the first two of the three bytes of 秒 and gives one replacement for
    // both; the overlong pair gives one for each byte.
    const Case cases[] = {
        {"A秒", U"A秒"},
        {"\xE7\xA7", U"\uFFFD"},        // cut off
        {"\xC0\xAF", U"\uFFFD\uFFFD"},  // overlong
        {"a\xFFz", U"a\uFFFDz"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeUtf8(c.in), c.out) << c.in;
}

TEST_F(TextFixture, LinesBreakAtNewlinesAndWrapBeforeTheOverflowingWord) {
    layoutText(atlas, "Kills 3\nScore 750", 20, LineAlign::Left, 0, block);
    EXPECT_EQ(block.lines, 2);
    // Half of a two-line block is the height of one line, compared below with a third of a
    // three-line block.
    const float oneLine = block.size.y / 2;

    layoutText(atlas, "Reloading", 20, LineAlign::Left, 0, block);
    const float wordWidth = block.size.x;
    // One and a half words wide: one word fits and two do not, so three words need three lines.
    // The width of 0 in the other calls sets no limit.
    layoutText(atlas, "Reloading Reloading Reloading", 20, LineAlign::Left, wordWidth * 1.5f,
               block);
    EXPECT_EQ(block.lines, 3) << "each word on its own line";
    EXPECT_LE(block.size.x, wordWidth * 1.5f);
    EXPECT_FLOAT_EQ(block.size.y, 3 * oneLine);

    // Eleven characters, each about as wide as the font size of 20, make some 220 units, so a
    // width of 60 holds about three to a line.
    layoutText(atlas, "你要摧毁的敌人的名字叫", 20, LineAlign::Left, 60, block);
    EXPECT_GE(block.lines, 3) << "Chinese text breaks between characters";
    // The 2 units over the wrap width leave room for a glyph's own edge to reach past it.
    for (const TextQuad& q : block.quads) EXPECT_LE(q.max.x, 62.0f);
}

TEST_F(TextFixture, CentredAndRightAlignedLinesLineUpInTheWidestLine) {
    layoutText(atlas, "MMMM\nM", 20, LineAlign::Right, 0, block);
    // The newline makes no quad: 0 to 3 are the first line and 4 is the single M below it.
    ASSERT_EQ(block.quads.size(), 5u);
    EXPECT_NEAR(block.quads[4].max.x, block.quads[3].max.x, 1.0f) << "right edges line up";
    layoutText(atlas, "MMMM\nM", 20, LineAlign::Center, 0, block);
    const float mid = (block.quads[4].min.x + block.quads[4].max.x) / 2;
    EXPECT_NEAR(mid, block.size.x / 2, 2.0f);
}

TEST_F(TextFixture, TheAtlasGrowsWithoutMovingGlyphsAlreadyPlaced) {
    const AtlasGlyph* first = atlas.glyph(U'你', 48);
    ASSERT_NE(first, nullptr);
    // The origin is copied for the comparison, but first->size is read again after the atlas has
    // grown, so the test also relies on glyph pointers staying valid while others are added.
    const glm::ivec2 origin = first->origin;
    // One byte per pixel, row by row, kWidth bytes to a row.
    std::vector<std::uint8_t> before;
    for (int y = 0; y < first->size.y; ++y)
        for (int x = 0; x < first->size.x; ++x)
            before.push_back(atlas.pixels()[static_cast<std::size_t>(
                (origin.y + y) * GlyphAtlas::kWidth + origin.x + x)]);
    const int startHeight = atlas.size().y;
    for (char32_t c = 0x4E00; c < 0x4E00 + 400; ++c) ASSERT_NE(atlas.glyph(c, 48), nullptr);
    EXPECT_GT(atlas.size().y, startHeight);
    const AtlasGlyph* again = atlas.glyph(U'你', 48);
    EXPECT_EQ(again->origin, origin);
    std::vector<std::uint8_t> after;
    for (int y = 0; y < first->size.y; ++y)
        for (int x = 0; x < first->size.x; ++x)
            after.push_back(atlas.pixels()[static_cast<std::size_t>(
                (origin.y + y) * GlyphAtlas::kWidth + origin.x + x)]);
    EXPECT_EQ(before, after);
}

TEST_F(TextFixture, AFullAtlasStartsOverAtTheNextFrame) {
    int made = 0;
    // Large glyphs fill the atlas quickly; the first null ends the loop. Reaching the end of the
    // range instead would make 20991 glyphs and fail the assertion below.
    for (char32_t c = 0x4E00; c < 0x9FFF; ++c) {
        if (!atlas.glyph(c, 120)) break;
        ++made;
    }
    ASSERT_LT(made, 0x9FFF - 0x4E00) << "the atlas filled up";
    // A size not asked for before, so it needs a new place. Small as it is, it is refused until
    // beginFrame, which empties the atlas and takes it back to its starting height.
    EXPECT_EQ(atlas.glyph(U'你', 20), nullptr) << "no new glyphs while full";
    atlas.beginFrame();
    EXPECT_NE(atlas.glyph(U'你', 20), nullptr);
    EXPECT_EQ(atlas.size().y, GlyphAtlas::kStartHeight);
}

}  // namespace
}  // namespace sw
