#include "app/prefs_log.h"

#include <fmt/format.h>

#include "app/pref_text.h"
#include "engine/runtime/engine.h"

namespace sw::app {

void PrefsLog::attach(Engine& engine) {
    engine.setPrefsBatchListener([this, &engine] { printChanges(engine); });
}

void PrefsLog::printChanges(Engine& engine) {
    const std::uint64_t frame = engine.clock().frame();
    bool printed = false;
    for (const PrefEntry& entry : engine.prefs().entries()) {
        std::string text = prefText(entry);
        const auto it = printed_.find(entry.key);
        if (it != printed_.end() && it->second == text) continue;
        fmt::print(out_, "prefs {} {}\n", frame, text);
        printed_.insert_or_assign(entry.key, std::move(text));
        printed = true;
    }
    // A reader that kills the run on a line must not find it still in our buffer.
    if (printed) std::fflush(out_);
}

}  // namespace sw::app
