#pragma once
// The chase camera, on the object named "FlightCamera": every physics step it swings in
// behind the followed aircraft and looks a little ahead of its nose. It also keeps the
// list of cameras the HUD's camera button cycles through: the scene's entries, then
// itself, then the player's cockpit cameras (added by PlayerManager); after a switch
// exactly one of them is on, and if every one is off it switches itself back on.

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/ref.h"
#include "engine/runtime/behaviour.h"

namespace sw::game {

class FlightView : public Behaviour {
  public:
    std::vector<ObjectRef> Target;   // one aircraft per aircraft slot
    std::vector<ObjectRef> Cameras;  // what the camera button cycles through
    float FollowSpeedMult = 0.5f;
    float TurnSpeedMult = 5.0f;
    glm::vec3 Offset{10.0f, 0.5f, 10.0f};  // look-ahead, height factor, follow distance

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;

    void SwitchCameras();
    void AddCamera(SceneObject* camera);

    // The aircraft being followed, once the scene start has picked it.
    SceneObject* followed() const;

    static void describe(Fields<FlightView>& f);

  private:
    int indexCamera = 0;
    int index = 0;
    glm::vec3 positionTargetUp{0.0f};
};

}  // namespace sw::game
