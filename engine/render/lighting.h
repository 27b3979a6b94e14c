#pragma once
// How a scene is lit and what its sky looks like: one sun (a direction and a colour), an
// ambient term, linear distance fog and the sky gradient that cameras clearing to the sky
// draw (zenith above, horizon at eye level, ground below). The renderer takes the first
// active Lighting of the scene; a scene without one gets a clear afternoon.
//
// Scene files name it "Lighting" with the fields below.

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace sw {

class Lighting : public Component {
  public:
    glm::vec3 sunDirection{-0.4f, -0.8f,
                           0.45f};  // where the light travels, need not be unit length
    Color sunColor{1.0f, 0.96f, 0.88f, 1.0f};
    Color ambient{0.38f, 0.42f, 0.5f, 1.0f};
    bool fog = true;
    Color fogColor{0.7f, 0.78f, 0.86f, 1.0f};
    float fogStart = 300.0f;
    float fogEnd = 2500.0f;
    Color skyZenith{0.22f, 0.42f, 0.78f, 1.0f};
    Color skyHorizon{0.7f, 0.8f, 0.9f, 1.0f};
    Color skyGround{0.42f, 0.45f, 0.4f, 1.0f};

    static void describe(Fields<Lighting>& f);
};

void registerRenderComponents(ComponentRegistry& registry);

}  // namespace sw
