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
    std::vector<std::string> events;  // outlives the engine
    Engine engine;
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
            button->add<BoxCollider>().size = {2, 1, 1};
            SceneObject& backdrop = s.createObject("backdrop");
            backdrop.setLocalPosition({-5, 0, 20});
            backdrop.add<BoxCollider>().size = {10, 20, 1};
        });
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
        hud->viewport = c.viewport;
        const auto hit = hitThrough(*hud, c.pixel);
        if (!c.hits) {
            EXPECT_FALSE(hit) << c.pixel.x << ", " << c.pixel.y;
            continue;
        }
        ASSERT_TRUE(hit) << c.pixel.x << ", " << c.pixel.y;
        EXPECT_EQ(hit->object->name(), c.hits) << c.pixel.x << ", " << c.pixel.y;
    }
}

TEST_F(HudTest, TheButtonTestComparesWithAnObjectANameOrATag) {
    const auto onButton = hitThrough(*hud, {856, 504});
    const auto onBackdrop = hitThrough(*hud, {300, 504});
    for (const ButtonTarget& target : {ButtonTarget(button), ButtonTarget(ObjectRef(button)),
                                       ButtonTarget::named("fireB"), ButtonTarget::tagged("cam")}) {
        EXPECT_TRUE(target.matches(onButton));
        EXPECT_FALSE(target.matches(onBackdrop));
        EXPECT_FALSE(target.matches(std::nullopt));
    }
}

TEST_F(HudTest, ThePointerActsOnTheFrameItIsPressedOrReleasedOverTheButton) {
    const ButtonTarget fire = ButtonTarget::named("fireB");
    struct Step {
        std::function<void(InputTracker&)> input;
        bool pressed, released;
    };
    const Step steps[] = {
        {[](InputTracker& in) { in.mouseDown({856, 504}); }, true, false},
        {[](InputTracker&) {}, false, false},  // held
        {[](InputTracker& in) { in.mouseUp({856, 504}); }, false, true},
        {[](InputTracker& in) { in.mouseDown({300, 504}); }, false, false},  // pressed off the button
        {[](InputTracker& in) { in.mouseUp({860, 500}); }, false, true},     // let go over it
        {[](InputTracker& in) { in.mouseDown({860, 500}); }, true, false},
        {[](InputTracker& in) { in.mouseUp({1200, 700}); }, false, false},  // let go over nothing
    };
    int i = 0;
    for (const Step& step : steps) {
        step.input(engine.inputTracker());
        frame();
        EXPECT_EQ(pointerPressedOn(*hud, fire), step.pressed) << "step " << i;
        EXPECT_EQ(pointerReleasedOn(*hud, fire), step.released) << "step " << i;
        ++i;
    }
}

// A button held by a finger, in the way the in-flight buttons are written.
class HeldButton : public Behaviour {
public:
    HeldButton(Camera* camera, std::vector<std::string>* events) : camera(camera), events(events) {}
    Camera* camera;
    std::vector<std::string>* events;
    TouchLatch latch;

    void onFrame() override {
        const ButtonTarget self(&object());
        latch.scan(*camera, input().touches, [&](const TouchHit& t) {
            if (t.began && self.matches(t.hit)) events->push_back("press " + std::to_string(t.index));
            if (t.endedHere && self.matches(t.hit)) events->push_back("release " + std::to_string(t.index));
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

TEST_F(HudTest, ALatchStartsWithIndexOneRecorded) {
    TouchLatch latch;
    EXPECT_EQ(latch.recorded(), 1);
    std::vector<Touch> touches{Touch{7, {300, 504}, {}, TouchPhase::Stationary},
                               Touch{8, {856, 504}, {}, TouchPhase::Ended}};
    EXPECT_TRUE(latch.endedOn(*hud, touches, button));
    touches[1].position = {1200, 700};
    EXPECT_FALSE(latch.endedOn(*hud, touches, button)) << "no hit, no act";
}

}  // namespace
}  // namespace sw
