// Leaving a scene: destroying a live scene of N tagged objects, a level's worth of props
// and targets under a few parents. The time per object should stay flat as N grows.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/scene.h"

namespace sw {
namespace {

std::unique_ptr<Scene> taggedScene(int count) {
    auto scene = std::make_unique<Scene>(nullptr, "Bench");
    constexpr const char* kTags[] = {"Target", "Prop", "Untagged"};
    SceneObject* groups[] = {&scene->createObject("convoy"), &scene->createObject("camp")};
    for (int i = 0; i < count; ++i) {
        SceneObject* parent = i % 2 == 0 ? groups[(i / 2) % 2] : nullptr;
        scene->createObject("object", parent).setTag(kTags[i % 3]);
    }
    scene->goLive();
    return scene;
}

void SceneTeardown(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Scene> scene = taggedScene(count);
        state.ResumeTiming();
        scene.reset();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetComplexityN(count);
}
BENCHMARK(SceneTeardown)
    ->RangeMultiplier(10)
    ->Range(1'000, 100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace sw
