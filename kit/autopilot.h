#pragma once
// What the kit's AI pilot needs of a flight model: its autopilot fields and boost. The
// game's flight model implements it, so the kit flies aircraft it knows nothing else of.

#include <glm/vec3.hpp>

namespace sw::kit {

class WeaponSystem;

class AutopilotControls {
  public:
    virtual ~AutopilotControls() = default;
    virtual void engageAutopilot() = 0;
    virtual void setFollowTarget(bool follow) = 0;
    virtual void setPositionTarget(glm::vec3 point) = 0;
    virtual glm::vec3 positionTarget() const = 0;
    virtual float commandedSpeed() const = 0;
    virtual WeaponSystem* weapons() const = 0;
    // Full speed boost for this frame.
    virtual void boost() = 0;
};

}  // namespace sw::kit
