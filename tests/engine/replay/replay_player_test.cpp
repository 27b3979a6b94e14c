/*
 * Feeds small replay scripts to a ReplayPlayer and checks the input each frame ends up with. A
 * script's text is parsed, the player's apply puts the events due by a frame into an InputTracker,
 * and beginFrame turns what has gathered there into that frame's InputFrame. So apply has to come
 * before beginFrame for the same frame, and sceneOpened before apply. Most tests go through the
 * helpers play or escapesWithScenes; those about failures, late starts and finishing call the
 * player by hand.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/replay/replay.h"

namespace sw {
namespace {

// A parse error is reported but does not end the test, since gtest's ASSERT macros cannot be used
// in a function that returns a value. The name "test.replay" is the one the error messages further
// down begin with.
ReplayScript script(const std::string& text) {
    ReplayParseResult r = parseReplay(text, "test.replay");
    EXPECT_TRUE(r.ok()) << r.error;
    return r.script;
}

// Plays frames 0..count-1 the way the engine does and keeps each frame's input.
std::vector<InputFrame> play(const std::string& text, int count,
                             const ReplayResolver& resolve = {}) {
    ReplayPlayer player(script(text));
    InputTracker input;
    std::vector<InputFrame> frames;
    for (int f = 0; f < count; ++f) {
        std::string error;
        EXPECT_TRUE(player.apply(f, input, resolve, error)) << error;
        // Events applied for frame f show in frame f itself, because the frame is begun only after
        // apply; the other way round each would show one frame late.
        frames.push_back(input.beginFrame());
    }
    return frames;
}

// What one frame should show of a single finger. With a count of 0 there is no touch to compare,
// and the other fields are only fillers.
struct TouchSeen {
    std::size_t count;
    TouchPhase phase;
    glm::vec2 position;
    glm::vec2 delta;
};

TEST(ReplayPlayer, HeldTouchGoesThroughItsPhases) {
    std::vector<InputFrame> frames = play(
        "0 touch 1 down 100 200\n"
        "2 touch 1 move 110 190\n"
        "4 touch 1 up\n",
        6);
    // One row per frame. The delta is the step since the frame before: (110, 190) - (100, 200) =
    // (10, -10), and back to zero once the finger rests. The lifted finger is still listed in
    // frame 4, as Ended at its last place, and is gone in frame 5.
    const TouchSeen expected[] = {
        {1, TouchPhase::Began, {100, 200}, {0, 0}},
        {1, TouchPhase::Stationary, {100, 200}, {0, 0}},
        {1, TouchPhase::Moved, {110, 190}, {10, -10}},
        {1, TouchPhase::Stationary, {110, 190}, {0, 0}},
        {1, TouchPhase::Ended, {110, 190}, {0, 0}},
        {0, TouchPhase::Ended, {}, {}},
    };
    for (int f = 0; f < 6; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        const TouchSeen& e = expected[f];
        // Has to be fatal: touches[0] below would read past the end of an empty list.
        ASSERT_EQ(e.count, frames[f].touches.size());
        if (e.count == 0) continue;
        const Touch& t = frames[f].touches[0];
        EXPECT_EQ(1, t.fingerId);
        EXPECT_EQ(e.phase, t.phase);
        EXPECT_EQ(e.position, t.position);
        EXPECT_EQ(e.delta, t.delta);
    }
    // A single finger drives the pointer as well, so code that reads only the pointer sees the
    // same press, hold and release.
    EXPECT_TRUE(frames[0].pointer.pressed);
    EXPECT_TRUE(frames[3].pointer.held);
    EXPECT_TRUE(frames[4].pointer.released);
}

TEST(ReplayPlayer, EventsOfOneFrameApplyInFileOrder) {
    // Down, moved and lifted within frame 0: a tap at the last place, ending next frame.
    std::vector<InputFrame> frames = play(
        "0 touch 3 down 5 5\n"
        "0 touch 3 move 7 8\n"
        "0 touch 3 up\n"
        "0 touch 4 down 1 1\n",
        3);
    // Finger 3's lift is put off by a frame, so that a tap shorter than a frame is still seen to
    // begin. The move counts at once: Began already stands at (7, 8), not (5, 5).
    ASSERT_EQ(2u, frames[0].touches.size());
    EXPECT_EQ(3, frames[0].touches[0].fingerId);
    EXPECT_EQ(TouchPhase::Began, frames[0].touches[0].phase);
    EXPECT_EQ(glm::vec2(7, 8), frames[0].touches[0].position);
    EXPECT_EQ(4, frames[0].touches[1].fingerId);
    // Only now does finger 3 report Ended, while finger 4, down since frame 0 and unmoved, is
    // Stationary. The order is still that of going down.
    ASSERT_EQ(2u, frames[1].touches.size());
    EXPECT_EQ(TouchPhase::Ended, frames[1].touches[0].phase);
    EXPECT_EQ(TouchPhase::Stationary, frames[1].touches[1].phase);
    ASSERT_EQ(1u, frames[2].touches.size());
    EXPECT_EQ(4, frames[2].touches[0].fingerId);
}

// A key line with no further word is a tap: pressed for one frame and never held. With "hold" the
// key is pressed in frame 2 and held in frames 2 and 3; the release on frame 4 already makes held
// false in that frame.
TEST(ReplayPlayer, KeysTapHoldAndRelease) {
    std::vector<InputFrame> frames = play(
        "1 key escape\n"
        "2 key space hold\n"
        "4 key space release\n",
        6);
    const bool escapePressed[] = {false, true, false, false, false, false};
    const bool spacePressed[] = {false, false, true, false, false, false};
    const bool spaceHeld[] = {false, false, true, true, false, false};
    for (int f = 0; f < 6; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        EXPECT_EQ(escapePressed[f], frames[f].pressed(Key::Escape));
        EXPECT_FALSE(frames[f].held(Key::Escape));
        EXPECT_EQ(spacePressed[f], frames[f].pressed(Key::Space));
        EXPECT_EQ(spaceHeld[f], frames[f].held(Key::Space));
    }
}

TEST(ReplayPlayer, FocusLossShowsForOneFrameAndFocusStaysAwayUntilGained) {
    // Frame 5 loses and regains focus between two frames: the loss still shows.
    std::vector<InputFrame> frames = play(
        "1 focus lost\n"
        "2 focus lost   # already away: no second loss\n"
        "3 focus gained\n"
        "5 focus lost\n"
        "5 focus gained\n",
        7);
    // The loss is an event seen for one frame, the focus a lasting state. In frame 5 both are
    // true: the loss is remembered although focus is back before the frame begins.
    const bool lost[] = {false, true, false, false, false, true, false};
    const bool focused[] = {true, false, false, true, true, true, true};
    for (int f = 0; f < 7; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        EXPECT_EQ(lost[f], frames[f].focusLost);
        EXPECT_EQ(focused[f], frames[f].focused);
    }
}

TEST(ReplayPlayer, MouseAndTilt) {
    std::vector<InputFrame> frames = play(
        "0 mouse down 10 20\n"
        "1 mouse move 30 40\n"
        "1 tilt 0.5 0 -0.5\n"
        "2 mouse up 50 60\n",
        3);
    EXPECT_TRUE(frames[0].pointer.pressed);
    EXPECT_EQ(glm::vec2(10, 20), frames[0].pointer.position);
    EXPECT_TRUE(frames[1].pointer.held);
    EXPECT_EQ(glm::vec2(30, 40), frames[1].pointer.position);
    // Before the first tilt line the acceleration is (0, 0, -1); the tilt on frame 1 replaces all
    // three parts.
    EXPECT_EQ(glm::vec3(0, 0, -1), frames[0].acceleration);
    EXPECT_EQ(glm::vec3(0.5f, 0, -0.5f), frames[1].acceleration);
    // The up line brings its own position, so the pointer is released at (50, 60) and not where
    // the last move left it.
    EXPECT_TRUE(frames[2].pointer.released);
    EXPECT_EQ(glm::vec2(50, 60), frames[2].pointer.position);
}

// A stand-in for the scene: a few named objects at fixed screen points.
ReplayResolver sceneWith(std::map<std::string, glm::vec2> objects,
                         std::vector<std::string>* asked) {
    // The objects are copied into the resolver, so it can outlive the argument they came from. The
    // list behind asked is only pointed to and must live as long as the resolver is used; null
    // means that no names are recorded. The error text becomes the reason at the end of the
    // player's message.
    return
        [objects, asked](const std::string& name, std::string& error) -> std::optional<glm::vec2> {
            if (asked) asked->push_back(name);
            auto it = objects.find(name);
            if (it != objects.end()) return it->second;
            error = "no object named '" + name + "' in this scene";
            return std::nullopt;
        };
}

// An object's name may hold spaces and ends before the trailing comment, without the blanks in
// between. The recorded list shows that each event asks for its object once, in the order played.
TEST(ReplayPlayer, NamedObjectsArePlacedByTheResolver) {
    std::vector<std::string> asked;
    std::vector<InputFrame> frames = play(
        "0 touch 0 down @Play button   # start\n"
        "1 touch 0 move @Hangar door\n",
        2, sceneWith({{"Play button", {640, 360}}, {"Hangar door", {600, 300}}}, &asked));
    ASSERT_EQ(1u, frames[0].touches.size());
    EXPECT_EQ(glm::vec2(640, 360), frames[0].touches[0].position);
    EXPECT_EQ(glm::vec2(600, 300), frames[1].touches[0].position);
    EXPECT_EQ(TouchPhase::Moved, frames[1].touches[0].phase);
    EXPECT_EQ((std::vector<std::string>{"Play button", "Hangar door"}), asked);
}

// A drag is added to the finger's present place: (100, 400) + (0, 5) = (100, 405), then + (3, 5) =
// (103, 410). Finger 1 was never put down, so its drag neither fails nor creates a touch.
TEST(ReplayPlayer, ADragMovesAFingerFromWhereItIsAndMovesNothingElse) {
    std::vector<InputFrame> frames = play(
        "0 touch 0 down @Lever\n"
        "1 touch 0 drag 0 5\n"
        "2 touch 0 drag 3 5\n"
        "2 touch 1 drag 9 9   # not down: nothing\n",
        3, sceneWith({{"Lever", {100, 400}}}, nullptr));
    EXPECT_EQ(glm::vec2(100, 405), frames[1].touches[0].position);
    EXPECT_EQ(glm::vec2(0, 5), frames[1].touches[0].delta);
    EXPECT_EQ(glm::vec2(103, 410), frames[2].touches[0].position);
    EXPECT_EQ(1u, frames[2].touches.size());
}

// A screen full of fingers: each finger is found by its own id (scattered, not in
// order) however many are down, lifted, dragged or put down again in one frame.
TEST(ReplayPlayer, ManyFingersEachKeepTheirOwnPlaceAndOrder) {
    constexpr int kFingers = 3000;
    // 100003 is prime and larger than kFingers, so no two fingers share an id. The ids do not rise
    // with i: id(12) is 95028 and id(13) is 2944.
    const auto id = [](int i) { return (i * 7919) % 100003; };
    std::string text;
    for (int i = 0; i < kFingers; ++i)
        text += "0 touch " + std::to_string(id(i)) + " down " + std::to_string(i) + " 0\n";
    // Line order matters here: a finger with i % 15 == 0 is lifted first and then put down again
    // within the same frame. Those with i % 3 == 2 get no line and stay where they are.
    for (int i = 0; i < kFingers; ++i) {
        const std::string finger = "1 touch " + std::to_string(id(i));
        if (i % 3 == 0) text += finger + " up\n";
        if (i % 3 == 1) text += finger + " drag 0 " + std::to_string(i) + "\n";
        if (i % 15 == 0) text += finger + " down " + std::to_string(i) + " 1\n";  // again
    }
    // A multiple of 5 that was lifted is also a multiple of 15, so it has been put down again and
    // this drag finds it.
    for (int i = 0; i < kFingers; i += 5)
        text += "2 touch " + std::to_string(id(i)) + " drag 0 2\n";
    const std::vector<InputFrame> frames = play(text, 3);

    struct Seen {
        int id;
        TouchPhase phase;
        glm::vec2 position;
        // Compares positions exactly. That holds because they are sums of small whole numbers,
        // which a float stores without rounding.
        bool operator==(const Seen&) const = default;
    };
    const auto seen = [](const InputFrame& f) {
        std::vector<Seen> out;
        for (const Touch& t : f.touches) out.push_back({t.fingerId, t.phase, t.position});
        return out;
    };
    // Frame 1: a finger put down again is a new one, after the others; frame 2: the lifted
    // are gone, and a drag of five in five moves only the fingers still down.
    std::vector<Seen> first, second, again, againLater;
    // Some fingers traced: 3 is Ended at (3, 0) and then gone; 10 is Moved to (10, 10), then to
    // (10, 12); 5 is Stationary at (5, 0), then Moved to (5, 2). Finger 15 shows once in frame 1,
    // as Began at (15, 1) with no Ended for its earlier touch, and is Moved to (15, 3) in frame 2.
    for (int i = 0; i < kFingers; ++i) {
        const float x = static_cast<float>(i);
        if (i % 15 == 0) {
            again.push_back({id(i), TouchPhase::Began, {x, 1}});
            againLater.push_back({id(i), TouchPhase::Moved, {x, 3}});
        } else if (i % 3 == 0) {
            first.push_back({id(i), TouchPhase::Ended, {x, 0}});
        } else if (i % 3 == 1) {
            first.push_back({id(i), TouchPhase::Moved, {x, x}});
            second.push_back(i % 5 == 0 ? Seen{id(i), TouchPhase::Moved, {x, x + 2}}
                                        : Seen{id(i), TouchPhase::Stationary, {x, x}});
        } else {
            first.push_back({id(i), TouchPhase::Stationary, {x, 0}});
            second.push_back(i % 5 == 0 ? Seen{id(i), TouchPhase::Moved, {x, 2}}
                                        : Seen{id(i), TouchPhase::Stationary, {x, 0}});
        }
    }
    // Touches are listed in the order they went down, so those put down again in frame 1 come last
    // in both frames.
    first.insert(first.end(), again.begin(), again.end());
    second.insert(second.end(), againLater.begin(), againLater.end());
    EXPECT_TRUE(seen(frames[1]) == first);
    EXPECT_TRUE(seen(frames[2]) == second);
}

TEST(ReplayPlayer, UnplaceableObjectStopsThePlayWithFileAndLine) {
    ReplayPlayer player(
        script("0 key escape\n"
               "# the options screen\n"
               "1 mouse down @Sound slider\n"
               "1 key space\n"));
    InputTracker input;
    ReplayResolver scene = sceneWith({{"Play button", {640, 360}}}, nullptr);
    std::string error;
    ASSERT_TRUE(player.apply(0, input, scene, error)) << error;
    // Takes up the Escape of frame 0, so that the frame begun after the failure holds only what
    // frame 1 put in.
    input.beginFrame();

    EXPECT_FALSE(player.apply(1, input, scene, error));
    EXPECT_EQ(
        "test.replay:3: cannot place @Sound slider: no object named 'Sound slider' in this scene",
        error);
    // The Space line belongs to the same frame but comes after the failing one, so it is not
    // played.
    EXPECT_FALSE(input.beginFrame().pressed(Key::Space));

    // The failure lasts: a later apply fails as well and writes the same message, here into a
    // fresh string.
    std::string again;
    EXPECT_FALSE(player.apply(2, input, scene, again));
    EXPECT_EQ(error, again);
}

// The message always ends in a reason. A resolver that fails without giving one yields "no such
// object", and an empty resolver, which cannot be called, yields "no scene to look it up in".
TEST(ReplayPlayer, UnplaceableObjectWithoutAReason) {
    InputTracker input;
    std::string error;
    ReplayResolver silent = [](const std::string&, std::string&) -> std::optional<glm::vec2> {
        return std::nullopt;
    };
    EXPECT_FALSE(ReplayPlayer(script("0 touch 0 down @Radar")).apply(0, input, silent, error));
    EXPECT_EQ("test.replay:1: cannot place @Radar: no such object", error);
    EXPECT_FALSE(ReplayPlayer(script("0 touch 0 down @Radar")).apply(0, input, {}, error));
    EXPECT_EQ("test.replay:1: cannot place @Radar: no scene to look it up in", error);
}

TEST(ReplayPlayer, StartingLateCatchesUpInOrder) {
    ReplayPlayer player(script("0 touch 2 down 1 1\n1 touch 2 move 4 5\n2 touch 2 up\n5 key w\n"));
    InputTracker input;
    std::string error;
    // The first call is for frame 3, so the events of frames 0 to 2 all land in one input frame.
    // Down, move and up then read as a tap: Began at (4, 5), with the lift still to come. The key
    // of frame 5 is not due yet.
    ASSERT_TRUE(player.apply(3, input, {}, error)) << error;
    const InputFrame& f = input.beginFrame();
    ASSERT_EQ(1u, f.touches.size());
    EXPECT_EQ(TouchPhase::Began, f.touches[0].phase);
    EXPECT_EQ(glm::vec2(4, 5), f.touches[0].position);
    EXPECT_FALSE(f.pressed(Key::W));
}

TEST(ReplayPlayer, EachEventPlaysOnce) {
    ReplayPlayer player(script("0 key escape\n"));
    InputTracker input;
    std::string error;
    ASSERT_TRUE(player.apply(0, input, {}, error));
    EXPECT_TRUE(input.beginFrame().pressed(Key::Escape));
    // Asking for the same frame again plays nothing, because the player has already moved past its
    // events.
    ASSERT_TRUE(player.apply(0, input, {}, error));
    EXPECT_FALSE(input.beginFrame().pressed(Key::Escape));
}

TEST(ReplayPlayer, FinishedOnceTheLastEventHasPlayed) {
    ReplayPlayer player(script("0 key w\n7 key s\n"));
    InputTracker input;
    std::string error;
    player.apply(6, input, {}, error);
    EXPECT_FALSE(player.finished());
    player.apply(7, input, {}, error);
    EXPECT_TRUE(player.finished());
    // A script with no events has nothing left to play from the start.
    EXPECT_TRUE(ReplayPlayer(script("# nothing\n")).finished());
}

// A run where the given scenes open at the given frames: which frames pressed Escape.
std::vector<int> escapesWithScenes(const std::string& text,
                                   const std::vector<std::pair<int, std::string>>& openings,
                                   int count) {
    ReplayPlayer player(script(text));
    InputTracker input;
    std::vector<int> pressed;
    for (int f = 0; f < count; ++f) {
        for (const auto& [at, name] : openings)
            if (at == f) player.sceneOpened(name, static_cast<std::uint64_t>(f));
        std::string error;
        EXPECT_TRUE(player.apply(static_cast<std::uint64_t>(f), input, {}, error)) << error;
        if (input.beginFrame().pressed(Key::Escape)) pressed.push_back(f);
    }
    return pressed;
}

TEST(ReplayPlayer, ASceneSectionCountsFromTheFirstFrameOfThatScenesNextOpening) {
    const std::string text =
        "2 key escape\n"
        "scene Game Over\n"
        "0 key escape\n"
        "5 key escape\n"
        "scene Level1\n"
        "1 key escape\n";
    // Level1 opening before Game Over does not start the last section; a second opening
    // of the same scene does not restart a section already begun.
    EXPECT_EQ(escapesWithScenes(
                  text, {{0, "Level1"}, {10, "Game Over"}, {12, "Game Over"}, {30, "Level1"}}, 40),
              (std::vector<int>{2, 10, 15, 31}));
    // Nothing after a section waits while its scene never opens.
    EXPECT_EQ(escapesWithScenes(text, {{4, "Main Menu"}}, 40), (std::vector<int>{2}));
}

TEST(ReplayPlayer, ASectionBeginsOnlyOnceTheEventsBeforeItHavePlayed) {
    // Game Over opens at 5, while the first section still has its frame-8 event to play:
    // that opening is too early, the next one counts.
    const std::string text = "8 key escape\nscene Game Over\n1 key escape\n";
    // The opening at 5 is not kept for later: after the event at 8 the section waits for the one
    // at 20, which gives 20 + 1 = 21.
    EXPECT_EQ(escapesWithScenes(text, {{5, "Game Over"}, {20, "Game Over"}}, 30),
              (std::vector<int>{8, 21}));
}

}  // namespace
}  // namespace sw
