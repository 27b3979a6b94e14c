#pragma once
// Keeps a number of copies of a template alive around itself: every frame it counts the
// scene's objects carrying the template's tag and, when there are too few and enough
// frames have gone by since the last copy, makes one more at a random spot 20 units above
// and up to `radiun` away, at the template's own size. The counter keeps running while
// the number is full, so a copy that dies is replaced on the very next frame.
//
// The template is an object of the scene kept switched off, so that its tag is known
// before the first copy and it is never counted itself. The spawner's own marker mesh is
// hidden at the start.

#include <vector>

#include "engine/core/ref.h"
#include "engine/runtime/behaviour.h"

namespace sw::game {

class Spawner : public Behaviour {
  public:
    void onStart() override;
    void onFrame() override;

    static void describe(Fields<Spawner>& f);

  private:
    void Spawn(const SceneObject& source);

    ObjectRef Objectman;
    float timeSpawn = 0.0f;  // frames since the last copy
    int timeSpawnMax = 0;    // frames between copies; 0 or less means 10
    float enemyCount = 0.0f;
    int radiun = 0;

    std::vector<SceneObject*> alive_;  // kept between frames so counting allocates nothing
};

}  // namespace sw::game
