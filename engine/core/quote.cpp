/*
 * Rewrites bad text byte by byte for error lines; quote() cuts before it escapes, so no \xNN is
 * split.
 */
#include "engine/core/quote.h"

#include <fmt/format.h>

namespace sw {

std::string escapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Plain char may be signed: the UTF-8 byte 0xc3 would be negative and pass as below 0x20.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f)
            out += fmt::format("\\x{:02x}", u);
        else
            out += c;
    }
    return out;
}

std::string quote(std::string_view text, std::size_t shown) {
    const bool cut = text.size() > shown;
    return "'" + escapeControls(cut ? text.substr(0, shown) : text) + (cut ? "...'" : "'");
}

}  // namespace sw
