/*
 * Converts between UTF-8, code points and UTF-16. The UTF-8 readers all step through the text with
 * utf8CharacterAt, which covers at least one byte even on bad input, so their loops end and their
 * counts agree.
 */
#include "engine/core/utf8.h"

namespace sw {

// The lead byte gives the sequence length and the top bits, and each continuation byte adds six
// more. E4 BD A0 goes 0x4, 0x13D, 0x4F60.
Utf8Character utf8CharacterAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) return {lead, 1};
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07;
    } else {
        return {};
    }
    for (std::size_t k = 1; k <= extra; ++k) {
        // Tested before the byte is read, which keeps the access inside the text. A final E4 B8
        // becomes one replacement character of two bytes.
        if (at + k >= text.size()) return {kReplacementCharacter, text.size() - at};
        if ((byte(at + k) & 0xC0) != 0x80) return {};
        cp = (cp << 6) | (byte(at + k) & 0x3F);
    }
    // A value that would fit a shorter form is refused. C0 80 decodes to 0, so C0 counts as one
    // bad character and 80 as the next.
    const bool overlong =
        (extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
    return {cp, extra + 1};
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    // A character takes at least one byte, so the byte count is an upper bound.
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Character c = utf8CharacterAt(text, at);
        out.push_back(c.codePoint);
        at += c.bytes;
    }
    return out;
}

std::size_t utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += utf8CharacterAt(text, at).bytes) ++count;
    return count;
}

// Walks from the start of the text, so the cost grows with the index.
std::string_view utf8Character(std::string_view text, std::size_t index) {
    std::size_t at = 0;
    for (; at < text.size() && index > 0; --index) at += utf8CharacterAt(text, at).bytes;
    return at < text.size() ? text.substr(at, utf8CharacterAt(text, at).bytes) : std::string_view();
}

namespace {

// Does not check cp; the caller replaces lone surrogates first.
void appendUtf8(std::string& out, char32_t cp) {
    const auto put = [&](char32_t bits) { out.push_back(static_cast<char>(bits)); };
    if (cp < 0x80) {
        put(cp);
    } else if (cp < 0x800) {
        put(0xC0 | (cp >> 6)), put(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        put(0xE0 | (cp >> 12)), put(0x80 | ((cp >> 6) & 0x3F)), put(0x80 | (cp & 0x3F));
    } else {
        put(0xF0 | (cp >> 18)), put(0x80 | ((cp >> 12) & 0x3F));
        put(0x80 | ((cp >> 6) & 0x3F)), put(0x80 | (cp & 0x3F));
    }
}

bool isHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool isLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

}  // namespace

std::string utf8FromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at];
        if (isHighSurrogate(unit) && at + 1 < text.size() && isLowSurrogate(text[at + 1])) {
            // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The ++at consumes the
            // low half.
            appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (text[++at] - 0xDC00));
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, kReplacementCharacter);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace sw
