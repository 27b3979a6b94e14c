#include "app/headless.h"

#include <fmt/format.h>

#include <optional>
#include <type_traits>

#include "app/startup.h"
#include "engine/interaction/screen_point.h"
#include "engine/replay/replay.h"

namespace sw::app {

namespace {

constexpr double kFrameTime = 1.0 / 60.0;
constexpr std::uint64_t kDefaultFrames = 600;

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

int runHeadless(const Options& options, std::FILE* out, std::FILE* err) {
    std::optional<ReplayPlayer> replay;
    if (!options.replayPath.empty()) {
        ReplayParseResult parsed = loadReplay(options.replayPath);
        if (!parsed.ok()) {
            fmt::print(err, "strikewing: {}\n", parsed.error);
            return 2;
        }
        replay.emplace(std::move(parsed.script));
    }

    const std::unique_ptr<GameContent> content = openGameContent(options, err);
    if (!content) return 2;
    EngineConfig config;
    config.screenSize = options.screen;
    const std::unique_ptr<Engine> engine = startEngine(options, *content, config, out, err);
    if (!loadFirstScene(*engine, options, err)) return 2;

    std::string replayError;
    if (replay) {
        engine->setInputFeed([&](std::uint64_t frame, InputTracker& input) {
            if (!replayError.empty()) return;
            const ReplayResolver resolve = [&engine](const std::string& name, std::string& error) {
                return screenPointOfObject(*engine->scene(), name, error);
            };
            replay->apply(frame, input, resolve, replayError);
        });
    }

    const std::uint64_t frames = options.frames ? *options.frames
                                 : replay       ? replay->lastFrame() + 1
                                                : kDefaultFrames;
    for (std::uint64_t i = 0; i < frames && !engine->quitRequested(); ++i) {
        engine->runFrame(kFrameTime);
        if (!replayError.empty()) break;
    }
    engine->flushPrefs();
    std::fflush(out);
    if (!replayError.empty()) {
        fmt::print(err, "strikewing: {}\n", replayError);
        return 2;
    }
    if (options.dumpScene && engine->scene())
        fmt::print(out, "{}", dumpScene(*engine->scene(), ComponentRegistry::global()));
    if (options.dumpPrefs) dumpPrefs(engine->prefs(), out);
    return 0;
}

}  // namespace sw::app
