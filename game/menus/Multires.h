#pragma once
// Fits a sprite laid out for the 800x480 design screen to the real screen's aspect: at
// start its width and horizontal offset grow by (W / H) / (800 / 480), so a backdrop still
// fills a wider screen. Turns the screen to landscape too.

#include "engine/core/ref.h"
#include "engine/runtime/behaviour.h"
#include "engine/visual/sprite_renderer.h"

namespace sw::game {

class Multires : public Behaviour {
  public:
    float x = 800.0f;
    float y = 480.0f;
    Ref<SpriteRenderer> render;

    void onStart() override;

    static void describe(Fields<Multires>& f);
};

}  // namespace sw::game
