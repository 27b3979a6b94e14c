#include "app/headless.h"

#include <fmt/format.h>

#include "app/demo_pilot.h"
#include "app/exit_dumps.h"
#include "app/replay_feed.h"
#include "app/startup.h"

namespace sw::app {

namespace {

constexpr double kFrameTime = 1.0 / 60.0;
constexpr std::uint64_t kDefaultFrames = 600;
constexpr std::uint64_t kDemoFrames = 60 * 60 * 20;  // the road takes minutes, not twenty

}  // namespace

int runHeadless(const Options& options, std::FILE* out, std::FILE* err) {
    std::unique_ptr<ReplayFeed> replay;
    if (!options.replayPath.empty() && !(replay = ReplayFeed::open(options.replayPath, err)))
        return 2;

    const std::unique_ptr<GameContent> content = openGameContent(options, err);
    if (!content) return 2;
    EngineConfig config;
    config.screenSize = options.screen;
    const std::unique_ptr<Engine> engine = startEngine(options, *content, config, out, err);
    if (!loadFirstScene(*engine, options, err)) return 2;

    if (replay) replay->attach(*engine);
    DemoPilot pilot(out);
    if (options.demo) pilot.attach(*engine);

    const std::uint64_t frames = options.frames ? *options.frames
                                 : replay       ? replay->lastFrame() + 1
                                 : options.demo ? kDemoFrames
                                                : kDefaultFrames;
    for (std::uint64_t i = 0; i < frames && !engine->quitRequested(); ++i) {
        engine->runFrame(kFrameTime);
        if ((replay && replay->failed()) || (options.demo && pilot.done())) break;
    }
    engine->flushPrefs();
    std::fflush(out);
    if (replay && replay->failed()) {
        fmt::print(err, "strikewing: {}\n", replay->error());
        return 2;
    }
    printExitDumps(*engine, options, out);
    return options.demo ? demoStatus(pilot, err) : 0;
}

}  // namespace sw::app
