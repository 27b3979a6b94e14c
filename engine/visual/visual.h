#pragma once
// The visual module: what the renderer draws, as plain data that scripts write and the
// front end reads (headless runs keep the same data, so tests read it too). Sprites,
// meshes, 3D text labels and screen text are data only; particle systems also simulate
// their particles, headless included; screen anchors keep objects at the view's edges;
// the scene's runtime textures are pictures scripts make while it runs.
//
// Scene-file names: "SpriteRenderer", "MeshRenderer", "TextLabel3D", "UiText",
// "ParticleSystem", "ScreenAnchor", with the fields of each header.

#include "engine/core/registry.h"
#include "engine/visual/mesh_renderer.h"
#include "engine/visual/particle_system.h"
#include "engine/visual/runtime_textures.h"
#include "engine/visual/screen_anchor.h"
#include "engine/visual/sprite_renderer.h"
#include "engine/visual/text_anchor.h"
#include "engine/visual/text_label_3d.h"
#include "engine/visual/ui_text.h"

namespace sw {

void registerVisualComponents(ComponentRegistry& registry);

}  // namespace sw
