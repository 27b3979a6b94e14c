/*
 * Checks how pixels become hits on scene objects, and how mouse and touch input act on a button
 * through them. HudTest loads a small scene, and its tests cast pixels through the HUD camera or
 * through all the scene's cameras, then compare the hit with a ButtonTarget. Mouse and finger
 * tests queue input on the engine's tracker and run a frame before they look, since the queries
 * read what that frame saw. For fingers, HeldButton turns each scan into short texts in the shared
 * events list, so a whole gesture is compared as one sequence.
 */
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/interaction/interaction.h"
#include "engine/physics/physics.h"
#include "support/test_engine.h"

namespace sw {
namespace {

// A HUD: an orthographic camera at z -10 looking along +z, 5 units up and down from its
// middle, so on a 1280 x 720 screen a world point (x, y) shows at pixel
// ((x / (5 * 16/9) + 1) * 640, (y / 5 + 1) * 360). The button is 2 x 1 at (3, 2): pixels
// 784 to 928 across, 468 to 540 up, its middle at (856, 504). A backdrop fills the left half.
class HudTest : public ::testing::Test {
  protected:
    // HeldButton keeps a bare pointer to this list. Members are destroyed in reverse order, so the
    // list must stay declared above the engine that owns the scripts.
    std::vector<std::string> events;  // outlives the engine
    Engine engine;
    // Both pointers are borrowed from the loaded scene, and stay null until the builder in SetUp
    // has run.
    Camera* hud = nullptr;
    SceneObject* button = nullptr;

    void SetUp() override {
        test::addScene(engine, "Hud", [this](Scene& s) {
            SceneObject& camera = s.createObject("HudCamera");
            camera.setLocalPosition({0, 0, -10});
            hud = &camera.add<Camera>();
            hud->orthographic = true;
            hud->orthographicSize = 5.0f;
            button = &s.createObject("fireB");
            button->setTag("cam");
            button->setLocalPosition({3, 2, 0});
            // Two wide and one high about (3, 2), so it spans x 2 to 4 and y 1.5 to 2.5. The edge
            // x = 2 shows at (2 / 8.889 + 1) * 640 = 784.
            button->add<BoxCollider>().size = {2, 1, 1};
            SceneObject& backdrop = s.createObject("backdrop");
            backdrop.setLocalPosition({-5, 0, 20});
            // Spans x -10 to 0, past the view's left edge at -8.89 and up to the middle of the
            // screen. At z 20 it lies far behind the button.
            backdrop.add<BoxCollider>().size = {10, 20, 1};
        });
        // A fatal failure in SetUp keeps the test body from running, so no test uses the null
        // pointers.
        ASSERT_TRUE(engine.loadSceneNow("Hud"));
    }
    void frame() { engine.runFrame(test::kFrame); }
};

TEST_F(HudTest, ARayThroughTheHudCameraHitsTheButtonAtItsPixelsAndMissesBeside) {
    struct Case {
        glm::vec4 viewport;
        glm::vec2 pixel;
        const char* hits;  // null: nothing
    };
    // In the quarter view the camera draws to pixels 640 to 1280 across and 360 to 720 up. Pixel
    // 1068 is (1068 - 640) / 640 = 0.66875 of the way across, as 856 is of 1280, so it meets the
    // button. Pixel (856, 504) is now 0.3375 across and 0.4 up, which is world (-2.9, -1), on the
    // backdrop.
    const Case cases[] = {
        {{0, 0, 1, 1}, {856, 504}, "fireB"},
        {{0, 0, 1, 1}, {786, 470}, "fireB"},  // just inside its lower-left corner
        {{0, 0, 1, 1}, {940, 504}, nullptr},  // right of it
        {{0, 0, 1, 1}, {856, 545}, nullptr},  // above it
        {{0, 0, 1, 1}, {300, 504}, "backdrop"},
        // The same button through the camera drawn in the top-right quarter.
        {{0.5f, 0.5f, 0.5f, 0.5f}, {1068, 612}, "fireB"},
        {{0.5f, 0.5f, 0.5f, 0.5f}, {856, 504}, "backdrop"},
    };
    for (const Case& c : cases) {
        // The one camera serves all the cases, so each case must set the viewport, or it would
        // inherit the one before.
        hud->viewport = c.viewport;
        const auto hit = hitThrough(*hud, c.pixel);
        if (!c.hits) {
            EXPECT_FALSE(hit) << c.pixel.x << ", " << c.pixel.y;
            continue;
        }
        // Stops the test on a miss, as the next line reads through the optional.
        ASSERT_TRUE(hit) << c.pixel.x << ", " << c.pixel.y;
        EXPECT_EQ(hit->object->name(), c.hits) << c.pixel.x << ", " << c.pixel.y;
    }
}

TEST_F(HudTest, TheButtonTestComparesWithAnObjectANameOrATag) {
    const auto onButton = hitThrough(*hud, {856, 504});
    const auto onBackdrop = hitThrough(*hud, {300, 504});
    // The same button given by pointer, by reference, by name and by the tag that SetUp put on it.
    // All four must give the same answers.
    for (const ButtonTarget& target : {ButtonTarget(button), ButtonTarget(ObjectRef(button)),
                                       ButtonTarget::named("fireB"), ButtonTarget::tagged("cam")}) {
        EXPECT_TRUE(target.matches(onButton));
        EXPECT_FALSE(target.matches(onBackdrop));
        // A ray that hit nothing is an empty optional, and it matches no target. Callers can pass
        // a result on without testing it first.
        EXPECT_FALSE(target.matches(std::nullopt));
    }
}

TEST_F(HudTest, ThroughAllTheCamerasTheHighestDepthThatHitsAnythingInItsViewportAndLayersDecides) {
    // An overlay of the HUD's size, showing only layer 5, where a sheet covers the screen.
    SceneObject& overlayObject = hud->scene().createObject("Overlay");
    overlayObject.setLocalPosition({0, 0, -10});
    Camera& overlay = overlayObject.add<Camera>();
    overlay.orthographic = true;
    overlay.orthographicSize = 5.0f;
    overlay.cullingMask = static_cast<int>(layerBit(5));
    SceneObject& sheet = hud->scene().createObject("sheet");
    sheet.setLayer(5);
    // Nearer the camera than the button, so a ray that saw both layers would stop at the sheet.
    // The fourth case gets through to the button only because the HUD's mask leaves layer 5 out.
    sheet.setLocalPosition({0, 0, -1});
    sheet.add<BoxCollider>().size = {40, 40, 1};
    // The button and the backdrop are left on the default layer, the one this mask keeps.
    hud->cullingMask = static_cast<int>(layerBit(0));

    struct Case {
        // The HUD keeps its default depth, so 1 puts the overlay above it and -1 below.
        float overlayDepth;
        glm::vec4 overlayViewport;
        glm::vec2 pixel;
        const char* hits;
    };
    const glm::vec4 full{0, 0, 1, 1}, topRight{0.5f, 0.5f, 0.5f, 0.5f};
    // Pixel (300, 504) lies left of 640 and so outside the top-right quarter, while (1068, 612)
    // lies inside it. Pixel (1200, 700) is world (7.8, 4.7), clear of both the button and the
    // backdrop, so the search goes on to the lower camera.
    const Case cases[] = {
        {1, full, {856, 504}, "sheet"},         // the overlay is on top
        {1, topRight, {300, 504}, "backdrop"},  // outside its viewport the HUD decides
        {1, topRight, {1068, 612}, "sheet"},
        {-1, full, {856, 504}, "fireB"},   // under the HUD, which does not see the sheet
        {-1, full, {1200, 700}, "sheet"},  // the HUD hits nothing there: the overlay decides
    };
    for (const Case& c : cases) {
        overlay.depth = c.overlayDepth;
        overlay.viewport = c.overlayViewport;
        const auto hit = hitThroughCameras(hud->scene(), c.pixel);
        ASSERT_TRUE(hit) << c.pixel.x << ", " << c.pixel.y;
        EXPECT_EQ(hit->object->name(), c.hits) << c.pixel.x << ", " << c.pixel.y;
    }
}

TEST_F(HudTest, ThePointerActsOnTheFrameItIsPressedOrReleasedOverTheButton) {
    const ButtonTarget fire = ButtonTarget::named("fireB");
    struct Step {
        std::function<void(InputTracker&)> input;
        bool pressed, released;
    };
    // One gesture after another on the same engine, so the order matters: each step starts from
    // the mouse state the last one left. The fifth step shows that a release counts by where it
    // happens, even if the press was elsewhere.
    const Step steps[] = {
        {[](InputTracker& in) {
             in.mouseDown({856, 504});
         },
         true, false},
        {[](InputTracker&) {}, false, false},  // held
        {[](InputTracker& in) {
             in.mouseUp({856, 504});
         },
         false, true},
        {[](InputTracker& in) {
             in.mouseDown({300, 504});
         },
         false, false},  // pressed off the button
        {[](InputTracker& in) {
             // Not the pixel of the press, but still within 784 to 928 and 468 to 540.
             in.mouseUp({860, 500});
         },
         false, true},  // let go over it
        {[](InputTracker& in) {
             in.mouseDown({860, 500});
         },
         true, false},
        {[](InputTracker& in) {
             in.mouseUp({1200, 700});
         },
         false, false},  // let go over nothing
    };
    int i = 0;
    for (const Step& step : steps) {
        // Input goes in before the frame that is to see it. The press or release then shows in
        // that frame alone, as the held step proves.
        step.input(engine.inputTracker());
        frame();
        EXPECT_EQ(pointerPressedOn(*hud, fire), step.pressed) << "step " << i;
        EXPECT_EQ(pointerReleasedOn(*hud, fire), step.released) << "step " << i;
        // The same questions asked through a pointer cast once and compared afterwards. It must
        // agree with the two calls above, which take the camera and the target together.
        const CameraPointer pointer = pointerThrough(*hud);
        EXPECT_EQ(pointer.pressedOn(fire), step.pressed) << "step " << i;
        EXPECT_EQ(pointer.releasedOn(fire), step.released) << "step " << i;
        ++i;
    }
}

// A button held by a finger, in the way the in-flight buttons are written: by default
// latched, and let go only over itself.
class HeldButton : public Behaviour {
  public:
    // Both pointers are borrowed: the camera from the scene, the list from the fixture.
    HeldButton(Camera* camera, std::vector<std::string>* events) : camera(camera), events(events) {}
    Camera* camera;
    std::vector<std::string>* events;
    TouchFlags flags = kTouchEndOnButtonOnly;
    bool latched = true;
    // Holds the index of the touch that may end on the button. It is a member because it has to
    // last from the frame a finger lands to the frame it lifts.
    int latch = kTouchLatchStart;

    void onFrame() override {
        // The scan is built afresh each frame, so a test can change the flags between frames. With
        // latched off it gets no latch at all, and then no touch counts as ended here.
        const TouchScan scan{
            .button = &object(), .flags = flags, .latch = latched ? &latch : nullptr};
        scanTouches(*camera, input().touches, scan, [&](const TouchVisit& t) {
            // The touch's place in this frame's list, not the finger's number: finger 4 alone on
            // the screen reports as 0.
            const std::string index = std::to_string(t.index);
            if (!t.hit) events->push_back("miss " + index);
            if (t.began && t.onButton) events->push_back("press " + index);
            // The scan has already weighed the latch and the flags here, so the script tests
            // neither itself.
            if (t.endedHere) events->push_back("release " + index);
        });
    }
};

TEST_F(HudTest, AFingerActsOnTheButtonOnlyIfItsTouchIndexIsTheOneThatLastBeganOnAHit) {
    button->add<HeldButton>(hud, &events);
    InputTracker& in = engine.inputTracker();
    const glm::vec2 onButton{856, 504}, onBackdrop{300, 504}, onNothing{1200, 700};
    frame();  // the script starts

    // A finger that comes down on nothing and slides onto the button does not act.
    in.fingerDown(1, onNothing);
    frame();
    in.fingerMove(1, onButton);
    frame();
    in.fingerUp(1);
    frame();
    // The frame before this one delivers the lift. This one lets the ended touch leave the list,
    // so that the next finger starts at index 0 again.
    frame();
    EXPECT_TRUE(events.empty());

    // A second finger landing anywhere takes the record from the first.
    in.fingerDown(2, onButton);
    frame();
    in.fingerDown(3, onBackdrop);
    frame();
    in.fingerUp(2);
    frame();
    in.fingerUp(3);
    frame();
    frame();
    EXPECT_EQ(events, (std::vector<std::string>{"press 0"}));

    // A plain tap.
    events.clear();
    in.fingerDown(4, onButton);
    frame();
    in.fingerUp(4);
    frame();
    EXPECT_EQ(events, (std::vector<std::string>{"press 0", "release 0"}));
}

TEST_F(HudTest, TheFlagsChooseWhatAFingerDoesToTheButton) {
    HeldButton& held = button->add<HeldButton>(hud, &events);
    InputTracker& in = engine.inputTracker();
    const glm::vec2 onButton{856, 504}, onBackdrop{300, 504}, onNothing{1200, 700};
    frame();  // the script starts

    enum class Do { Down, Move, Up };
    struct Step {
        Do what;
        int finger;
        // Left at zero for Up, which goes by the finger alone and lifts it where it last was.
        glm::vec2 at{};
    };
    struct Case {
        const char* what;
        TouchFlags flags;
        bool latched;
        std::vector<Step> steps;  // a frame after each
        std::vector<std::string> events;
    };
    const TouchFlags own = kTouchEndOnButtonOnly;
    // The first case turns on a landing that hits nothing: finger 2 leaves the record at 0, so
    // finger 1 still releases. In the third, finger 2 lands on the backdrop and records 1, so
    // finger 1 lifts over the button without effect. Where misses are visited, one comes from the
    // landing and one from the lift.
    const Case cases[] = {
        {"a second finger on nothing leaves the record with the first",
         own,
         true,
         {{Do::Down, 1, onButton}, {Do::Down, 2, onNothing}, {Do::Up, 1}, {Do::Up, 2}},
         {"press 0", "release 0"}},
        {"a finger that began on the backdrop holds the record and ends on the button",
         own,
         true,
         {{Do::Down, 1, onBackdrop}, {Do::Move, 1, onButton}, {Do::Up, 1}},
         {"release 0"}},
        {"a finger that began elsewhere, when a later one holds the record, ends on the button",
         own,
         true,
         {{Do::Down, 1, onBackdrop},
          {Do::Down, 2, onBackdrop},
          {Do::Move, 1, onButton},
          {Do::Up, 1},
          {Do::Up, 2}},
         {}},
        {"own object only: let go over the backdrop",
         own,
         true,
         {{Do::Down, 1, onButton}, {Do::Move, 1, onBackdrop}, {Do::Up, 1}},
         {"press 0"}},
        {"any collider: let go over the backdrop",
         kTouchNone,
         true,
         {{Do::Down, 1, onButton}, {Do::Move, 1, onBackdrop}, {Do::Up, 1}},
         {"press 0", "release 0"}},
        {"no latch: nothing ends here",
         kTouchNone,
         false,
         {{Do::Down, 1, onButton}, {Do::Up, 1}},
         {"press 0"}},
        {"misses are visited when asked",
         kTouchVisitMisses | own,
         true,
         {{Do::Down, 1, onNothing}, {Do::Up, 1}},
         {"miss 0", "miss 0"}},
        {"misses are passed over by default",
         own,
         true,
         {{Do::Down, 1, onNothing}, {Do::Up, 1}},
         {}},
    };
    for (const Case& c : cases) {
        held.flags = c.flags;
        held.latched = c.latched;
        // A case leaves its last index behind, such as 1 after two fingers on the backdrop, and
        // the next case would start with that.
        held.latch = kTouchLatchStart;
        events.clear();
        for (const Step& step : c.steps) {
            if (step.what == Do::Down) in.fingerDown(step.finger, step.at);
            if (step.what == Do::Move) in.fingerMove(step.finger, step.at);
            if (step.what == Do::Up) in.fingerUp(step.finger);
            frame();
        }
        frame();  // the last lift is gone
        EXPECT_EQ(events, c.events) << c.what;
    }
}

TEST_F(HudTest, ALatchStartsWithIndexOneRecorded) {
    int latch = kTouchLatchStart;
    // Touches made by hand, with no engine frame. Neither is in its Began phase, so the scan has
    // no reason to write the latch. The second one's index, 1, equals the starting value, so its
    // end counts at once.
    std::vector<Touch> touches{Touch{7, {300, 504}, {}, TouchPhase::Stationary},
                               Touch{8, {856, 504}, {}, TouchPhase::Ended}};
    const auto endedOnButton = [&] {
        bool ended = false;
        scanTouches(*hud, touches,
                    {.button = button, .flags = kTouchEndOnButtonOnly, .latch = &latch},
                    [&](const TouchVisit& t) { ended = ended || t.endedHere; });
        return ended;
    };
    EXPECT_TRUE(endedOnButton());
    EXPECT_EQ(latch, 1) << "only a touch that begins takes the record";
    // The latch still matches index 1, so only the missing hit can stop the release.
    touches[1].position = {1200, 700};
    EXPECT_FALSE(endedOnButton()) << "no hit, no act";
}

}  // namespace
}  // namespace sw
