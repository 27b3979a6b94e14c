#pragma once
// On the flight HUD: an arrow at the screen's edge toward every target that is off the
// screen, none for a target on it. Each arrow stands where the direction to its target
// leaves the view (a target behind the camera gets the side it lies on, not its mirror
// image), pulled in clear of the HUD's controls (HudControls on the HUD camera), and points
// toward the target. The arrows are copies of `arrow`, a hidden child, made as more
// targets go off the screen at once and hidden when they are not needed. Key
// "aidTargetArrowsOff" hides them all.

#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/ref.h"
#include "engine/runtime/behaviour.h"
#include "game/aids/hud_view.h"

namespace sw::game {

class TargetArrows : public Behaviour {
  public:
    Ref<Camera> hudCamera;
    ObjectRef arrow;      // the pattern of every arrow; points along its own +x
    float margin = 0.2f;  // view units between an arrow and the edge or a control

    void onAfterFrame() override;

    static void describe(Fields<TargetArrows>& f);

  private:
    // Places arrows for the targets off the screen; how many it used.
    std::size_t pointAtTargets(const Camera& hud, const Camera& world);
    // The pool's arrow `i`, copied from the pattern the first time it is needed.
    SceneObject* arrowAt(std::size_t i);

    std::vector<ObjectRef> pool_;
    std::vector<SceneObject*> targets_;
    std::vector<HudRect> controls_;
};

}  // namespace sw::game
