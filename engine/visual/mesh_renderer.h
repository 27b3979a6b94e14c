#pragma once
// A mesh drawn at its object's world transform with a material, tinted by `color` and
// optionally textured. With no material the renderer's plain lit material applies.
// `decal` above 0 makes it a decal: it lies flat on meshes of lower levels (the runway on
// the ground at 1, its paint on the runway at 2) and wins the depth test against them.

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace sw {

class MeshRenderer : public Component {
  public:
    MeshRef mesh;
    MaterialRef material;
    TextureRef texture;
    Color color{1.0f};
    int decal = 0;

    static void describe(Fields<MeshRenderer>& f);
};

}  // namespace sw
