// A busy level's headless frame: the test range with 50 ground targets and 200 bullets
// in flight, topped up every frame as old ones run out.

#include <benchmark/benchmark.h>

#include <cmath>

#include "app/register_all.h"
#include "engine/content/content.h"
#include "engine/physics/colliders.h"
#include "engine/runtime/engine.h"
#include "game/flight/DamageManager.h"
#include "game/flight/EnemyDead.h"

namespace sw {
namespace {

// Loads the test range from the fixtures, adds targets with colliders and damage handling, then
// times frames while keeping the number of bullets up. Before each frame topUp counts the objects
// tagged as bullets and spawns the shortfall from two templates. The targets are placed once and
// given enough HP to last, so the load stays about even over the run.
void BusyLevelFrame(benchmark::State& state) {
    ComponentRegistry& registry = ComponentRegistry::global();
    app::registerAllComponents(registry);
    auto folder =
        std::make_shared<ContentFolder>(STRIKEWING_SOURCE_DIR "/tests/scenario/fixtures", registry);
    auto templates = std::make_shared<TemplateLibrary>(folder);
    Engine engine;
    addContentScenes(engine.scenes(), folder->readSceneList(), folder, templates);
    if (!engine.loadSceneNow("Flight Range")) {
        state.SkipWithError("the test range did not load");
        return;
    }
    Scene& scene = *engine.scene();
    for (int i = 0; i < 50; ++i) {
        SceneObject& t = scene.createObject("Target " + std::to_string(i));
        t.setTag("target");
        t.setPosition({std::cos(i * 0.7f) * 400.0f, 0.5f, 2500.0f + (i % 10) * 60.0f});
        t.add<BoxCollider>().size = {6, 4, 8};
        t.add<game::DamageManager>().HP = 1'000'000;  // they take hits all run long
        t.add<game::EnemyDead>();
    }
    const int bullets = static_cast<int>(state.range(0));
    int made = 0;
    auto topUp = [&] {
        std::vector<SceneObject*> flying;
        scene.findAllWithTag("bullet", flying);
        // Spawns only what is missing: with 193 found and 200 wanted, seven are added. This relies
        // on the templates carrying the "bullet" tag, or each call would add a full set.
        for (int n = static_cast<int>(flying.size()); n < bullets; ++n, ++made) {
            // Spreads headings without randomness: made = 1 gives 37 - 60 = -23, scaled below to
            // -4.6 degrees. The range is -12 to 11.8 degrees, and 120 shots pass before a heading
            // repeats.
            const float yaw = static_cast<float>((made * 37) % 120 - 60);
            const glm::quat aim = glm::angleAxis(glm::radians(yaw * 0.2f), glm::vec3(0, 1, 0));
            spawnTemplate(scene, TemplateRef{made % 2 ? "bullet_left" : "bullet_right"},
                          {static_cast<float>(made % 50) * 8.0f - 200.0f, 2.0f, 0.0f}, aim);
        }
    };
    topUp();
    engine.runFrame(1.0 / 60.0);
    for (auto _ : state) {
        // Inside the timed loop, so the tag search and the spawning are part of the reported
        // frame.
        topUp();
        engine.runFrame(1.0 / 60.0);
    }
    std::vector<SceneObject*> flying;
    scene.findAllWithTag("bullet", flying);
    state.counters["bullets"] = static_cast<double>(flying.size());
}
BENCHMARK(BusyLevelFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sw
