#include "app/headless.h"

#include <fmt/format.h>

#include "app/demo_pilot.h"
#include "app/exit_dumps.h"
#include "app/level_pilot.h"
#include "app/prefs_log.h"
#include "app/replay_feed.h"
#include "app/startup.h"
#include "game/state/names.h"

namespace sw::app {

namespace {

constexpr double kFrameTime = 1.0 / 60.0;
constexpr std::uint64_t kDefaultFrames = 600;
// The longest runs without --frames: the demo's road, a replay waiting for its screens,
// a mission flown by the pilot. Each takes minutes, not twenty.
constexpr std::uint64_t kLongestRun = 60 * 60 * 20;

bool atResults(Engine& engine) {
    return engine.scene() && engine.scene()->name() == game::scenes::kGameOver;
}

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
    if (!engine || !loadFirstScene(*engine, options, err)) return 2;

    if (replay) replay->attach(*engine);
    DemoPilot pilot(out);
    if (options.demo) pilot.attach(*engine);
    LevelPilot levelPilot;
    if (options.pilot) levelPilot.attach(*engine);
    PrefsLog prefsLog(out);
    if (options.logPrefs) prefsLog.attach(*engine);
    // A lone --pilot run ends as the mission does, after the results' first frame (which
    // banks the coins).
    const bool untilResults = options.pilot && !options.frames && !replay;

    // Without --frames a replay runs through its last event.
    const bool untilReplayEnds = replay && !options.frames;
    const std::uint64_t frames = options.frames                             ? *options.frames
                                 : (replay || options.demo || untilResults) ? kLongestRun
                                                                            : kDefaultFrames;
    for (std::uint64_t i = 0; i < frames && !engine->quitRequested(); ++i) {
        const bool resultsOpen = untilResults && atResults(*engine);
        engine->runFrame(kFrameTime);
        if ((replay && replay->failed()) || (options.demo && pilot.done())) break;
        if (resultsOpen || (untilReplayEnds && replay->finished())) break;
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
