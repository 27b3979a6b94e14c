#pragma once
// SDL's events as the engine's input: the mouse as the pointer and as touch 0 (its left
// button down, moved, held, up), touch-screen fingers as further touches in the order they
// went down, Escape (and Android's back key, as Escape) and the keyboard-play keys, the
// window's focus and the app's trips to the background, and the accelerometer where SDL
// has one (in g, a phone lying flat reads (0, 0, -1)). Positions go from window coordinates to
// drawable pixels from the bottom-left, as the engine measures them.

#include <SDL.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <unordered_map>

#include "app/window/keyboard_play.h"
#include "app/window/sdl_handles.h"
#include "engine/input/input.h"

namespace sw {
class Log;
}

namespace sw::app {

class SdlInput {
  public:
    static constexpr int kMouseFinger = 0;

    explicit SdlInput(Log& log);

    void handle(const SDL_Event& event, InputTracker& input, glm::ivec2 windowSize,
                glm::ivec2 drawableSize);
    // Once a frame before the engine samples input: the tilt, if there is a sensor.
    void sampleSensors(InputTracker& input);
    const HeldKeys& held() const { return held_; }
    bool hasAccelerometer() const { return accelerometer_ != nullptr; }

  private:
    void key(SDL_Keycode code, bool down, InputTracker& input);
    int fingerIndex(SDL_FingerID id, bool make);

    std::unique_ptr<SdlSubsystem> sensors_;
    SdlSensor accelerometer_;
    std::unordered_map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 1;
    bool mouseDown_ = false;
    HeldKeys held_;
};

// Window coordinates (top-left origin) to drawable pixels from the bottom-left.
glm::vec2 toEnginePixels(glm::vec2 window, glm::ivec2 windowSize, glm::ivec2 drawableSize);

}  // namespace sw::app
