/*
 * Feeds hand-made SDL events through SdlInput into an InputTracker and checks the frames that come
 * out, with no window or event queue involved. Events gather until beginFrame, which turns them
 * into one frame's pointer, touches, keys and focus, so each test alternates between feeding and
 * beginning a frame. Positions go in as SDL gives them, from the top left, and come out in pixels
 * from the bottom left. Held play keys are read from SdlInput itself, beside the tracker.
 */
#include "app/window/sdl_input.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace sw::app {
namespace {

// A HiDPI window: 640x360 points over 1280x720 pixels.
constexpr glm::ivec2 kPoints{640, 360}, kPixels{1280, 720};

// Positions are in window points. The last argument tells a real mouse, the default, from the
// mouse events SDL makes up out of touches.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards, not
// as points.
SDL_Event fingerEvent(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// Sets the keycode and no scancode, so these tests cover keys recognised by their keycode.
SDL_Event keyEvent(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    return e;
}

struct InputFixture : ::testing::Test {
    Log log;
    // Built from the log, which therefore has to be declared before it: members are constructed in
    // order of declaration.
    SdlInput sdl{log};
    InputTracker input;
    // Both sizes go along with every event, because the scale from points to pixels and the flip
    // of y are worked out from them.
    void feed(const SDL_Event& e) { sdl.handle(e, input, kPoints, kPixels); }
};

TEST_F(InputFixture, TheMouseIsThePointerAndTouchZeroInPixelsFromTheBottomLeft) {
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 60));
    const InputFrame& f = input.beginFrame();
    EXPECT_TRUE(f.pointer.pressed);
    // Twice as many pixels as points: (100, 60) becomes (200, 120) from the top, and 720 - 120 =
    // 600 from the bottom.
    EXPECT_EQ(f.pointer.position, glm::vec2(200, 600));
    ASSERT_EQ(f.touches.size(), 1u);
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(f.touches[0].position, glm::vec2(200, 600));

    feed(mouseMotion(110, 60));
    const InputFrame& moved = input.beginFrame();
    EXPECT_EQ(moved.touches[0].phase, TouchPhase::Moved);
    // The 10 points moved are 20 pixels. The frame after it gets no event, so the same touch turns
    // Stationary while still being listed.
    EXPECT_EQ(moved.touches[0].delta, glm::vec2(20, 0));
    EXPECT_EQ(input.beginFrame().touches[0].phase, TouchPhase::Stationary);

    feed(mouseButton(SDL_MOUSEBUTTONUP, 110, 60));
    const InputFrame& up = input.beginFrame();
    EXPECT_TRUE(up.pointer.released);
    EXPECT_EQ(up.touches[0].phase, TouchPhase::Ended);
}

TEST_F(InputFixture, FingersAreTouchesInTheOrderTheyWentDownAndTheirMouseEchoIsIgnored) {
    // The first finger down has the larger id, so an order by id would swap the two touches.
    feed(fingerEvent(SDL_FINGERDOWN, 77, 0.25f, 0.5f));
    // At (160, 180) points the copy lies exactly on the first finger, so its position can't give
    // it away; the count of two touches does.
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 160, 180, SDL_TOUCH_MOUSEID));  // SDL's copy of the touch
    feed(fingerEvent(SDL_FINGERDOWN, 12, 0.75f, 0.0f));
    const InputFrame& f = input.beginFrame();
    ASSERT_EQ(f.touches.size(), 2u);
    // Fractions times the pixel size, then flipped: 0.25 * 1280 = 320 and 720 - 0.5 * 720 = 360.
    // The second finger, at y 0, is at the top edge and so at 720.
    EXPECT_EQ(f.touches[0].position, glm::vec2(320, 360));
    EXPECT_EQ(f.touches[1].position, glm::vec2(960, 720));
    EXPECT_NE(f.touches[0].fingerId, f.touches[1].fingerId);
    EXPECT_TRUE(f.pointer.pressed) << "touch 0 is the pointer when the mouse is idle";
    EXPECT_EQ(f.pointer.position, glm::vec2(320, 360));

    feed(fingerEvent(SDL_FINGERUP, 77, 0.25f, 0.5f));
    const InputFrame& g = input.beginFrame();
    // A lifted finger stays in the list for the frame in which it ends, so the other keeps index 1
    // here.
    EXPECT_EQ(g.touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(g.touches[1].phase, TouchPhase::Stationary);
}

TEST_F(InputFixture, EscapeAndThePlayKeysReachTheTrackerAndTheHeldSet) {
    feed(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    feed(keyEvent(SDL_KEYDOWN, SDLK_w));
    feed(keyEvent(SDL_KEYDOWN, SDLK_SPACE));
    const InputFrame& f = input.beginFrame();
    EXPECT_TRUE(f.pressed(Key::Escape));
    EXPECT_TRUE(f.held(Key::W));
    EXPECT_TRUE(sdl.held().leverUp);
    EXPECT_TRUE(sdl.held().fire);
    // No key-up events are sent: losing focus must by itself release the keys, in the held set and
    // in the tracker alike.
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    feed(lost);
    EXPECT_FALSE(sdl.held().leverUp) << "keys let go when the window loses focus";
    EXPECT_FALSE(input.beginFrame().held(Key::Space));
}

TEST_F(InputFixture, TheBackKeyIsEscape) {
    // SDL's keycode for the back button, as on Android. Press and release are both checked, since
    // a missed release would leave Escape held.
    feed(keyEvent(SDL_KEYDOWN, SDLK_AC_BACK));
    EXPECT_TRUE(input.beginFrame().pressed(Key::Escape));
    feed(keyEvent(SDL_KEYUP, SDLK_AC_BACK));
    EXPECT_FALSE(input.beginFrame().held(Key::Escape));
}

TEST_F(InputFixture, LosingFocusOrGoingToTheBackgroundReachesTheTracker) {
    auto windowEvent = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    };
    auto appEvent = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    struct Case {
        const char* what;
        SDL_Event away, back;
    };
    // Both cases share one tracker, so the second relies on the first having brought the focus
    // back.
    for (const Case& c : {Case{"window focus", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
                               windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
                          Case{"background", appEvent(SDL_APP_WILLENTERBACKGROUND),
                               appEvent(SDL_APP_DIDENTERFOREGROUND)}}) {
        SCOPED_TRACE(c.what);
        feed(c.away);
        const InputFrame& away = input.beginFrame();
        // focusLost marks the one frame in which the focus went, while focused keeps its value
        // until the way back is reported.
        EXPECT_TRUE(away.focusLost);
        EXPECT_FALSE(away.focused);
        EXPECT_FALSE(input.beginFrame().focusLost) << "reported once";
        feed(c.back);
        EXPECT_TRUE(input.beginFrame().focused);
    }
}

}  // namespace
}  // namespace sw::app
