#include "app/startup.h"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/host/desktop_host.h"
#include "engine/physics/colliders.h"
#include "game/ads/ad_server.h"
#include "game/host/host_call.h"

namespace sw::app {

namespace {

// The pages the phone's host shows for the privacy and support calls; on a desktop the
// player's browser opens ours. A variable of the environment names another page.
struct DesktopPage {
    const game::HostCall& call;
    const char* variable;
    const char* url;
};
const DesktopPage kDesktopPages[] = {
    {game::host::kYinSi, "STRIKEWING_PRIVACY_URL", "https://strikewing.example/privacy"},
    {game::host::kKeFu, "STRIKEWING_SUPPORT_URL", "https://strikewing.example/support"},
};

DesktopHostSettings desktopHostSettings(const Options& options) {
    DesktopHostSettings settings;
    settings.failingCalls = options.hostFailingCalls;
    for (const DesktopPage& page : kDesktopPages) {
        const char* chosen = std::getenv(page.variable);
        settings.pages.push_back(
            {std::string(page.call.method), chosen && *chosen ? chosen : page.url});
    }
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

// The default path is the game's own; a named one may hold anything of the player's. A
// folder that cannot be made is said here; the store then says that it keeps the
// preferences in memory. Every notice of the store is a line on stderr.
PrefStoreDef prefStoreDef(const Options& options, std::FILE* err) {
    PrefStoreDef def;
    def.gamesOwnPath = options.prefsPath.empty();
    def.path = def.gamesOwnPath ? defaultPrefsPath() : options.prefsPath;
    std::error_code ec;
    const auto dir = std::filesystem::path(def.path).parent_path();
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    if (ec) fmt::print(err, "strikewing: cannot create {}: {}\n", dir.string(), ec.message());
    def.onNotice = [err](const std::string& text) { fmt::print(err, "strikewing: {}\n", text); };
    return def;
}

}  // namespace

std::unique_ptr<GameContent> openGameContent(const Options& options, std::FILE* err) {
    std::string error;
    std::unique_ptr<GameContent> content = openContent(options, error);
    if (!content) fmt::print(err, "strikewing: {}\n", error);
    return content;
}

std::unique_ptr<Engine> startEngine(const Options& options, const GameContent& content,
                                    EngineConfig config, std::FILE* out, std::FILE* err,
                                    const std::filesystem::path& generated) {
    HeightFieldCollider::setHeightMapFolders({generated / "meshes"});
    config.prefs = prefStoreDef(options, err);
    config.seed = options.seed;
    if (!options.adHost.empty())
        config.settings[std::string(game::adserver::kHostSetting)] = options.adHost;
    if (options.log) {
        config.logSink = [out](const LogLine& line) {
            fmt::print(out, "log {} {}\n", line.frame, line.text);
        };
    }
    auto engine = std::make_unique<Engine>(std::move(config));
    // The store left what the path names alone and said why: the game does not start on it.
    if (engine->prefs().status().state == PrefStoreStatus::State::Refused) return nullptr;
    engine->setHost(std::make_unique<DesktopHost>(engine->log(), engine->urlOpener(),
                                                  desktopHostSettings(options)));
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
