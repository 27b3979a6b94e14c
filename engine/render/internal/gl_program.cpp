#include "engine/render/internal/gl_program.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/log.h"

namespace sw {

namespace {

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
    std::string text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) text.pop_back();
    return text;
}

gl::Shader compile(GLenum stage, GlApi api, std::string_view body, std::string_view name,
                   Log& log) {
    gl::Shader shader(glCreateShader(stage));
    const std::string source = std::string(prefix(api)) + std::string(body);
    const char* text = source.c_str();
    glShaderSource(shader.get(), 1, &text, nullptr);
    glCompileShader(shader.get());
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &ok);
    if (!ok) {
        log.write(fmt::format("Renderer: the {} shader of '{}' does not compile: {}",
                              stage == GL_VERTEX_SHADER ? "vertex" : "fragment", name,
                              infoLog(shader.get(), false)));
        return {};
    }
    return shader;
}

}  // namespace

GlApi currentGlApi() {
    return epoxy_is_desktop_gl() ? GlApi::Desktop : GlApi::Es;
}

gl::Program buildProgram(GlApi api, std::string_view name, std::string_view vertexBody,
                         std::string_view fragmentBody, Log& log) {
    gl::Shader vs = compile(GL_VERTEX_SHADER, api, vertexBody, name, log);
    gl::Shader fs = compile(GL_FRAGMENT_SHADER, api, fragmentBody, name, log);
    if (!vs || !fs) return {};
    gl::Program program(glCreateProgram());
    glAttachShader(program.get(), vs.get());
    glAttachShader(program.get(), fs.get());
    glLinkProgram(program.get());
    GLint ok = GL_FALSE;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
    glDetachShader(program.get(), vs.get());
    glDetachShader(program.get(), fs.get());
    if (!ok) {
        log.write(fmt::format("Renderer: the shaders of '{}' do not link: {}", name,
                              infoLog(program.get(), true)));
        return {};
    }
    return program;
}

}  // namespace sw
