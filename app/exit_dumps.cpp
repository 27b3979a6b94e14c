/*
 * Prints the requested dumps from the engine's state at the moment of the call, scene first, then
 * preferences.
 */
#include "app/exit_dumps.h"

#include <fmt/format.h>

#include "app/pref_text.h"
#include "engine/content/content.h"
#include "engine/runtime/engine.h"

namespace sw::app {

namespace {

void dumpPrefs(const PrefStore& prefs, std::FILE* out) {
    for (const PrefEntry& e : prefs.entries()) fmt::print(out, "{}\n", prefText(e));
}

}  // namespace

void printExitDumps(Engine& engine, const Options& options, std::FILE* out) {
    // With no scene loaded this prints nothing, and the preferences can still follow.
    if (options.dumpScene && engine.scene())
        fmt::print(out, "{}", dumpScene(*engine.scene(), ComponentRegistry::global()));
    if (options.dumpPrefs) dumpPrefs(engine.prefs(), out);
}

}  // namespace sw::app
