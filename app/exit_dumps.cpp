#include "app/exit_dumps.h"

#include <fmt/format.h>

#include <type_traits>

#include "engine/content/content.h"
#include "engine/runtime/engine.h"

namespace sw::app {

namespace {

void dumpPrefs(const PrefStore& prefs, std::FILE* out) {
    for (const PrefEntry& e : prefs.entries()) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                const char* type = std::is_same_v<T, std::int32_t> ? "int"
                                   : std::is_same_v<T, float>      ? "float"
                                                                   : "string";
                fmt::print(out, "{} {} {}\n", e.key, type, v);
            },
            e.value);
    }
}

}  // namespace

void printExitDumps(Engine& engine, const Options& options, std::FILE* out) {
    if (options.dumpScene && engine.scene())
        fmt::print(out, "{}", dumpScene(*engine.scene(), ComponentRegistry::global()));
    if (options.dumpPrefs) dumpPrefs(engine.prefs(), out);
}

}  // namespace sw::app
