#pragma once
// A hidden window without vsync, as the tests draw on, on whichever video driver the test
// chose; null, with the reason in `error`, where none can open.

#include <memory>
#include <string>

#include "app/window/gl_window.h"

namespace sw::test {

inline std::unique_ptr<app::GlWindow> openHiddenWindow(int width, int height, std::string& error,
                                                       bool gles = false) {
    app::WindowSettings s;
    s.width = width;
    s.height = height;
    s.gles = gles;
    s.hidden = true;
    s.vsync = false;
    bool noDisplay = false;
    return app::GlWindow::open(s, error, noDisplay);
}

}  // namespace sw::test
