/*
 * Builds a shader program in two steps, so that the wait for the driver falls in the second. The
 * constructor puts the API's prefix before both bodies and asks the cache for a program under the
 * key of the full texts; on a miss it issues the compiles and the link without asking how they
 * went. finish() then reads the link status, which waits for the driver, and either stores the
 * program in the cache or logs why it failed. It moves the program out, so it is called once for
 * each build.
 */
#include "engine/render/internal/gl_program.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/render/internal/program_cache.h"

namespace sw {

namespace {

// GLSL wants the version line ahead of all other code, so the bodies must not carry one. ES
// fragment shaders have no default float precision, hence the extra lines.
std::string_view prefix(GlApi api) {
    return api == GlApi::Desktop
               ? "#version 330 core\n"
               : "#version 300 es\nprecision highp float;\nprecision mediump int;\n";
}

std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing null and is 0 when there is no message; at least one
    // byte is kept, and trailing nulls and newlines are trimmed below.
    std::string text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) text.pop_back();
    return text;
}

// Leaves the compile status unread, since asking would wait for the compile to end.
gl::Shader startCompile(GLenum stage, const std::string& source) {
    gl::Shader shader(glCreateShader(stage));
    const char* text = source.c_str();
    glShaderSource(shader.get(), 1, &text, nullptr);
    glCompileShader(shader.get());
    return shader;
}

bool compiled(const gl::Shader& shader, bool vertex, std::string_view name, Log& log) {
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &ok);
    if (!ok)
        log.write(fmt::format("Renderer: the {} shader of '{}' does not compile: {}",
                              vertex ? "vertex" : "fragment", name, infoLog(shader.get(), false)));
    return ok;
}

}  // namespace

GlApi currentGlApi() {
    return epoxy_is_desktop_gl() ? GlApi::Desktop : GlApi::Es;
}

void allowParallelShaderCompile() {
    if (epoxy_has_gl_extension("GL_KHR_parallel_shader_compile"))
        glMaxShaderCompilerThreadsKHR(0xFFFFFFFFu);
}

ProgramBuild::ProgramBuild(GlApi api, std::string_view name, std::string_view vertexBody,
                           std::string_view fragmentBody, const ProgramCache& cache)
    : name_(name), cache_(cache) {
    const std::string vertex = std::string(prefix(api)) + std::string(vertexBody);
    const std::string fragment = std::string(prefix(api)) + std::string(fragmentBody);
    // The key covers the prefix too, so a desktop text and an ES text are never the same input.
    key_ = cache_.keyOf(vertex, fragment);
    if ((program_ = cache_.load(key_))) {
        cached_ = true;
        return;
    }
    vertex_ = startCompile(GL_VERTEX_SHADER, vertex);
    fragment_ = startCompile(GL_FRAGMENT_SHADER, fragment);
    program_ = gl::Program(glCreateProgram());
    cache_.prepare(program_.get());
    glAttachShader(program_.get(), vertex_.get());
    glAttachShader(program_.get(), fragment_.get());
    glLinkProgram(program_.get());
}

gl::Program ProgramBuild::finish(Log& log) {
    if (cached_) return std::move(program_);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_.get(), GL_LINK_STATUS, &ok);
    // Once detached, the shaders are freed along with this build instead of living as long as the
    // program.
    glDetachShader(program_.get(), vertex_.get());
    glDetachShader(program_.get(), fragment_.get());
    if (!ok) {
        // The compiler's message says more than the linker's.
        if (compiled(vertex_, true, name_, log) && compiled(fragment_, false, name_, log))
            log.write(fmt::format("Renderer: the shaders of '{}' do not link: {}", name_,
                                  infoLog(program_.get(), true)));
        // The failed program stays in program_ and is deleted with the build.
        return {};
    }
    cache_.store(key_, program_.get());
    return std::move(program_);
}

}  // namespace sw
