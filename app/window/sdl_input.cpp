/*
 * Turns SDL events into calls on the engine's InputTracker, keeping only the state this needs
 * between events: the index of each touching finger, whether the left mouse button is down, and
 * which play keys are held. handle() takes one event at a time and passes key events to key(),
 * which updates both the tracker and held_. The accelerometer is polled by sampleSensors()
 * instead, using the sensor the constructor opened.
 */
#include "app/window/sdl_input.h"

#include <fmt/format.h>

#include "engine/core/log.h"

namespace sw::app {

// Flips y in window units, then scales each axis. With a 1280x720 window over a 2560x1440
// drawable, (100, 20) becomes (200, 1400). A window size with a zero side would mean dividing by
// zero, so the scale is then 1.
glm::vec2 toEnginePixels(glm::vec2 window, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    const glm::vec2 scale = windowSize.x > 0 && windowSize.y > 0
                                ? glm::vec2(drawableSize) / glm::vec2(windowSize)
                                : glm::vec2(1.0f);
    return {window.x * scale.x, (static_cast<float>(windowSize.y) - window.y) * scale.y};
}

// Keeps the first accelerometer that opens; one that fails to open is passed over for the next. If
// none opens, accelerometer_ stays null and sampleSensors() returns at once.
SdlInput::SdlInput(Log& log) : sensors_(std::make_unique<SdlSubsystem>(SDL_INIT_SENSOR)) {
    if (!sensors_->ok()) return;
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            accelerometer_.reset(SDL_SensorOpen(i));
            if (accelerometer_) {
                log.write(fmt::format("Input: accelerometer '{}'", SDL_SensorGetDeviceName(i)));
                break;
            }
        }
}

// A touch gets its index on the way down and keeps it until handle() erases it on lifting. Indices
// start at 1, since 0 is kMouseFinger, and go back to 1 before reaching kSteeringFinger. With
// `make` false an unknown id gives -1, so a move or lift without a known press is dropped.
int SdlInput::fingerIndex(SDL_FingerID id, bool make) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) return it->second;
    if (!make) return -1;
    const int index = nextFinger_++;
    if (nextFinger_ >= KeyboardPlay::kSteeringFinger) nextFinger_ = 1;
    fingers_.emplace(id, index);
    return index;
}

void SdlInput::key(SDL_Keycode code, bool down, InputTracker& input) {
    auto set = [&](Key k, bool* heldFlag) {
        if (down)
            input.keyDown(k);
        else
            input.keyUp(k);
        // The tracker hears of the key itself, while held_ is the state that keyboard play reads
        // through held() each frame. Escape has no flag there and passes null.
        if (heldFlag) *heldFlag = down;
    };
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // Android's back key does what Escape does on a desktop
            set(Key::Escape, nullptr);
            break;
        case SDLK_UP:
            set(Key::Up, &held_.up);
            break;
        case SDLK_DOWN:
            set(Key::Down, &held_.down);
            break;
        case SDLK_LEFT:
            set(Key::Left, &held_.left);
            break;
        case SDLK_RIGHT:
            set(Key::Right, &held_.right);
            break;
        case SDLK_w:
            set(Key::W, &held_.leverUp);
            break;
        case SDLK_s:
            set(Key::S, &held_.leverDown);
            break;
        case SDLK_SPACE:
            set(Key::Space, &held_.fire);
            break;
        default:
            break;
    }
}

void SdlInput::handle(const SDL_Event& e, InputTracker& input, glm::ivec2 windowSize,
                      glm::ivec2 drawableSize) {
    auto at = [&](float x, float y) { return toEnginePixels({x, y}, windowSize, drawableSize); };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as a mouse; those come in as fingers below.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            input.mouseDown(at(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            input.fingerDown(kMouseFinger,
                             at(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            mouseDown_ = true;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input.mouseMove(at(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            // The pointer follows every move, but the mouse acts as a finger only between press
            // and release.
            if (mouseDown_)
                input.fingerMove(kMouseFinger, at(static_cast<float>(e.motion.x),
                                                  static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            input.mouseUp(at(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            input.fingerUp(kMouseFinger);
            mouseDown_ = false;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions come normalised to the window.
            const glm::vec2 p{e.tfinger.x * static_cast<float>(drawableSize.x),
                              (1.0f - e.tfinger.y) * static_cast<float>(drawableSize.y)};
            const int id = fingerIndex(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            if (e.type == SDL_FINGERDOWN)
                input.fingerDown(id, p);
            else if (e.type == SDL_FINGERMOTION)
                input.fingerMove(id, p);
            else {
                input.fingerUp(id);
                // Forgetting the id means a later touch that reuses it is given a new index.
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Key repeats are dropped, so holding a key down counts as one press.
            if (e.key.repeat) break;
            key(e.key.keysym.sym, e.type == SDL_KEYDOWN, input);
            break;
        case SDL_WINDOWEVENT:
            // A window that loses focus gets no key-up events: let go of everything.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Going through key() clears held_ along with the tracker's keys; otherwise
                // keyboard play would go on steering with a key released elsewhere.
                for (SDL_Keycode k :
                     {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_w, SDLK_s, SDLK_SPACE})
                    key(k, false, input);
                input.loseFocus();
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                input.gainFocus();
            }
            break;
        // A phone's app going to the background may get no window event first.
        case SDL_APP_WILLENTERBACKGROUND:
            input.loseFocus();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            input.gainFocus();
            break;
        default:
            break;
    }
}

void SdlInput::sampleSensors(InputTracker& input) {
    if (!accelerometer_) return;
    float a[3] = {0, 0, 0};
    // A failed read sends nothing to the tracker for this frame.
    if (SDL_SensorGetData(accelerometer_.get(), a, 3) != 0) return;
    // SDL gives m/s² with +z out of the screen when the device lies flat (reading +g);
    // the game's convention reads (0, 0, -1) there. In landscape, screen x runs along
    // the device's y axis.
    glm::vec3 g{-a[0], -a[1], -a[2]};
    g /= SDL_STANDARD_GRAVITY;
    // Turns the reading from the device's axes to the screen's. In landscape a raw (9.80665, 0, 0)
    // becomes (-1, 0, 0) after the sign change and division, then (0, -1, 0): gravity points down
    // the screen. The flipped case turns the other way, and other orientations keep the device's
    // axes.
    switch (SDL_GetDisplayOrientation(0)) {
        case SDL_ORIENTATION_LANDSCAPE:
            g = {-g.y, g.x, g.z};
            break;
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
            g = {g.y, -g.x, g.z};
            break;
        default:
            break;
    }
    input.tilt(g);
}

}  // namespace sw::app
