#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context (or OpenGL ES 3.0,
// what phones give), made current on the calling thread. Resizable, HiDPI aware (the
// drawable size is in real pixels), desktop fullscreen on request or by toggle; a
// fullscreen that fails leaves a window. Swaps wait for the display with adaptive vsync
// where the driver has it, plain vsync otherwise, or not at all (the caller then caps the
// frame rate itself).

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "app/window/sdl_handles.h"
#include "engine/render/gl_api.h"

namespace sw::app {

struct WindowSettings {
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool gles = false;
    bool vsync = true;
    // Made off the screen until show(): the game draws its first frame first, and tests
    // that draw without a screen never show it.
    bool hidden = false;
    std::string title = "Strikewing";
};

enum class SwapSync { Adaptive, VSync, None };

class GlWindow {
  public:
    // Null, with one line in `error`, when there is no display or no usable context.
    // `noDisplay` tells those two apart: no display means the headless mode is the way.
    // The display opens with the environment changed for a moment, so no other thread may
    // read it meanwhile: open the window before starting threads. `displayOpen` runs once
    // the display is open, before the window and its context are made (the slow part):
    // threads started there run alongside that.
    static std::unique_ptr<GlWindow> open(const WindowSettings& settings, std::string& error,
                                          bool& noDisplay,
                                          const std::function<void()>& displayOpen = {});
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* sdl() const { return window_.get(); }
    SDL_GLContext context() const { return context_->get(); }
    GlApi api() const { return api_; }
    SwapSync sync() const { return sync_; }
    const char* videoDriver() const;

    glm::ivec2 drawableSize() const;  // pixels
    glm::ivec2 windowSize() const;    // window coordinates (input events use these)
    bool fullscreen() const;
    bool shown() const;
    // Puts a hidden window on the screen and takes in what that changed (a fullscreen
    // start's size, a window manager's placement), so drawableSize() is the shown size.
    void show();
    // Desktop fullscreen on or off; false (and still a window) if the switch failed.
    bool setFullscreen(bool on);
    void swap();

  private:
    GlWindow() = default;
    std::unique_ptr<SdlSubsystem> video_;
    SdlWindow window_;
    std::unique_ptr<SdlGlContext> context_;
    GlApi api_ = GlApi::Desktop;
    SwapSync sync_ = SwapSync::None;
};

}  // namespace sw::app
