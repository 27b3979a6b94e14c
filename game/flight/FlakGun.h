#pragma once
// A ground gun that shoots back. While the player's aircraft is within `range` and above
// the gun's horizon (`minElevation` degrees over the plane square to the gun's own up), it
// swings its barrel at `turnRate` degrees a second towards where the aircraft will be when
// a round gets there (its velocity times the flight of a round at `roundSpeed`), and fires
// its launcher, credited to the gun, whenever the barrel is on that point. The rounds, the
// aim error (spread), the rate of fire and the bursts (ammunition and reload) are the
// launcher's; its muzzle rides on the barrel.
//
// It holds its fire through the briefing (the level's aircraft only appears when the
// briefing camera hands over), while the game is paused, and once its own damage manager
// has run its death.

#include "engine/core/ref.h"
#include "engine/runtime/behaviour.h"
#include "game/named_object.h"
#include "game/state/names.h"
#include "kit/launcher.h"

namespace sw::game {

class DamageManager;

class FlakGun : public Behaviour {
  public:
    static constexpr float kOnTargetDegrees = 2.0f;  // close enough to fire

    float range = 900.0f;
    float minElevation = 5.0f;  // degrees
    float turnRate = 90.0f;     // degrees a second
    float roundSpeed = 300.0f;  // units a second, as the launcher's rounds fly
    ObjectRef barrel;
    Ref<kit::Launcher> launcher;

    void onStart() override;
    void onFrame() override;

    static void describe(Fields<FlakGun>& f);

  private:
    // True when the aircraft is one the gun may fire at.
    bool inReach(const SceneObject& aircraft) const;
    glm::vec3 leadPoint(const SceneObject& aircraft, glm::vec3 from) const;

    TaggedObject aircraft_{tags::kPlayer};
    Ref<DamageManager> damage_;
};

}  // namespace sw::game
