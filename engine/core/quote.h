#pragma once
// Bad data as it goes into an error line: whatever a file or a command line held, the
// line stays one line and prints no control bytes to the terminal.

#include <cstddef>
#include <string>
#include <string_view>

namespace sw {

// The text with every control byte (below 0x20, and 0x7f) written as \xNN.
std::string escapeControls(std::string_view text);
// 'text', escaped; past `shown` bytes it is cut off with "...".
std::string quote(std::string_view text, std::size_t shown = std::string_view::npos);

}  // namespace sw
