/*
 * Keeps an offscreen framebuffer for drawing at reduced size and stretches its colour over the
 * window. A frame calls bind, draws, then calls present; size_ and complete_ remember the last
 * build, so binding the same size again reuses it.
 */
#include "engine/render/internal/scaled_target.h"

#include <cmath>
#include <glm/common.hpp>

namespace sw {

glm::ivec2 ScaledTarget::sizeFor(glm::ivec2 drawable, float scale) {
    // 1600 x 900 at 0.75 gives 1200 x 675. The minimum of 1 keeps a tiny window from rounding to
    // an empty picture.
    return glm::max(glm::ivec2(glm::round(glm::vec2(drawable) * scale)), glm::ivec2(1));
}

bool ScaledTarget::bind(glm::ivec2 size) {
    // A refused size is remembered too: binding it again returns false without another try, until
    // the size changes or release is called.
    if (size != size_ || !framebuffer_) {
        framebuffer_ = gl::makeFramebuffer();
        colour_ = gl::makeRenderbuffer();
        depth_ = gl::makeRenderbuffer();
        glBindRenderbuffer(GL_RENDERBUFFER, colour_.get());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_.get());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  colour_.get());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depth_.get());
        complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        size_ = size;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, complete_ ? framebuffer_.get() : 0);
    return complete_;
}

void ScaledTarget::release() {
    if (!framebuffer_) return;
    framebuffer_.reset();
    colour_.reset();
    depth_.reset();
    size_ = {0, 0};
    complete_ = false;
}

// Needs a bind that returned true before it, since an incomplete framebuffer can't be read from.
void ScaledTarget::present(glm::ivec2 drawable) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor also clips blits, so one left on would cut the picture.
    glDisable(GL_SCISSOR_TEST);
    // Colour alone is copied; GL allows linear filtering for no other buffer.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, drawable.x, drawable.y, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace sw
