/*
 * Plays scripted fingers through an InputTracker and checks the drag, slide and press that a
 * TouchArea reads from the resulting frames. Finger events are queued first, beginFrame turns them
 * into a frame, and the area is then given that frame. The area remembers the finger it follows,
 * its smoothed drag and its last slide between calls, so skipping a frame or reordering the calls
 * changes later readings.
 */
#include "kit/touch_area.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace sw::kit {
namespace {

// Feeds one finger through the tracker frame by frame.
struct Finger {
    // The steps return the reference beginFrame gives, so pass it to the area before taking the
    // next step. hold() queues no event, which makes a finger already down count as resting.
    InputTracker tracker;
    Finger() { tracker.setScreenSize({1280, 720}); }
    const InputFrame& down(glm::vec2 p) {
        tracker.fingerDown(0, p);
        return tracker.beginFrame();
    }
    const InputFrame& to(glm::vec2 p) {
        tracker.fingerMove(0, p);
        return tracker.beginFrame();
    }
    const InputFrame& hold() { return tracker.beginFrame(); }
};

// The lower-left quarter of the 1280 by 720 screen, as x, y, width and height with y counted from
// the bottom.
const ScreenRect kLowerLeft{0, 0, 640, 360};

TEST(TouchArea, ASteadyDragReadsAboutTwiceItsSpeedAndHalvesOnceTheFingerStops) {
    TouchArea area(kLowerLeft);
    Finger f;
    EXPECT_EQ(area.drag(f.down({100, 100})), glm::vec2(0.0f));
    glm::vec2 d{0.0f};
    // The readings fit half the previous one plus the new movement: 4, 6, 7 and so on towards 8
    // for 4 pixels a frame. With no movement only the halving is left, hence 4 and then 2 below.
    for (int i = 1; i <= 30; ++i) d = area.drag(f.to({100.0f + 4.0f * i, 100}));
    EXPECT_NEAR(d.x, 8.0f, 1e-3f);
    EXPECT_EQ(d.y, 0.0f);
    const float stopped1 = area.drag(f.hold()).x;
    const float stopped2 = area.drag(f.hold()).x;
    EXPECT_NEAR(stopped1, 4.0f, 1e-3f);
    EXPECT_NEAR(stopped2, 2.0f, 1e-3f);
}

TEST(TouchArea, DragPointsMeasureYFromTheTopSoAnUpwardFingerReadsNegative) {
    TouchArea area(kLowerLeft);
    Finger f;
    area.drag(f.down({100, 100}));
    EXPECT_LT(area.drag(f.to({100, 110})).y, 0.0f);
}

TEST(TouchArea, TouchesOutsideTheRectangleAreIgnoredAndEdgesCount) {
    TouchArea area(kLowerLeft);
    Finger f;
    area.drag(f.down({700, 100}));
    EXPECT_EQ(area.drag(f.to({720, 100})), glm::vec2(0.0f));
    EXPECT_EQ(area.slide(), glm::vec2(0.0f, 0.0f));  // starts at the corner, untouched
    Finger edge;
    // The point is the rectangle's far corner, 0 + 640 and 0 + 360, so the limits are inclusive.
    EXPECT_TRUE(area.press(edge.down({640, 360})));
}

TEST(TouchArea, SlideRunsFromTheLeftEdgeToTheFarEdgeAndKeepsItsLastValue) {
    TouchArea area(ScreenRect{640, 0, 640, 240});  // the fire zone
    // Until a touch lands, slide holds the corner in pixels, not a fraction.
    EXPECT_EQ(area.slide(), glm::vec2(640, 0));
    Finger f;
    area.press(f.down({960, 120}));
    // The distance from the left edge, 960 - 640 = 320, is divided by the far edge's position, 640
    // + 640 = 1280, not by the width. At the right edge x would therefore read 0.5.
    EXPECT_FLOAT_EQ(area.slide().x, 320.0f / 1280.0f);
    EXPECT_FLOAT_EQ(area.slide().y, 120.0f / 240.0f);
    f.tracker.fingerUp(0);
    f.tracker.beginFrame();
    f.tracker.beginFrame();
    area.press(f.tracker.frame());
    // A press call that finds no finger leaves the slide as it was.
    EXPECT_FLOAT_EQ(area.slide().x, 0.25f);
}

TEST(TouchArea, PressCountsABeganOrRestingFingerButNotAMovingOne) {
    TouchArea area(ScreenRect{640, 0, 640, 240});
    Finger f;
    EXPECT_TRUE(area.press(f.down({900, 100})));
    EXPECT_TRUE(area.press(f.hold()));
    // The answer follows the finger's state in this frame and is not latched: one moving frame
    // reads false, and the next still one reads true again.
    EXPECT_FALSE(area.press(f.to({910, 100})));
    EXPECT_TRUE(area.press(f.hold()));
}

// A thumb resting inside the quarter (on the lever) and a steering finger that goes down
// after it: the drag reads the steering finger alone, as if the thumb were not there.
TEST(TouchArea, TheDragFollowsTheLastFingerDownAndARestingThumbChangesNothing) {
    InputTracker two;
    two.setScreenSize({1280, 720});
    TouchArea area(kLowerLeft);
    TouchArea alone(kLowerLeft);
    Finger single;
    two.fingerDown(0, {60, 120});  // the thumb, held still from here on
    area.drag(two.beginFrame());
    two.fingerDown(1, {300, 200});
    area.drag(two.beginFrame());
    // Goes down in the same frame as finger 1 of the pair, so both areas smooth the same movements
    // and can be compared exactly.
    alone.drag(single.down({300, 200}));
    for (int i = 1; i <= 10; ++i) {
        two.fingerMove(1, {300.0f + 3.0f * i, 200.0f - 1.0f * i});
        const glm::vec2 p{300.0f + 3.0f * i, 200.0f - 1.0f * i};
        EXPECT_EQ(area.drag(two.beginFrame()), alone.drag(single.to(p))) << "frame " << i;
    }
    // The last reading is about 6 pixels long, and some thirty halvings bring it far below the
    // limit.
    for (int i = 0; i < 30; ++i) area.drag(two.beginFrame());
    EXPECT_LT(glm::length(area.drag(two.beginFrame())), 1e-3f) << "both fingers still";
}

TEST(TouchArea, ATakenFingerIsLeftOutAndALiftedOneHandsTheDragToOneStillThere) {
    InputTracker in;
    in.setScreenSize({1280, 720});
    TouchArea area(kLowerLeft);
    const int lever[] = {0};
    in.fingerDown(1, {300, 200});
    area.drag(in.beginFrame(), true, lever);
    // As the last finger down it would take the drag over if its id were not in the list passed
    // along.
    in.fingerDown(0, {60, 120});  // down later, but on the lever
    area.drag(in.beginFrame(), true, lever);
    in.fingerMove(0, {60, 160});
    EXPECT_EQ(area.drag(in.beginFrame(), true, lever), glm::vec2(0.0f)) << "the lever moved";
    in.fingerMove(1, {310, 200});
    EXPECT_NEAR(area.drag(in.beginFrame(), true, lever).x, 10.0f, 1e-3f);

    in.fingerDown(2, {400, 300});  // a third finger takes the drag over
    area.drag(in.beginFrame());
    in.fingerUp(2);
    area.drag(in.beginFrame());
    // Exactly zero means the smoothed 10 from before is dropped, since halving alone would leave a
    // remainder. The jump from finger 2's place to finger 1's is not read as movement either, so
    // the next 6 pixels read as 6.
    EXPECT_EQ(area.drag(in.beginFrame()), glm::vec2(0.0f)) << "finger 1 is adopted where it is";
    in.fingerMove(1, {316, 200});
    EXPECT_NEAR(area.drag(in.beginFrame()).x, 6.0f, 1e-3f);
}

}  // namespace
}  // namespace sw::kit
