#pragma once
// The aiming line: a 2,000-unit probe straight ahead of its object that publishes in
// "targetInLine" whether the first thing on the line is a target. Two seconds after a
// target comes into line, a tone sounds once; a miss re-arms it. Projectiles home on
// the target it holds.

#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "engine/physics/raycast_hit.h"
#include "engine/runtime/behaviour.h"

namespace sw::game {

class playerCarHorn : public Behaviour {
  public:
    static constexpr float kRange = 2000.0f;

    AudioClipRef sound_targetInRange;
    bool flag = false;  // the tone has sounded for this sighting
    RaycastHit hit;
    ObjectRef target;  // the target on the line, kept while the line sees empty sky

    void onStart() override;
    void onFrame() override;
    Routine play();

    static void describe(Fields<playerCarHorn>& f);

  private:
    std::optional<RaycastHit> firstPastProjectiles();

    std::string line_;  // the log line, kept: this logs every frame
};

}  // namespace sw::game
