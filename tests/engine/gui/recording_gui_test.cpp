/*
 * Runs GUI scripts in an engine, reads back what they drew, and sends presses and pointer input to
 * see which button call returns true. The fixture loads a scene with one script whose hook runs
 * the test's lambda, and test::runFrames drives the passes. Input given between frames is answered
 * inside a later pass, so a test has to run frames before it looks for a click.
 */
#include "engine/gui/recording_gui.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/test_engine.h"

namespace sw {
namespace {

// A script whose GUI hook runs whatever the test gives it.
class GuiScript : public Behaviour {
  public:
    explicit GuiScript(std::function<void(Gui&)> draw) : draw(std::move(draw)) {}
    std::function<void(Gui&)> draw;
    void onGuiPass() override { draw(engine().gui()); }
};

struct GuiFixture : ::testing::Test {
    Engine engine;
    // Set while the scene is built, so it is null until load has run.
    GuiScript* script = nullptr;

    // The scene builder takes its own copy of draw, so it does not depend on load's parameter
    // staying alive. The tests' lambdas hold their locals by reference, so frames may run only
    // while those locals exist.
    void load(std::function<void(Gui&)> draw) {
        test::addScene(engine, "S", [this, draw](Scene& s) {
            script = &s.createObject("ui").add<GuiScript>(draw);
        });
        ASSERT_TRUE(engine.loadSceneNow("S"));
    }
    RecordingGui& gui() { return engine.recordingGui(); }
};

TEST_F(GuiFixture, LabelsOfTheLastPassAreReadableWithTheirRectsAndStyles) {
    int frame = 0;
    // The counter goes up with each hook call, so "Kills 2" after three frames also shows that the
    // hook ran once a frame. Records kept from earlier passes would add "Kills 0" and "Kills 1" to
    // the list.
    load([&](Gui& g) {
        g.label({20, 20, 200, 50}, "Kills " + std::to_string(frame++));
        // Changed between the two labels, so each record has to hold the style as it was at its
        // own call, not the skin's final state.
        g.skin().label.fontSize = 30;
        g.skin().label.alignment = GuiAlign::UpperRight;
        g.label({1060, 20, 200, 50}, "ARMOR 100");
        g.box({0, 0, 10, 10}, "frame");
    });
    test::runFrames(engine, 3);
    EXPECT_EQ(gui().labelTexts(), (std::vector<std::string>{"Kills 2", "ARMOR 100"}));
    const GuiRecord* armor = gui().find(GuiControl::Label, "ARMOR 100");
    ASSERT_NE(armor, nullptr);
    EXPECT_EQ(armor->rect, (GuiRect{1060, 20, 200, 50}));
    EXPECT_EQ(armor->style.fontSize, 30);
    EXPECT_EQ(armor->style.alignment, GuiAlign::UpperRight);
    // The skin set in one pass does not leak into the next: the first label is standard.
    EXPECT_EQ(gui().lastPass().front().style.fontSize, GuiSkin::standard().label.fontSize);
    EXPECT_EQ(gui().find("frame")->control, GuiControl::Box);
}

TEST_F(GuiFixture, APressByTextIsReturnedOnceByTheButtonCallOfTheNextPass) {
    std::vector<std::uint64_t> pressedFrames;
    load([&](Gui& g) {
        g.button({10, 10, 150, 100}, "inHouse");
        if (g.button({10, 110, 150, 100}, "destroy inhouse"))
            pressedFrames.push_back(engine.clock().frame());
    });
    test::runFrames(engine, 2);
    // Between runs the clock already gives the number of the frame about to run, which is the
    // frame whose button call should see the press.
    const std::uint64_t next = engine.clock().frame();
    gui().press("destroy inhouse");
    EXPECT_TRUE(pressedFrames.empty()) << "a press waits for the next pass";
    // Three frames, not one: a press that was not used up would add more entries to the list.
    test::runFrames(engine, 3);
    EXPECT_EQ(pressedFrames, (std::vector<std::uint64_t>{next}));
    EXPECT_EQ(gui().missedPresses(), 0u);
}

TEST_F(GuiFixture, APressNoButtonTakesIsCountedAsMissed) {
    load([&](Gui& g) { g.button({10, 10, 150, 100}, "Resume"); });
    test::runFrames(engine, 1);
    gui().press("Restart");
    test::runFrames(engine, 1);
    EXPECT_EQ(gui().missedPresses(), 1u);
    EXPECT_FALSE(gui().find("Resume")->pressed);
    // The count belongs to the latest pass and is no running total: 1 after the pass that had the
    // press, 0 after this one.
    test::runFrames(engine, 1);
    EXPECT_EQ(gui().missedPresses(), 0u) << "a missed press is dropped, not kept for later";
}

TEST_F(GuiFixture, APressAtAPointGoesToTheFirstButtonDrawnThere) {
    struct Case {
        glm::vec2 point;
        const char* pressed;  // null: none
    };
    // A covers x 10..160 and y 10..110, B covers x 100..250 and y 50..150. The point (160, 10)
    // lies on A's right edge, 10 + 150, and above B, so neither takes it.
    const Case cases[] = {
        {{20, 20}, "A"},                              // only A
        {{110, 60}, "A"},                             // A and B overlap: the first drawn takes it
        {{190, 60}, "B"},                             // only B
        {{300, 300}, nullptr}, {{160, 10}, nullptr},  // a rectangle's right edge is outside it
    };
    std::vector<std::string> pressed;
    load([&](Gui& g) {
        if (g.button({10, 10, 150, 100}, "A")) pressed.push_back("A");
        if (g.button({100, 50, 150, 100}, "B")) pressed.push_back("B");
    });
    test::runFrames(engine, 1);
    for (const Case& c : cases) {
        // The script appends to this one list in every row, so the previous row's entry has to go
        // first.
        pressed.clear();
        gui().pressAt(c.point);
        test::runFrames(engine, 1);
        const std::vector<std::string> expected =
            c.pressed ? std::vector<std::string>{c.pressed} : std::vector<std::string>{};
        EXPECT_EQ(pressed, expected) << "at (" << c.point.x << ", " << c.point.y << ")";
    }
}

TEST_F(GuiFixture, ThePointerClicksAButtonWhenItGoesDownAndUpInsideIt) {
    // The button covers GUI y 10..110 on a 720-pixel screen: input y 610..710.
    struct Case {
        const char* name;
        glm::vec2 down, up;
        bool clicked;
    };
    // Input y counts from the bottom: 650 is GUI y 720 - 650 = 70, inside the button, and 300 is
    // GUI y 420, well below it.
    const Case cases[] = {
        {"down and up inside", {50, 650}, {60, 640}, true},
        {"down inside, up outside", {50, 650}, {50, 300}, false},
        {"down outside, up inside", {50, 300}, {50, 650}, false},
    };
    int clicks = 0;
    load([&](Gui& g) {
        if (g.button({10, 10, 150, 100}, "Play")) ++clicks;
    });
    for (const Case& c : cases) {
        clicks = 0;
        engine.inputTracker().mouseDown(c.down);
        // Frames run between down and up, so the two are seen apart; the next test gives both
        // before a single frame.
        test::runFrames(engine, 2);
        engine.inputTracker().mouseUp(c.up);
        test::runFrames(engine, 2);
        EXPECT_EQ(clicks, c.clicked ? 1 : 0) << c.name;
    }
}

TEST_F(GuiFixture, ATapBetweenTwoFramesStillClicks) {
    int clicks = 0;
    load([&](Gui& g) {
        if (g.button({10, 10, 150, 100}, "Play")) ++clicks;
    });
    // No frame ever sees the button held, so comparing the held state from frame to frame would
    // miss this click. The second frame shows that it is counted once.
    engine.inputTracker().mouseDown({50, 650});
    engine.inputTracker().mouseUp({50, 650});
    test::runFrames(engine, 2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(GuiFixture, APassWithoutGuiHooksLeavesNoStaleRecords) {
    load([&](Gui& g) { g.label({0, 0, 100, 20}, "Pause"); });
    test::runFrames(engine, 1);
    ASSERT_NE(gui().find("Pause"), nullptr);
    // With its only hook off, the pass draws nothing and still has to replace the records of the
    // pass before.
    script->setEnabled(false);
    test::runFrames(engine, 1);
    EXPECT_TRUE(gui().lastPass().empty());
}

TEST_F(GuiFixture, TextureSizesComeFromTheFrontEndsSource) {
    // Starts at a value the test never expects, so the zero below can come only from the hook
    // having run.
    glm::ivec2 seen{-1};
    load([&](Gui& g) {
        const TextureRef logo{"logo"};
        seen = g.textureSize(logo);
        g.texture({0, 0, float(seen.x), float(seen.y)}, logo);
    });
    test::runFrames(engine, 1);
    EXPECT_EQ(seen, glm::ivec2(0)) << "unknown before a source is set";
    gui().setTextureSizes([](const TextureRef& t) {
        return t.name == "logo" ? glm::ivec2(256, 128) : glm::ivec2(0);
    });
    test::runFrames(engine, 1);
    EXPECT_EQ(seen, glm::ivec2(256, 128));
    // front() on an empty list is undefined, so an empty pass becomes a null pointer that the next
    // assertion reports.
    const GuiRecord* tex = gui().lastPass().empty() ? nullptr : &gui().lastPass().front();
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->control, GuiControl::Texture);
    EXPECT_EQ(tex->texture.name, "logo");
    EXPECT_EQ(tex->rect, (GuiRect{0, 0, 256, 128}));
}

}  // namespace
}  // namespace sw
