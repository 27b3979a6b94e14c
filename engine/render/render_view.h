#pragma once
// One camera's view as the renderer draws it: where on the screen, through which
// matrices, what it clears first and which object layers it shows. The front end builds
// these from the scene's cameras (camera_views.h); tests may build them by hand.

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace sw {

enum class ViewClear {
    Sky,         // the lighting's sky gradient, and depth
    SolidColor,  // clearColor, and depth
    DepthOnly,   // what earlier views drew stays; this view draws over it (a HUD)
    Nothing,
};

struct RenderView {
    glm::ivec4 viewport{0, 0, 1, 1};  // x, y from the bottom-left, width, height; pixels
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    ViewClear clear = ViewClear::Sky;
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::uint32_t layerMask = 0xffffffffu;  // bit n shows objects of layer n
    float depth = 0.0f;                     // lower draws first

    bool shows(int layer) const { return layer >= 0 && layer < 32 && (layerMask >> layer) & 1u; }
};

}  // namespace sw
