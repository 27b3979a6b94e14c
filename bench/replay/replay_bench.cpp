// Playing a replay script with a screen full of fingers: N fingers down in one frame,
// each dragged in the next and lifted in the one after. The time per finger should stay
// flat as N grows.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "engine/replay/replay.h"

namespace sw {
namespace {

void PlayManyFingers(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::string text;
    for (const char* event : {"0 touch %d down 5 5\n", "1 touch %d drag 1 1\n", "2 touch %d up\n"})
        for (int i = 0; i < count; ++i) {
            char line[64];
            std::snprintf(line, sizeof line, event, i);
            text += line;
        }
    const ReplayParseResult parsed = parseReplay(text, "fingers.replay");
    if (!parsed.ok()) state.SkipWithError(parsed.error.c_str());
    for (auto _ : state) {
        ReplayPlayer player(parsed.script);
        InputTracker input;
        std::string error;
        for (std::uint64_t frame = 0; frame < 4; ++frame) {
            player.apply(frame, input, {}, error);
            benchmark::DoNotOptimize(input.beginFrame().touches.size());
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetComplexityN(count);
}
BENCHMARK(PlayManyFingers)
    ->RangeMultiplier(10)
    ->Range(1'000, 100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace sw
