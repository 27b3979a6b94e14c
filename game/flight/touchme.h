#pragma once
// One copy on each in-flight HUD button. A press dims the button and a release restores
// it; the button named "pause" stops game time when pressed, the one named "cam" moves
// the camera cycle on when released, and the copy that knows the gear button raises or
// lowers the landing gear of the "Fighter" model on a press there. Every copy watches
// the outcome too: three seconds of game time after a crash it opens the results scene.

#include "engine/camera/camera.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "engine/interaction/touches.h"
#include "engine/physics/raycast_hit.h"
#include "engine/runtime/behaviour.h"
#include "game/named_object.h"
#include "game/state/names.h"

namespace sw::game {

class touchme : public Behaviour {
  public:
    static constexpr double kCrashToResults = 3.0;

    RaycastHit hit;
    Ray myRay;
    Touch touch;
    int myTouchCount = kTouchLatchStart;  // the touch that last began over any collider
    Ref<Camera> fixedCam;
    ObjectRef gear;     // the gear button; child 0 shows the gear down, child 1 up
    bool temp = true;   // gear down
    bool temp1 = true;  // crash watch armed

    void onFrame() override;

    static void describe(Fields<touchme>& f);

  private:
    void pressed(SceneObject& struck);
    void released();
    void toggleGear();
    void tint(float alpha);
    Routine waitanddest();

    NamedObject fighter_{names::kFighter};
    NamedObject flightCamera_{names::kFlightCamera};
};

}  // namespace sw::game
