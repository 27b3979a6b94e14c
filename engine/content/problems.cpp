/*
 * Formats a problem's place and text as one line, and collects such lines up to a cap while
 * counting also those beyond it.
 */
#include "engine/content/problems.h"

namespace sw::content {

std::string describe(const Where& where, std::string_view what) {
    std::string line(where.file);
    // The first part after the file follows ": " and later ones ", ", so a Where with nothing but
    // a file gives "a.json: what".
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
