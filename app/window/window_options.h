#pragma once
// The window's command-line flags, taken out of the argument list before the common
// parser sees the rest:
//   --fullscreen / --windowed   start in desktop fullscreen or in a window (the default)
//   --width N --height N        window size (default 1280x720)
//   --gles                      an OpenGL ES 3.0 context instead of OpenGL 3.3 core
//   --no-vsync                  do not wait for the display (the frame cap still applies)
//   --fps-cap N                 at most N frames a second (default 60 when vsync is off)
//   --screenshot FILE           save a PNG of the window after --frames N frames (default 60)
//   --render-scale S|auto       the world views' resolution, 0.6 to 1 of the window's, or
//                               held under the frame budget (auto, the default when
//                               playing; a screenshot without the flag is at 1)
//   --frame-stats               say when the first frame is shown; print frame-time
//                               median, 95th and 99th percentile, draws,
//                               vertices and layers per frame at exit

#include <optional>
#include <string>
#include <vector>

#include "app/window/render_scale.h"

namespace sw::app {

struct WindowOptions {
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool gles = false;
    bool vsync = true;
    std::optional<int> fpsCap;
    std::string screenshot;
    bool frameStats = false;
    std::optional<RenderScaleSetting> renderScale;  // none: the default

    // A flag that only means something with a window was given.
    bool windowOnly() const {
        return fullscreen || gles || !screenshot.empty() || frameStats || renderScale;
    }
};

struct WindowArgs {
    std::vector<std::string> rest;  // for the common parser
    std::string error;              // one line
};

WindowArgs takeWindowOptions(const std::vector<std::string>& args, WindowOptions& out);
std::string windowOptionsHelp();

}  // namespace sw::app
