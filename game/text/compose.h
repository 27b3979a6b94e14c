#pragma once
// Building a HUD line into a string that is kept from frame to frame: once the string has
// grown to its longest text, a readout that changes every frame allocates nothing.

#include <charconv>
#include <string>
#include <string_view>

namespace sw::game {

inline void appendText(std::string& out, std::string_view part) {
    out.append(part);
}

inline void appendText(std::string& out, long long number) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.append(digits, end);
}

// Replaces out with the parts one after another: strings as they are, whole numbers in
// decimal.
template <typename... Parts>
void compose(std::string& out, const Parts&... parts) {
    out.clear();
    (appendText(out, parts), ...);
}

}  // namespace sw::game
