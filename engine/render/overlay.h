#pragma once
// Triangles laid over the finished frame the way an immediate-mode GUI hands them over:
// lists of vertices in display units (y down, the display stretched over the whole
// drawable), 16-bit indices, and runs of those indices that share a texture and a clip
// rectangle. The renderer draws them with the program its sprites and text use, which the
// scene's first frame has already built and compiled.

#include <epoxy/gl.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <span>

namespace sw {

struct OverlayVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    std::uint32_t colour = 0xFFFFFFFFu;  // red, green, blue, alpha bytes in memory order
};

struct OverlayRun {
    GLuint texture = 0;
    bool coverage = false;  // the texture holds coverage in its red channel (a glyph atlas)
    glm::vec4 clip{0.0f};   // left, top, right, bottom, display units
    std::uint32_t firstIndex = 0, indexCount = 0;
};

struct OverlayList {
    std::span<const OverlayVertex> vertices;
    std::span<const std::uint16_t> indices;
    std::span<const OverlayRun> runs;
};

}  // namespace sw
