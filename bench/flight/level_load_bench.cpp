// Loading each level of the game's scene list on the main thread, as the engine does at
// a scene change: the scene file planned and built, its terrain's height map read into
// the collider, every script's start. A level should take at most 100 ms.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <regex>

#include "app/options.h"
#include "app/register_all.h"
#include "app/startup.h"
#include "engine/runtime/engine.h"

namespace sw {
namespace {

struct Game {
    Game() {
        app::registerAllComponents(ComponentRegistry::global());
        options.contentDir = STRIKEWING_SOURCE_DIR "/content";
        options.prefsPath = ":memory:";
        content = app::openGameContent(options, stderr);
        if (content) engine = app::startEngine(options, *content, EngineConfig{}, stdout, stderr);
    }
    app::Options options;
    std::unique_ptr<app::GameContent> content;
    std::unique_ptr<Engine> engine;
};

Game& game() {
    static Game g;
    return g;
}

void LoadLevel(benchmark::State& state, const std::string& level) {
    Engine* engine = game().engine.get();
    if (!engine) {
        state.SkipWithError("the game's content did not open");
        return;
    }
    for (auto _ : state) {
        if (!engine->loadSceneNow(level)) state.SkipWithError(engine->log().last().text.c_str());
        engine->runFrame(1.0 / 60.0);  // the start hooks run in the first frame
    }
}

const bool kRegistered = [] {
    const SceneDirectory& scenes = game().engine->scenes();
    const std::regex level("Level[0-9]+");
    for (int i = 0; i < static_cast<int>(scenes.size()); ++i)
        if (const std::string* name = scenes.nameAt(i); name && std::regex_match(*name, level))
            benchmark::RegisterBenchmark(("LoadLevel/" + *name).c_str(), LoadLevel, *name)
                ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
}  // namespace sw
