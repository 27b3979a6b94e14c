#pragma once
// On the flight HUD: a marker on the target in the aiming line, where the guns' rounds
// (600 units a second, projectile_flight.h) would meet it at its present velocity, so the
// player lays the guns there; a standing target gets it on itself, a slow vehicle just
// ahead of itself. The velocity is the target's own travel between frames. The marker
// shows while the aiming line holds a live target whose lead point is on the screen and
// clear of the HUD's controls (HudControls on the HUD camera); key "aidLeadMarkerOff"
// hides it. The script sits on the marker, whose sprite it shows and hides.

#include <glm/vec3.hpp>

#include "engine/camera/camera.h"
#include "engine/core/ref.h"
#include "engine/runtime/behaviour.h"
#include "game/named_object.h"
#include "game/state/names.h"

namespace sw::game {

class playerCarHorn;

class LeadMarker : public Behaviour {
  public:
    Ref<Camera> hudCamera;

    void onAfterFrame() override;

    static void describe(Fields<LeadMarker>& f);

  private:
    // Whether the marker stands on the screen this frame.
    bool place();
    const SceneObject* heldTarget(const SceneObject& aircraft);
    glm::vec3 velocityOf(const SceneObject& target);

    TaggedObject player_{tags::kPlayer};
    Ref<playerCarHorn> aimingLine_;
    ObjectRef tracked_;
    glm::vec3 lastSeen_{0.0f};
    double lastSeenAt_ = 0.0;
    glm::vec3 velocity_{0.0f};
};

}  // namespace sw::game
