#include "engine/core/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sw {
namespace {

// What the typewriter and the text layout both see: how many characters a text has and
// which bytes each covers, for good text and for every kind of bad byte.
TEST(Utf8, CharactersOfGoodAndBadText) {
    struct Case {
        std::string text;
        std::u32string decoded;
        std::vector<std::string> characters;
    };
    const Case cases[] = {
        {"", U"", {}},
        {"目标: A1", U"目标: A1", {"目", "标", ":", " ", "A", "1"}},
        {"\xF0\x9F\x98\x80!", U"\U0001F600!", {"\xF0\x9F\x98\x80", "!"}},
        {"a\xFFz", U"a\uFFFDz", {"a", "\xFF", "z"}},
        {"\xC0\xAF", U"\uFFFD\uFFFD", {"\xC0", "\xAF"}},                    // overlong: two strays
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD", {"\xED", "\xA0", "\x80"}},  // a surrogate
        {"\xE7\xA7", U"\uFFFD", {"\xE7\xA7"}},                              // cut off by the end
        {"\xE7!", U"\uFFFD!", {"\xE7", "!"}},  // broken off: the ! stays
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decodeUtf8(c.text), c.decoded) << c.text;
        ASSERT_EQ(utf8Length(c.text), c.characters.size()) << c.text;
        for (std::size_t i = 0; i < c.characters.size(); ++i)
            EXPECT_EQ(utf8Character(c.text, i), c.characters[i]) << c.text << " #" << i;
        EXPECT_EQ(utf8Character(c.text, c.characters.size()), "") << c.text;
    }
}

// Java's strings reach the game as UTF-16 (the host's messages and errors).
TEST(Utf8, FromUtf16) {
    struct Case {
        std::u16string text;
        std::string utf8;
    };
    const Case cases[] = {
        {u"", ""},
        {u"addQian", "addQian"},
        {u"\u00E9\u91D1\u5E01", "\xC3\xA9\xE9\x87\x91\xE5\xB8\x81"},  // é金币: two and three bytes
        {u"\U0001F600!", "\xF0\x9F\x98\x80!"},                        // a surrogate pair
        {u"a\xD83Dz", "a\xEF\xBF\xBDz"},                              // a lone high surrogate
        {u"\xDE00"
         u"a",
         "\xEF\xBF\xBD"
         "a"},                        // a lone low surrogate
        {u"\xD83D", "\xEF\xBF\xBD"},  // a pair cut off by the end
        {std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(utf8FromUtf16(c.text), c.utf8) << c.utf8;
}

}  // namespace
}  // namespace sw
