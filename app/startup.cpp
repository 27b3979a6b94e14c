#include "app/startup.h"

#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/host/desktop_host.h"
#include "engine/physics/colliders.h"
#include "game/host/ad_server.h"
#include "game/host/host_call.h"

namespace sw::app {

namespace {

DesktopHostSettings desktopHostSettings(const Options& options) {
    DesktopHostSettings settings;
    settings.failingCalls = options.hostFailingCalls;
    if (options.hostGrantsCoins) {
        const HostMessage grant{std::string(game::host::kCoinReceiver),
                                std::string(game::host::kAddCoinMethod)};
        for (const game::HostCall& offer : {game::host::kAddCoin, game::host::kAddCoin2})
            settings.answers.push_back({std::string(offer.method), grant});
    }
    return settings;
}

}  // namespace

namespace {

// A folder that cannot be made is said here; the store then logs that it keeps the
// preferences in memory.
std::string preparePrefsPath(const Options& options, std::FILE* err) {
    std::string path = options.prefsPath.empty() ? defaultPrefsPath() : options.prefsPath;
    std::error_code ec;
    const auto dir = std::filesystem::path(path).parent_path();
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    if (ec) fmt::print(err, "strikewing: cannot create {}: {}\n", dir.string(), ec.message());
    return path;
}

}  // namespace

std::unique_ptr<GameContent> openGameContent(const Options& options, std::FILE* err) {
    std::string error;
    std::unique_ptr<GameContent> content = openContent(options, error);
    if (!content) fmt::print(err, "strikewing: {}\n", error);
    return content;
}

std::filesystem::path builtGeneratedDir() {
    return STRIKEWING_GENERATED_DIR;
}

std::unique_ptr<Engine> startEngine(const Options& options, const GameContent& content,
                                    EngineConfig config, std::FILE* out, std::FILE* err,
                                    const std::filesystem::path& generated) {
    HeightFieldCollider::setHeightMapFolders({generated / "meshes"});
    config.prefsPath = preparePrefsPath(options, err);
    config.seed = options.seed;
    if (!options.adHost.empty())
        config.settings[std::string(game::adserver::kHostSetting)] = options.adHost;
    if (options.log) {
        config.logSink = [out](const LogLine& line) {
            fmt::print(out, "log {} {}\n", line.frame, line.text);
        };
    }
    auto engine = std::make_unique<Engine>(std::move(config));
    engine->setHost(std::make_unique<DesktopHost>(engine->log(), desktopHostSettings(options)));
    addContentScenes(engine->scenes(), content.list, content.folder, content.templates);
    if (options.log) {
        engine->setSceneLoadedListener([out](const Scene& s) {
            fmt::print(out, "scene {} {}\n", s.engine().clock().frame(), s.name());
        });
    }
    return engine;
}

bool loadFirstScene(Engine& engine, const Options& options, std::FILE* err) {
    const std::string* first = options.scene.empty() ? engine.scenes().nameAt(0) : &options.scene;
    if (!first || !engine.scenes().position(*first)) {
        fmt::print(err, "strikewing: unknown scene '{}'\n", first ? *first : std::string());
        return false;
    }
    if (!engine.loadSceneNow(*first)) {
        // The engine logged why (the first error in the file); that is the line to show.
        fmt::print(err, "strikewing: {}\n", engine.log().last().text);
        return false;
    }
    return true;
}

}  // namespace sw::app
