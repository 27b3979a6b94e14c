#pragma once
// The window front end: the game in an SDL2 window with OpenGL, sound and input. One
// frame: SDL events (window keys F11 and Alt+Enter toggle fullscreen), keyboard play and
// the accelerometer into the input tracker, the engine's frame, whose draw step renders
// every camera and runs the GUI pass on Dear ImGui, then the swap and the frame cap.
//
// With --screenshot the frames run at the fixed headless frame time, so the picture is
// the same run to run, and the PNG is taken after the last frame's GUI.

#include <cstdio>

#include "app/options.h"
#include "app/window/window_options.h"

namespace sw::app {

// The process exit status: 0, or 2 with one line on `err` (no display, bad scene, ...).
int runWindow(const Options& options, const WindowOptions& window, std::FILE* out, std::FILE* err);

}  // namespace sw::app
