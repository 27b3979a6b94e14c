// The collision world's cost: a ray cast among many still colliders (the aiming line and
// the button tests cast several a frame), and a step with many swept projectiles.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/physics/physics.h"
#include "engine/runtime/engine.h"

namespace sw {
namespace {

void addScene(Engine& engine, std::function<void(Scene&)> build) {
    engine.scenes().add("Bench", [build] { return PreparedScene{build, {}}; });
    engine.loadSceneNow("Bench");
}

// Scenery on a grid: boxes of 1 to 4 units, every 10 units across and along, two high.
void scenery(Scene& s, int count) {
    for (int i = 0; i < count; ++i) {
        SceneObject& o = s.createObject("prop");
        o.setLocalPosition({10.0f * static_cast<float>(i % 25),
                            10.0f * static_cast<float>((i / 25) % 2),
                            10.0f * static_cast<float>(i / 50)});
        o.add<BoxCollider>().size = glm::vec3(1.0f + static_cast<float>(i % 4));
    }
}

void RaycastAmongStillColliders(benchmark::State& state) {
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    addScene(engine, [count](Scene& s) { scenery(s, count); });
    PhysicsWorld& world = engine.scene()->system<PhysicsWorld>();
    world.physicsStep(0.02);
    // Rays across the field in several directions, half of them hitting something.
    std::vector<std::pair<glm::vec3, glm::vec3>> rays;
    for (int i = 0; i < 64; ++i)
        rays.push_back(
            {{-20.0f, 0.5f * static_cast<float>(i % 8), 7.0f * static_cast<float>(i)},
             glm::normalize(glm::vec3(1.0f, 0.0f, 0.05f * static_cast<float>(i % 5 - 2)))});
    std::size_t next = 0, hits = 0;
    for (auto _ : state) {
        const auto& [origin, direction] = rays[next++ % rays.size()];
        const auto hit = world.raycast(origin, direction);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit share"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(RaycastAmongStillColliders)->Arg(2000);

// Each iteration moves every projectile 10 units (forth for 20 steps, then back) and runs
// one step; the moves cost a few microseconds of the total.
void StepWithSweptProjectiles(benchmark::State& state) {
    Engine engine;
    const int movers = static_cast<int>(state.range(0));
    const int still = static_cast<int>(state.range(1));
    std::vector<SceneObject*> shots;
    addScene(engine, [&](Scene& s) {
        scenery(s, still);
        for (int i = 0; i < movers; ++i) {
            SceneObject& o = s.createObject("shot");
            o.setLocalPosition(
                {2.5f * static_cast<float>(i % 100), 5.0f * static_cast<float>(i / 100), -20.0f});
            o.add<SphereCollider>().radius = 0.2f;
            shots.push_back(&o);
        }
    });
    PhysicsWorld& world = engine.scene()->system<PhysicsWorld>();
    world.physicsStep(0.02);
    int step = 0;
    for (auto _ : state) {
        const float along = (step++ / 20) % 2 == 0 ? 10.0f : -10.0f;
        for (SceneObject* o : shots)
            o->setLocalPosition(o->localPosition() + glm::vec3(0.0f, 0.0f, along));
        world.physicsStep(0.02);
    }
    state.SetItemsProcessed(state.iterations() * movers);
}
BENCHMARK(StepWithSweptProjectiles)->Args({500, 200})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sw
