#pragma once
// A scene's button wiring: when the pointer is released over this object's collider, seen
// through `camera` (the main camera when none is set), it sends `message` to `target` (its
// own object when none is set), which runs that operation on each of the target's scripts
// that has one ("Play" on the main menu, "Select" on the aircraft screen). The screens'
// scripts stay free of layout: the scene says which control calls what.

#include <string>

#include "engine/camera/camera.h"
#include "engine/core/ref.h"
#include "engine/runtime/behaviour.h"

namespace sw::game {

class SendOnRelease : public Behaviour {
  public:
    Ref<Camera> camera;
    ObjectRef target;
    std::string message;

    void onFrame() override;

    static void describe(Fields<SendOnRelease>& f);
};

}  // namespace sw::game
