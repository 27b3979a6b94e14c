/*
 * Formats a preference entry as one line, visiting its variant so that the type word follows the
 * type actually held.
 */
#include "app/pref_text.h"

#include <fmt/format.h>

#include <type_traits>

namespace sw::app {

std::string prefText(const PrefEntry& entry) {
    return std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // Anything but int32 or float gets the word "string".
            const char* type = std::is_same_v<T, std::int32_t> ? "int"
                               : std::is_same_v<T, float>      ? "float"
                                                               : "string";
            return fmt::format("{} {} {}", entry.key, type, v);
        },
        entry.value);
}

}  // namespace sw::app
