// A busy frame for the preference store: the game writes 10,000 keys (the HUD and the
// shop rewrite their state every frame), only 10 of them with a new value, then ends the
// frame. "allocs" counts the game thread's heap allocations per frame.

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace {

thread_local std::size_t allocations = 0;

}  // namespace

// GCC cannot see that these replace the global pair and warns that free() does not match new.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

constexpr int kKeys = 1000;
constexpr int kWritesPerFrame = 10'000;
constexpr int kChangedPerFrame = 10;

std::vector<std::string> makeKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back(fmt::format("Hud.Widget{:04}.State", i));
    return keys;
}

void frameOfWrites(benchmark::State& state, const std::string& path) {
    sw::Log log;
    auto store = sw::PrefStore::open(path, log);
    const std::vector<std::string> keys = makeKeys();
    for (const std::string& key : keys) store->setInt(key, 0);
    store->endFrame();
    store->drain();

    std::int32_t frame = 0;
    std::size_t allocationsInFrames = 0;
    for (auto _ : state) {
        ++frame;
        const std::size_t before = allocations;
        for (int i = 0; i < kWritesPerFrame; ++i) {
            const int key = i % kKeys;
            // The first kChangedPerFrame keys get a new value each frame; the rest repeat theirs.
            store->setInt(keys[key], key < kChangedPerFrame ? frame : 0);
        }
        store->endFrame();
        allocationsInFrames += allocations - before;
        // Keep the writer's queue from growing without bound; not part of the frame.
        state.PauseTiming();
        store->drain();
        state.ResumeTiming();
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocationsInFrames),
                                                  benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * kWritesPerFrame);
}

void BM_FrameOnFile(benchmark::State& state) {
    const std::string dir = fmt::format("/tmp/sw-prefs-bench-{}", getpid());
    std::filesystem::create_directories(dir);
    frameOfWrites(state, dir + "/prefs.db");
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameOnFile)->Unit(benchmark::kMicrosecond);

void BM_FrameInMemory(benchmark::State& state) {
    frameOfWrites(state, "");
}
BENCHMARK(BM_FrameInMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
