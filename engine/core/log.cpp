#include "engine/core/log.h"

#include <fmt/format.h>

#include <algorithm>

namespace sw {

std::string quote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '\'';
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f)
            out += fmt::format("\\x{:02x}", u);
        else
            out += c;
    }
    out += '\'';
    return out;
}

void Log::write(std::string_view text) {
    LogLine line{frame_, std::string(text)};
    if (sink_) sink_(line);
    last_ = line;
    if (keepLines_) lines_.push_back(std::move(line));
}

bool Log::contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text == text; });
}

}  // namespace sw
