#pragma once
// Draws overlay lists (overlay.h) with the sprite program, blended, without depth, each
// run clipped by the scissor; and keeps the overlay's coverage texture (a GUI's glyph
// atlas). It sets every state it draws with, so the scene's next frame starts as it would.

#include <cstdint>
#include <span>

#include "engine/render/internal/gl_objects.h"
#include "engine/render/internal/quad_batch.h"
#include "engine/render/overlay.h"

namespace sw {

class OverlayDraw {
  public:
    explicit OverlayDraw(GLuint quadProgram);

    void draw(glm::vec2 displaySize, glm::ivec2 drawable, std::span<const OverlayList> lists);
    // The texture for runs drawn with coverage: `pixels` are 8 bits each, rows top first.
    GLuint setCoverage(glm::ivec2 size, std::span<const std::uint8_t> pixels);

  private:
    GLuint program_;
    QuadProgramSlots slots_;
    gl::VertexArray vao_;
    gl::Buffer vertices_;
    gl::Buffer indices_;
    gl::Texture coverage_;
};

}  // namespace sw
