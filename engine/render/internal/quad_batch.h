#pragma once
// Coloured, textured quads collected into one vertex stream and drawn with as few calls as
// the texture changes allow: sprites, particles, 3D text and screen text all go through it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <vector>

#include "engine/render/frame_stats.h"
#include "engine/render/internal/gl_objects.h"

namespace sw {

struct QuadVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    std::array<std::uint8_t, 4> colour{255, 255, 255, 255};
};

std::array<std::uint8_t, 4> toColour8(glm::vec4 colour);

// What a run of quads is drawn with: a texture, whether it holds coverage (glyphs) in
// its red channel, the scale that brings its coordinates to 0..1, and whether every pixel
// it draws comes out opaque (an opaque sprite's core), so it may skip blending.
struct QuadMaterial {
    GLuint texture = 0;
    bool coverage = false;
    glm::vec2 uvScale{1.0f};
    bool opaque = false;
    friend bool operator==(const QuadMaterial&, const QuadMaterial&) = default;
};

// Where the sprite program takes its uniforms; the quads and the overlay (overlay_draw.h)
// both draw with it.
struct QuadProgramSlots {
    explicit QuadProgramSlots(GLuint program);
    GLint viewProj = -1, uvScale = -1, coverage = -1, texture = -1;
};

// Points the bound vertex array's three attributes into the bound buffer: `positionSize`
// floats of position, two of texture coordinates and four bytes of colour, `stride` bytes
// a vertex, each at its offset.
void pointQuadAttributes(GLint positionSize, GLsizei stride, std::size_t position, std::size_t uv,
                         std::size_t colour);

class QuadBatch {
  public:
    static constexpr std::size_t kMaxQuads = 16384;  // 16-bit indices

    QuadBatch(GLuint program, FrameStats& stats);

    // Starts a run of quads seen through viewProj; depth state is the caller's, and so is
    // blending, which must be on: opaque materials turn it off for their own draws.
    void begin(const glm::mat4& viewProj);
    // Quads as runs of four corners, each run going round its quad.
    void add(const QuadMaterial& material, std::span<const QuadVertex> corners);
    void flush();

  private:
    GLuint program_;
    FrameStats& stats_;
    QuadProgramSlots slots_;
    gl::VertexArray vao_;
    gl::Buffer vertices_;
    gl::Buffer indices_;
    std::vector<QuadVertex> pending_;
    QuadMaterial material_;
    glm::mat4 viewProj_{1.0f};
};

}  // namespace sw
