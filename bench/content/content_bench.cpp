// Loading a level-sized scene file: 2,000 objects (200 groups of a parent and nine
// children), each with a component of a dozen fields including references by id.
// Planning (read, parse, check) is what a background load does off the main thread;
// building is what the main thread pays.

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/content/content.h"
#include "engine/content/test_components.h"

namespace sw {
namespace {

// Writes one generated scene file to a temporary folder and times four jobs on it: turning it into
// a plan, building a plan into a Scene, both in a row, and dumping the built scene. ContentFolder
// reads the file into a LoadResult, and buildPlan fills an empty Scene from its plan. The
// benchmarks share one Level, made on first use, which owns the folder on disk.
constexpr int kGroups = 200;
constexpr int kPerGroup = 10;

// Leaves the object's own brace open: the text ends after the components array, so the caller can
// add children before closing it. Doubled braces are fmt's escape for single ones.
std::string object(int group, int i) {
    const int n = group * kPerGroup + i;
    // Seven objects ahead, wrapping at the end, so every id resolves: o34 refers to o41 in the
    // next group, and o1999 to o6.
    const int other = (n + 7) % (kGroups * kPerGroup);
    return fmt::format(
        R"({{"id": "o{0}", "name": "Target {0}", "tag": "Target", "position": [{1}, 0, {2}], "rotation": [0, {3}, 0],)"
        R"( "components": [{{"type": "Probe", "fields": {{"count": {0}, "speed": 12.5, "armed": true,)"
        R"( "label": "target {0}", "offset": [0, 1, 0], "tint": [1, 0.5, 0.25], "target": {{"id": "o{4}"}},)"
        R"( "marker": {{"id": "o{4}"}}, "rack": [{{"id": "o{4}"}}, {{"id": "o{0}"}}], "sound": "boom", "steps": [1, 2, 3]}}}},)"
        R"( {{"type": "Marker", "fields": {{"value": {0}}}}}])",
        n, group * 10, i * 3, (n * 37) % 360, other);
}

std::string levelText() {
    std::string text = "{\"objects\": [\n";
    for (int g = 0; g < kGroups; ++g) {
        if (g) text += ",\n";
        text += object(g, 0) + ", \"children\": [";
        // A child gets its closing brace at once; the parent's comes below, after the children
        // array ends.
        for (int i = 1; i < kPerGroup; ++i) text += (i > 1 ? ", " : "") + object(g, i) + "}";
        text += "]}";
    }
    return text + "\n]}\n";
}

struct Level {
    Level()
        : dir(std::filesystem::temp_directory_path() /
              fmt::format("strikewing-bench-{}", ::getpid())) {
        test::registerTestComponents(ComponentRegistry::global());
        std::filesystem::create_directories(dir);
        // The temporary stream closes at the end of this statement, so the text is flushed before
        // a benchmark loads it.
        std::ofstream(dir / "level.json") << levelText();
        folder = std::make_unique<ContentFolder>(dir, ComponentRegistry::global());
    }
    ~Level() { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    std::unique_ptr<ContentFolder> folder;
};

Level& level() {
    static Level l;
    return l;
}

void BM_PlanLevel(benchmark::State& state) {
    for (auto _ : state) {
        LoadResult r = level().folder->loadScene("level.json");
        if (!r.ok()) state.SkipWithError(r.errors.front().c_str());
        benchmark::DoNotOptimize(r.plan);
    }
    state.counters["bytes"] =
        static_cast<double>(std::filesystem::file_size(level().dir / "level.json"));
}
BENCHMARK(BM_PlanLevel)->Unit(benchmark::kMillisecond);

void BM_BuildLevel(benchmark::State& state) {
    // Planned once, outside the loop: the iterations build the same plan into a new Scene each,
    // which keeps reading and parsing out of the time.
    const LoadResult r = level().folder->loadScene("level.json");
    for (auto _ : state) {
        auto scene = std::make_unique<Scene>(nullptr, "level");
        buildPlan(*r.plan, *scene);
        benchmark::DoNotOptimize(scene->objectCount());
        state.PauseTiming();  // tearing the scene down is not part of loading it
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildLevel)->Unit(benchmark::kMillisecond);

void BM_LoadLevel(benchmark::State& state) {
    for (auto _ : state) {
        // Declared inside the loop, so the result is destroyed after the timer resumes and its
        // release counts, unlike the scene's.
        const LoadResult r = level().folder->loadScene("level.json");
        auto scene = std::make_unique<Scene>(nullptr, "level");
        buildPlan(*r.plan, *scene);
        benchmark::DoNotOptimize(scene->objectCount());
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMillisecond);

void BM_DumpLevel(benchmark::State& state) {
    const LoadResult r = level().folder->loadScene("level.json");
    Scene scene(nullptr, "level");
    buildPlan(*r.plan, scene);
    for (auto _ : state) benchmark::DoNotOptimize(dumpScene(scene, ComponentRegistry::global()));
}
BENCHMARK(BM_DumpLevel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sw
