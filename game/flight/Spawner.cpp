/*
 * Tops up a tagged population by at most one copy a frame. With enemyCount 3, the default interval
 * and nothing alive at first, the third copy comes on frame 30.
 */
#include "game/flight/Spawner.h"

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/visual/mesh_renderer.h"

namespace sw::game {

namespace {
constexpr int kDefaultInterval = 10;
constexpr float kSpawnHeight = 20.0f;
}  // namespace

void Spawner::onStart() {
    if (auto* renderer = object().get<MeshRenderer>()) renderer->setEnabled(false);
}

void Spawner::onFrame() {
    const SceneObject* source = Objectman.get();
    // Without a template the counter stands still too, as the return comes before the increment.
    if (!source) return;
    alive_.clear();
    scene().findAllWithTag(source->tag(), alive_);
    timeSpawn += 1.0f;
    const int interval = timeSpawnMax > 0 ? timeSpawnMax : kDefaultInterval;
    // enemyCount is a float, so a fraction rounds up in effect: at 2.5, two alive still lets a
    // third come.
    if (static_cast<float>(alive_.size()) < enemyCount &&
        timeSpawn >= static_cast<float>(interval)) {
        Spawn(*source);
        timeSpawn = 0.0f;
    }
}

void Spawner::Spawn(const SceneObject& source) {
    // The offsets are drawn separately as whole units, so copies fall in a square around the
    // spawner, not a circle.
    const int a = random().range(-radiun, radiun - 1);
    const int b = random().range(-radiun, radiun - 1);
    SceneObject& copy = scene().instantiate(source);
    copy.setPosition(object().position() +
                     glm::vec3(static_cast<float>(a), kSpawnHeight, static_cast<float>(b)));
    // glm takes w first, so this is the identity rotation: the template's own turn is dropped.
    copy.setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // A copy keeps the template's own size: stretched 5 to 19 times along x, a fighter
    // would come up as a sliver of wing.
    copy.setActive(true);
}

void Spawner::describe(Fields<Spawner>& f) {
    f.add("Objectman", &Spawner::Objectman)
        .add("timeSpawn", &Spawner::timeSpawn)
        .add("timeSpawnMax", &Spawner::timeSpawnMax)
        .add("enemyCount", &Spawner::enemyCount)
        .add("radiun", &Spawner::radiun);
}

}  // namespace sw::game
