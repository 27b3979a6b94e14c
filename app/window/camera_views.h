#pragma once
// The renderer's views of a scene: one per enabled camera, from its projection, depth,
// clear mode, layer mask and viewport on a drawable of the given size.

#include <glm/vec2.hpp>
#include <vector>

#include "engine/render/render_view.h"

namespace sw {
class Scene;
}

namespace sw::app {

void cameraViews(const Scene& scene, glm::ivec2 drawable, std::vector<RenderView>& out);

}  // namespace sw::app
