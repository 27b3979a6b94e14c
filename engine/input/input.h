#pragma once
// The input model the scripts read: this frame's touches in index order, the primary
// pointer, the Escape key (Android's back key arrives as Escape), the device's
// acceleration and whether the game has the player's attention (the window's focus, the
// app in the foreground). Front ends (SDL, a replay script) feed raw events into an
// InputTracker between frames; beginFrame() turns them into the frame's state. Positions
// are pixels from the bottom-left corner of the screen.

#include <cstddef>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <unordered_map>
#include <vector>

namespace sw {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};  // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
};

struct PointerState {
    glm::vec2 position{0.0f};
    bool held = false;      // the button (or touch 0) is down
    bool pressed = false;   // went down this frame
    bool released = false;  // came up this frame
};

// Keys beyond Escape exist for desktop play; scripts of the game only read Escape.
enum class Key { Escape, Up, Down, Left, Right, W, S, Space, Count };

struct InputFrame {
    std::vector<Touch> touches;
    PointerState pointer;
    bool keyPressed[static_cast<int>(Key::Count)] = {};
    bool keyHeld[static_cast<int>(Key::Count)] = {};
    glm::vec3 acceleration{0.0f, 0.0f, -1.0f};  // a phone lying flat, in g
    glm::vec2 screenSize{1280.0f, 720.0f};
    // The window lost its focus or the app went to the background: `focused` drops, and
    // `focusLost` holds for the one frame after it happened (a level pauses then).
    // Coming back raises `focused` again.
    bool focused = true;
    bool focusLost = false;

    bool pressed(Key k) const { return keyPressed[static_cast<int>(k)]; }
    bool held(Key k) const { return keyHeld[static_cast<int>(k)]; }
};

class InputTracker {
  public:
    void fingerDown(int id, glm::vec2 position);
    void fingerMove(int id, glm::vec2 position);
    void fingerUp(int id);
    // Where a finger that is down is now, including moves since the last frame.
    std::optional<glm::vec2> fingerPosition(int id) const;
    void mouseDown(glm::vec2 position);
    void mouseMove(glm::vec2 position);
    void mouseUp(glm::vec2 position);
    void keyDown(Key key);
    void keyUp(Key key);
    void tilt(glm::vec3 acceleration) { frame_.acceleration = acceleration; }
    void setScreenSize(glm::vec2 size) { frame_.screenSize = size; }
    // A new screen starts with no finger on it: the fingers down now, and a held mouse
    // button, are dropped without an end, so that lifting them later taps nothing there.
    // A dropped finger's moves and lift are ignored; it counts again when it next goes down.
    void cancelTouches();
    // Losing and regaining focus between two frames still reports the loss.
    void loseFocus();
    void gainFocus() { focused_ = true; }

    // Builds this frame's state from the events since the last call. A touch held
    // without moving reads Stationary; one lifted reads Ended for one frame, then goes.
    const InputFrame& beginFrame();
    const InputFrame& frame() const { return frame_; }

  private:
    struct Finger {
        int id = 0;
        glm::vec2 position{0.0f};
        glm::vec2 lastReported{0.0f};
        bool began = false;      // went down since the last frame
        bool upPending = false;  // lifted since the last frame
        bool endedReported = false;
        bool replaced = false;  // lifted and down again since the last frame: a new finger
    };
    Finger* finger(int id);
    const Finger* finger(int id) const;

    std::vector<Finger> fingers_;  // in the order they went down
    // Where each finger id's latest entry is in fingers_, so that a screen full of fingers
    // is not searched finger by finger for every event.
    std::unordered_map<int, std::size_t> fingerIndex_;
    bool mouseHeld_ = false;
    bool mousePressed_ = false;
    bool mouseReleased_ = false;
    bool mouseUsed_ = false;
    glm::vec2 mousePosition_{0.0f};
    bool keyDown_[static_cast<int>(Key::Count)] = {};
    bool keyWentDown_[static_cast<int>(Key::Count)] = {};
    bool focused_ = true;
    bool focusWentAway_ = false;
    InputFrame frame_;
};

}  // namespace sw
