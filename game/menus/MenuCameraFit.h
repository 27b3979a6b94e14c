#pragma once
// Keeps a menu camera's design area (laid out for 800 x 480) whole on any window shape: a
// wider window shows more at the sides, a narrower or taller one widens the view until the
// design width fits again. Works on the camera of its own object.

#include "engine/runtime/behaviour.h"

namespace sw::game {

class MenuCameraFit : public Behaviour {
  public:
    float designAspect = 800.0f / 480.0f;

    void onStart() override;
    void onFrame() override;

    static void describe(Fields<MenuCameraFit>& f);

  private:
    float baseSize = 0.0f;  // the camera's own size and field of view, for the design shape
    float baseFov = 0.0f;
};

}  // namespace sw::game
