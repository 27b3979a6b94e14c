#pragma once
// A control of a menu scene: when the pointer is released over this object (seen through
// `camera`), the receiver's operation of that name runs (a message to the receiver's
// scripts), and a dialog it closes slides away to world height slideY. Screens whose
// operations are bound to controls in the scene (the aircraft screen's back, select,
// previous and next) answer these messages.

#include <string>

#include "engine/camera/camera.h"
#include "engine/core/ref.h"
#include "engine/runtime/behaviour.h"

namespace sw::game {

class MenuControl : public Behaviour {
  public:
    Ref<Camera> camera;
    ObjectRef receiver;
    std::string operation;
    ObjectRef slides;  // a dialog sent away by this control, or none
    float slideY = -12.0f;

    void onFrame() override;

    static void describe(Fields<MenuControl>& f);
};

}  // namespace sw::game
