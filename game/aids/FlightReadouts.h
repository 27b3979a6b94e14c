#pragma once
// On the flight HUD: the player aircraft's speed and its height above the ground straight
// below it, in two lines, "速度 432 km/h" over "离地 85 M". A unit of the world is a metre
// (as the altitude readout counts), so the speed is units a second times 3.6. The height
// is measured down to the terrain or the runway, whatever stands in between (ground_ray.h),
// unlike the altitude readout, which counts from the airfield. Without an aircraft tagged
// "Player" the label keeps its last text. The script sits on its 3D label; key
// "aidReadoutsOff" hides it.

#include <optional>
#include <string>

#include "engine/runtime/behaviour.h"
#include "game/named_object.h"
#include "game/state/names.h"
#include "game/state/player_settings.h"

namespace sw::game {

class FlightReadouts : public Behaviour {
  public:
    static constexpr float kGroundReach = 10000.0f;  // deepest a ground below is looked for

    void onAfterFrame() override;

    // The label's text for a speed in units a second and a height above the ground (none:
    // no ground within reach).
    static std::string textFor(float speed, std::optional<float> height,
                               Language language = Language::Chinese);
    // The same, written over out, which keeps its room from frame to frame.
    static void writeText(std::string& out, float speed, std::optional<float> height,
                          Language language);

  private:
    TaggedObject player_{tags::kPlayer};
    int shownSpeed_ = -1;
    int shownHeight_ = -2;
    Language shownIn_ = Language::Chinese;
};

}  // namespace sw::game
