#pragma once
// Shader programs for both contexts the renderer runs on: OpenGL 3.3 core (desktop) and
// OpenGL ES 3.0 (phones). Shaders are written once in the shared subset of GLSL 3.30 and
// GLSL ES 3.00; only the version line and the default precision differ.
//
// A build is started, then finished: started builds compile and link without waiting, so
// where the driver compiles in threads of its own (GL_KHR_parallel_shader_compile) the
// programs build side by side while the renderer sets up the rest. A program the cache
// holds (program_cache.h) is not compiled at all.

#include <string>
#include <string_view>

#include "engine/render/gl_api.h"
#include "engine/render/internal/gl_objects.h"

namespace sw {

class Log;
class ProgramCache;

// Lets the driver compile on as many threads as it likes, where it can; once a context.
void allowParallelShaderCompile();

class ProgramBuild {
  public:
    ProgramBuild(GlApi api, std::string_view name, std::string_view vertexBody,
                 std::string_view fragmentBody, const ProgramCache& cache);
    // The linked program, or null after a log line naming the program and the compiler's
    // message; a program built from source goes into the cache.
    gl::Program finish(Log& log);
    // Whether the program came out of the cache, not from source.
    bool cached() const { return cached_; }

  private:
    std::string name_;
    const ProgramCache& cache_;
    std::uint64_t key_ = 0;
    bool cached_ = false;
    gl::Shader vertex_, fragment_;
    gl::Program program_;
};

}  // namespace sw
