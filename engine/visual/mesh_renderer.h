#pragma once
// A mesh drawn at its object's world transform with a material, tinted by `color` and
// optionally textured. With no material the renderer's plain lit material applies.

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace sw {

class MeshRenderer : public Component {
  public:
    MeshRef mesh;
    MaterialRef material;
    TextureRef texture;
    Color color{1.0f};

    static void describe(Fields<MeshRenderer>& f);
};

}  // namespace sw
