#pragma once
// The offscreen picture the world views draw into at a render scale below one: a colour
// and a depth-stencil renderbuffer of the window's size times the scale, made again when
// either changes, and stretched over the whole window (linear filtering) once the world
// views are done, before the HUD and the text go on at full resolution. On a software
// rasteriser the frame costs what its pixels cost, so a 0.75 scale shades about half.

#include <glm/vec2.hpp>

#include "engine/render/internal/gl_objects.h"

namespace sw {

class ScaledTarget {
  public:
    // The size of the picture for a window of `drawable` pixels at `scale`.
    static glm::ivec2 sizeFor(glm::ivec2 drawable, float scale);

    // Binds the picture for drawing, made or remade for this size; false (and the window's
    // framebuffer bound) if the driver refused it.
    bool bind(glm::ivec2 size);
    // Stretches the picture over the window's framebuffer, which is then the one bound.
    void present(glm::ivec2 drawable) const;
    // Frees the picture (a frame at full scale has no use for it).
    void release();
    glm::ivec2 size() const { return size_; }

  private:
    gl::Framebuffer framebuffer_;
    gl::Renderbuffer colour_, depth_;
    glm::ivec2 size_{0};
    bool complete_ = false;
};

}  // namespace sw
