/*
 * A single move-only template holds the ownership rule, and a small traits struct for each kind of
 * object supplies the matching delete call. Because the traits are the template argument, the
 * kinds are distinct types and a Texture cannot be passed where a Buffer is wanted. The make
 * functions generate a name and wrap it at once; shaders and programs are wrapped by their callers
 * through the explicit constructor. Name 0 stands for an empty handle throughout.
 */
#pragma once
// Owner types for OpenGL objects: each holds one object name, deletes it when it goes, and
// moves but never copies. They must go while their context is current; the renderer that
// owns them is destroyed before the window's context.

#include <epoxy/gl.h>

#include <utility>

namespace sw::gl {

template <class Traits>
class Handle {
  public:
    Handle() = default;
    // Takes over the name: no other Handle may hold it, or it would be deleted twice.
    explicit Handle(GLuint id) : id_(id) {}
    ~Handle() { reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    // The source is left at 0, so its destructor deletes nothing.
    Handle(Handle&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    Handle& operator=(Handle&& other) noexcept {
        // Without this test a self-move would delete the object it is meant to keep.
        if (this != &other) {
            reset();
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }

    GLuint get() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    // An empty handle makes no GL call, and zeroing the name makes a second reset harmless.
    void reset() {
        if (id_) Traits::destroy(id_);
        id_ = 0;
    }

  private:
    GLuint id_ = 0;
};

struct BufferTraits {
    static void destroy(GLuint id) { glDeleteBuffers(1, &id); }
};
struct VertexArrayTraits {
    static void destroy(GLuint id) { glDeleteVertexArrays(1, &id); }
};
struct TextureTraits {
    static void destroy(GLuint id) { glDeleteTextures(1, &id); }
};
struct ShaderTraits {
    // GL puts off deleting a shader that is still attached to a program until it is detached.
    static void destroy(GLuint id) { glDeleteShader(id); }
};
struct ProgramTraits {
    static void destroy(GLuint id) { glDeleteProgram(id); }
};
struct FramebufferTraits {
    static void destroy(GLuint id) { glDeleteFramebuffers(1, &id); }
};
struct RenderbufferTraits {
    static void destroy(GLuint id) { glDeleteRenderbuffers(1, &id); }
};
struct SamplerTraits {
    static void destroy(GLuint id) { glDeleteSamplers(1, &id); }
};

using Buffer = Handle<BufferTraits>;
using VertexArray = Handle<VertexArrayTraits>;
using Texture = Handle<TextureTraits>;
using Shader = Handle<ShaderTraits>;
using Program = Handle<ProgramTraits>;
using Framebuffer = Handle<FramebufferTraits>;
using Renderbuffer = Handle<RenderbufferTraits>;
using Sampler = Handle<SamplerTraits>;

inline Buffer makeBuffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return Buffer(id);
}
inline VertexArray makeVertexArray() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return VertexArray(id);
}
inline Texture makeTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return Texture(id);
}
inline Framebuffer makeFramebuffer() {
    GLuint id = 0;
    glGenFramebuffers(1, &id);
    return Framebuffer(id);
}
inline Renderbuffer makeRenderbuffer() {
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    return Renderbuffer(id);
}
inline Sampler makeSampler() {
    GLuint id = 0;
    glGenSamplers(1, &id);
    return Sampler(id);
}

}  // namespace sw::gl
