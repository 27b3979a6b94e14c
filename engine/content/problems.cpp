#include "engine/content/problems.h"

#include <fmt/format.h>

namespace sw::content {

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

std::string describe(const Where& where, std::string_view what) {
    std::string line(where.file);
    std::string sep = ": ";
    auto part = [&](const char* label, std::string_view value) {
        line += sep;
        line += label;
        line += ' ';
        line += quote(value);
        sep = ", ";
    };
    if (!where.object.empty()) part("object", where.object);
    if (!where.component.empty()) part("component", where.component);
    if (!where.key.empty()) part("key", where.key);
    if (!where.field.empty()) part("field", where.field);
    line += ": ";
    line += what;
    return line;
}

void Problems::add(std::string line) {
    ++count_;
    if (lines_.size() < max_) {
        // Parser messages quote raw input: keep the line one line.
        for (char& c : line)
            if (c == '\n' || c == '\r') c = ' ';
        lines_.push_back(std::move(line));
    }
}

}  // namespace sw::content
