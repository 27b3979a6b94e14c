#pragma once
// A tiny software rasteriser for looking at generated meshes without a GPU: z-buffered,
// one sun plus ambient, vertex colours. Faces seen from behind are drawn magenta, so a wrong
// winding shows at a glance.

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/assetio/asset_io.h"

namespace sw::assetgen {

class Rasteriser {
  public:
    Rasteriser(int width, int height);

    void clear(glm::vec3 top, glm::vec3 bottom);
    // eye is the camera position in the mesh's space, for telling front from back faces.
    void draw(const MeshData& mesh, const glm::mat4& viewProjection, glm::vec3 eye);
    // RGBA8, top row first, downsampled by `factor` with a box filter.
    std::vector<std::uint8_t> resolve(int factor) const;

    int width() const { return width_; }
    int height() const { return height_; }

  private:
    int width_, height_;
    std::vector<glm::vec3> colour_;
    std::vector<float> depth_;
};

}  // namespace sw::assetgen
