#pragma once
// Vector-like drawing for the HUD icons: shapes are signed distance functions (negative
// inside), filled with one pixel of antialiasing or a wider soft edge, and composited over
// what is already there. Coordinates: origin at the canvas centre, y up, x from -1 to 1
// across the width (so a 128 x 512 canvas spans y from -4 to 4).

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <vector>

namespace sw::assetgen {

using Sdf = std::function<float(glm::vec2)>;
using Paint = std::function<glm::vec4(glm::vec2)>;  // straight-alpha RGBA at a point

class Canvas {
  public:
    Canvas(int width, int height);

    void fill(const Sdf& shape, glm::vec4 colour, float softness = 0.0f);
    void fill(const Sdf& shape, const Paint& paint, float softness = 0.0f);

    // Straight-alpha RGBA8, top row first. Fully transparent pixels take the colour of the
    // nearest drawn pixels, so filtering at shape edges does not pull in black.
    std::vector<std::uint8_t> toRgba8() const;

    int width() const { return width_; }
    int height() const { return height_; }
    float pixelSize() const { return 2.0f / static_cast<float>(width_); }

  private:
    int width_, height_;
    std::vector<glm::vec4> pixels_;  // premultiplied
};

// Distance functions, in canvas units.
namespace sdf {
float circle(glm::vec2 p, glm::vec2 centre, float radius);
float roundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float cornerRadius);
float capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius);
// Any simple polygon, corners in either order.
float polygon(glm::vec2 p, std::span<const glm::vec2> corners);
float ring(glm::vec2 p, glm::vec2 centre, float radius, float thickness);
inline float unite(float a, float b) {
    return a < b ? a : b;
}
inline float subtract(float a, float b) {
    return a > -b ? a : -b;
}
inline float intersect(float a, float b) {
    return a > b ? a : b;
}
glm::vec2 rotate(glm::vec2 p, float degrees);
}  // namespace sdf

}  // namespace sw::assetgen
