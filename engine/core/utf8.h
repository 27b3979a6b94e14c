#pragma once
// UTF-8, the one encoding of the game's texts (its Chinese labels and briefing lines).
// Every reader of text goes through these, so the typewriter, the text layout and the GUI
// agree on what one character is. Bad input never stops a reader: a byte that does not
// start a valid sequence (a stray continuation byte, an overlong or surrogate form, a
// lead byte whose sequence breaks off) is one character on its own, read as U+FFFD; a
// sequence cut off by the end of the text is one U+FFFD covering the rest.

#include <cstddef>
#include <string>
#include <string_view>

namespace sw {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// The character that starts at text[at] (at < text.size()) and the bytes it covers.
struct Utf8Character {
    char32_t codePoint = kReplacementCharacter;
    std::size_t bytes = 1;
};
Utf8Character utf8CharacterAt(std::string_view text, std::size_t at);

std::u32string decodeUtf8(std::string_view text);
std::size_t utf8Length(std::string_view text);
// The bytes of the character with that index (from 0); empty past the end.
std::string_view utf8Character(std::string_view text, std::size_t index);

// UTF-16 text (Java's strings) as UTF-8; a surrogate without its pair reads as U+FFFD.
std::string utf8FromUtf16(std::u16string_view text);

}  // namespace sw
