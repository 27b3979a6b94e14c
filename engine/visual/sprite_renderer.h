#pragma once
// A flat textured quad facing along its object's forward axis: HUD buttons, icons,
// backdrops. The renderer draws `size` world units centred on the object, scaled by the
// object's scale and tinted by `color` (alpha fades it); a higher `order` draws later.

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace sw {

class SpriteRenderer : public Component {
  public:
    TextureRef texture;
    Color color{1.0f};
    glm::vec2 size{1.0f, 1.0f};
    bool flipX = false;
    bool flipY = false;
    int order = 0;

    static void describe(Fields<SpriteRenderer>& f);
};

}  // namespace sw
