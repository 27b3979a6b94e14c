#pragma once
// An aircraft's instrument set; the game uses its list of cockpit cameras, which join the
// camera cycle of the chase camera.

#include <vector>

#include "engine/core/ref.h"
#include "engine/runtime/behaviour.h"

namespace sw::kit {

class CockpitIndicator : public Component {
  public:
    std::vector<ObjectRef> cockpitCameras;

    static void describe(Fields<CockpitIndicator>& f) {
        f.add("cockpitCameras", &CockpitIndicator::cockpitCameras);
    }
};

}  // namespace sw::kit
