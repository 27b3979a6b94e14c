#pragma once
// Shader programs for both contexts the renderer runs on: OpenGL 3.3 core (desktop) and
// OpenGL ES 3.0 (phones). Shaders are written once in the shared subset of GLSL 3.30 and
// GLSL ES 3.00; only the version line and the default precision differ.

#include <string_view>

#include "engine/render/gl_api.h"
#include "engine/render/internal/gl_objects.h"

namespace sw {

class Log;

// An empty program (and a log line naming `name` with the compiler's message) on failure.
gl::Program buildProgram(GlApi api, std::string_view name, std::string_view vertexBody,
                         std::string_view fragmentBody, Log& log);

}  // namespace sw
