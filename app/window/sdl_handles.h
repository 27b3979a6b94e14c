#pragma once
// Owner types for the SDL handles of the window front end: each frees its handle when it
// goes and is never copied.

#include <SDL.h>

#include <memory>

namespace sw::app {

struct SdlWindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
using SdlWindow = std::unique_ptr<SDL_Window, SdlWindowDeleter>;

// An OpenGL context (SDL_GLContext is a bare pointer).
class SdlGlContext {
  public:
    SdlGlContext() = default;
    explicit SdlGlContext(SDL_GLContext context) : context_(context) {}
    ~SdlGlContext() {
        if (context_) SDL_GL_DeleteContext(context_);
    }
    SdlGlContext(const SdlGlContext&) = delete;
    SdlGlContext& operator=(const SdlGlContext&) = delete;
    SDL_GLContext get() const { return context_; }
    explicit operator bool() const { return context_ != nullptr; }

  private:
    SDL_GLContext context_ = nullptr;
};

// One SDL subsystem, started for the owner's lifetime (SDL counts the starts).
class SdlSubsystem {
  public:
    explicit SdlSubsystem(Uint32 flags) : flags_(SDL_InitSubSystem(flags) == 0 ? flags : 0) {}
    ~SdlSubsystem() {
        if (flags_) SDL_QuitSubSystem(flags_);
    }
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;
    bool ok() const { return flags_ != 0; }

  private:
    Uint32 flags_;
};

struct SdlSensorDeleter {
    void operator()(SDL_Sensor* s) const { SDL_SensorClose(s); }
};
using SdlSensor = std::unique_ptr<SDL_Sensor, SdlSensorDeleter>;

}  // namespace sw::app
