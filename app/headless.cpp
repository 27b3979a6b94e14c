#include "app/headless.h"

#include <fmt/format.h>

#include <filesystem>
#include <optional>
#include <type_traits>

#include "app/content_setup.h"
#include "engine/runtime/engine.h"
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

std::string preparePrefsPath(const Options& options, std::FILE* err) {
    std::string path = options.prefsPath.empty() ? defaultPrefsPath() : options.prefsPath;
    std::error_code ec;
    const auto dir = std::filesystem::path(path).parent_path();
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    if (ec) fmt::print(err, "strikewing: cannot create {}: {}\n", dir.string(), ec.message());
    return path;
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

    std::string contentError;
    const std::unique_ptr<GameContent> content = openContent(options, contentError);
    if (!content) {
        fmt::print(err, "strikewing: {}\n", contentError);
        return 2;
    }

    EngineConfig config;
    config.prefsPath = preparePrefsPath(options, err);
    config.seed = options.seed;
    config.screenSize = options.screen;
    Engine engine(config);
    addContentScenes(engine.scenes(), content->list, content->folder, content->templates);

    if (options.log) {
        engine.log().setSink([out](const LogLine& line) { fmt::print(out, "log {} {}\n", line.frame, line.text); });
        engine.setSceneLoadedListener([&engine, out](const Scene& s) {
            fmt::print(out, "scene {} {}\n", engine.clock().frame(), s.name());
        });
    }

    const std::string* first = options.scene.empty() ? engine.scenes().nameAt(0) : &options.scene;
    if (!first || !engine.scenes().position(*first)) {
        fmt::print(err, "strikewing: unknown scene '{}'\n", first ? *first : std::string());
        return 2;
    }
    if (!engine.loadSceneNow(*first)) {
        // The engine logged why (the first error in the file); that is the line to show.
        const auto& lines = engine.log().lines();
        fmt::print(err, "strikewing: {}\n",
                   lines.empty() ? fmt::format("scene '{}' could not be loaded", *first) : lines.back().text);
        return 2;
    }

    std::string replayError;
    if (replay) {
        engine.setInputFeed([&](std::uint64_t frame, InputTracker& input) {
            if (!replayError.empty()) return;
            const ReplayResolver resolve = [&engine](const std::string& name, std::string& error) {
                return screenPointOfObject(*engine.scene(), name, error);
            };
            replay->apply(frame, input, resolve, replayError);
        });
    }

    const std::uint64_t frames = options.frames ? *options.frames
                                 : replay      ? replay->lastFrame() + 1
                                               : kDefaultFrames;
    for (std::uint64_t i = 0; i < frames && !engine.quitRequested(); ++i) {
        engine.runFrame(kFrameTime);
        if (!replayError.empty()) break;
    }
    engine.flushPrefs();
    std::fflush(out);
    if (!replayError.empty()) {
        fmt::print(err, "strikewing: {}\n", replayError);
        return 2;
    }
    if (options.dumpScene && engine.scene())
        fmt::print(out, "{}", dumpScene(*engine.scene(), ComponentRegistry::global()));
    if (options.dumpPrefs) dumpPrefs(engine.prefs(), out);
    return 0;
}

}  // namespace sw::app
