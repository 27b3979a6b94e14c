// The engine loop's own cost: a frame of many behaviours, and finds in a big scene.

#include <benchmark/benchmark.h>

#include "engine/runtime/behaviour.h"
#include "engine/runtime/engine.h"

namespace sw {
namespace {

// Times whole engine frames over many Spinner behaviours, and lookups by tag and by name in a
// scene with a single match. Each benchmark hands addScene a callback that fills the scene, which
// is registered and loaded before the timed loop starts. Spinner does a little arithmetic and one
// position write per frame, so the frame has some work to dispatch.
struct Spinner : Behaviour {
    float angle = 0.0f;
    void onFrame() override {
        angle += 90.0f * time().frameTime();
        object().setLocalPosition(object().localPosition() + glm::vec3(0.0f, 0.0f, 0.01f));
    }
};

void addScene(Engine& engine, std::function<void(Scene&)> build) {
    // The lambda holds its own copy of build, since the scene list keeps it after this function's
    // parameter is gone.
    engine.scenes().add("Bench", [build] { return PreparedScene{build, {}}; });
    engine.loadSceneNow("Bench");
}

void FrameWithBehaviours(benchmark::State& state) {
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    addScene(engine, [count](Scene& s) {
        for (int i = 0; i < count; ++i) s.createObject("spinner").add<Spinner>();
    });
    engine.runFrame(1.0 / 60.0);  // starts
    for (auto _ : state) engine.runFrame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(FrameWithBehaviours)->Arg(1000);

void FindByTag(benchmark::State& state) {
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    addScene(engine, [count](Scene& s) {
        // Only the last object created gets the wanted tag: with 10,000 objects that is i = 9999.
        for (int i = 0; i < count; ++i)
            s.createObject("prop").setTag(i == count - 1 ? "target" : "Scene");
    });
    Scene& scene = *engine.scene();
    for (auto _ : state) benchmark::DoNotOptimize(scene.findWithTag("target"));
}
BENCHMARK(FindByTag)->Arg(10000);

void FindByName(benchmark::State& state) {
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    addScene(engine, [count](Scene& s) {
        for (int i = 0; i < count; ++i) s.createObject(i == count - 1 ? "Aircraft" : "prop");
    });
    Scene& scene = *engine.scene();
    for (auto _ : state) benchmark::DoNotOptimize(scene.find("Aircraft"));
}
BENCHMARK(FindByName)->Arg(10000);

}  // namespace
}  // namespace sw
