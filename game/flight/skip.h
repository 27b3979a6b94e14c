#pragma once
// The briefing's skip button: a touch that begins on the object named "skip-01", seen
// through the briefing camera, asks the briefing to hand over at once ("dest" = 1) with a
// click. At its start it also clears the lever's touch flag and the throttle.

#include "engine/camera/camera.h"
#include "engine/core/ref.h"
#include "engine/runtime/behaviour.h"

namespace sw::game {

class skip : public Behaviour {
  public:
    static constexpr std::string_view kButton = "skip-01";

    Ref<Camera> Camra;
    AudioClipRef adio;

    void onStart() override;
    void onFrame() override;

    static void describe(Fields<skip>& f);
};

}  // namespace sw::game
