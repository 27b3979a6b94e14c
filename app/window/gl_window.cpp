#include "app/window/gl_window.h"

#include <dlfcn.h>
#include <fmt/format.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/window/environment_override.h"
#include "app/window/rasteriser_threads.h"

namespace sw::app {

namespace {

// SDL falls back to its offscreen or dummy driver when no display answers; only a user
// who asked for one of those (SDL_VIDEODRIVER) means to run without a screen.
bool isScreenlessDriver(const char* driver) {
    if (!driver) return true;
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return false;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return !asked || std::strstr(asked, driver) == nullptr;
}

// Whether SDL's video start may open an X display. Other drivers (the tests' offscreen one)
// leave the environment alone: in sanitized builds, setting and unsetting a variable made
// the leak checker's own thread crash at exit now and then.
bool mayOpenX11() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return std::getenv("DISPLAY") && (!driver || std::strstr(driver, "x11"));
}

// The GL driver's libraries stay loaded until the process ends. Unloaded when the last
// context goes, what the driver still holds would show up as leaked in sanitizer runs,
// and a later window would load it all again.
void pinDriverLibraries() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            const std::string name = info->dlpi_name ? info->dlpi_name : "";
            if (name.find("_dri.so") != std::string::npos ||
                name.find("libEGL_") != std::string::npos ||
                name.find("libGLX_") != std::string::npos ||
                name.find("libgallium") != std::string::npos)
                static_cast<std::vector<std::string>*>(out)->push_back(name);
            return 0;
        },
        &names);
    for (const std::string& name : names)
        dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

void requestContext(bool gles) {
    SDL_GL_ResetAttributes();
    if (gles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::open(const WindowSettings& settings, std::string& error,
                                         bool& noDisplay,
                                         const std::function<void()>& displayOpen) {
    noDisplay = false;
    // Without a Wayland session, probing for one only prints noise before X11 is tried.
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    std::unique_ptr<GlWindow> w(new GlWindow());
    {
        // SDL's video start on X11 opens the X input method, and that reads the locale's
        // compose table: thousands of lines, a character at a time, 15 to 20 ms of the
        // game's start. The game takes no text, so its input method starts with an empty
        // table. Only for the start: what the game launches later (the URL handler) gets the
        // user's own.
        std::optional<EnvironmentOverride> noComposeTable;
        if (mayOpenX11()) noComposeTable.emplace("XCOMPOSEFILE", "/dev/null");
        w->video_ = std::make_unique<SdlSubsystem>(SDL_INIT_VIDEO);
    }
    if (!w->video_->ok() || isScreenlessDriver(SDL_GetCurrentVideoDriver())) {
        noDisplay = true;
        error = w->video_->ok() ? "no display to open a window on"
                                : fmt::format("no display ({})", SDL_GetError());
        return nullptr;
    }
    if (displayOpen) displayOpen();
    requestContext(settings.gles);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    w->window_.reset(SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, settings.width, settings.height,
                                      flags));
    if (!w->window_) {
        error = fmt::format("the window could not be made: {}", SDL_GetError());
        return nullptr;
    }
    w->context_ = std::make_unique<SdlGlContext>(SDL_GL_CreateContext(w->window_.get()));
    if (!*w->context_) {
        error = fmt::format("no OpenGL {} context: {}", settings.gles ? "ES 3.0" : "3.3 core",
                            SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_.get(), w->context_->get());
    w->api_ = currentGlApi();
    pinDriverLibraries();
    spreadRasteriserThreads();

    if (!settings.vsync)
        SDL_GL_SetSwapInterval(0);
    else if (SDL_GL_SetSwapInterval(-1) == 0)
        w->sync_ = SwapSync::Adaptive;
    else if (SDL_GL_SetSwapInterval(1) == 0)
        w->sync_ = SwapSync::VSync;
    if (settings.fullscreen) w->setFullscreen(true);
    return w;
}

GlWindow::~GlWindow() {
    context_.reset();
    window_.reset();
}

const char* GlWindow::videoDriver() const {
    return SDL_GetCurrentVideoDriver();
}

glm::ivec2 GlWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_.get(), &w, &h);
    return {w, h};
}

glm::ivec2 GlWindow::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    return {w, h};
}

bool GlWindow::fullscreen() const {
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool GlWindow::shown() const {
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_SHOWN) != 0;
}

void GlWindow::show() {
    // Under X11 the call waits until the window is mapped; a window manager that sizes it as
    // it maps it has done so by then, and the pump takes that in (the events stay queued).
    SDL_ShowWindow(window_.get());
    SDL_PumpEvents();
}

bool GlWindow::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        return true;
    SDL_SetWindowFullscreen(window_.get(), 0);
    return false;
}

void GlWindow::swap() {
    SDL_GL_SwapWindow(window_.get());
}

}  // namespace sw::app
