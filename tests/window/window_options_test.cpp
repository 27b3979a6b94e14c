/*
 * Checks how takeWindowOptions splits a command line: window flags are written into a
 * WindowOptions, and what it doesn't know comes back untouched in the result's rest. Bad input is
 * reported as one line of text in error, which stays empty on success.
 */
#include "app/window/window_options.h"

#include <gtest/gtest.h>

namespace sw::app {
namespace {

TEST(WindowOptions, WindowFlagsAreTakenOutAndTheRestIsLeftInOrder) {
    WindowOptions o;
    // Values are given in both spellings, as the next word and after an equals sign. --scene and
    // --frames are not window flags, so they remain along with their values.
    const WindowArgs a =
        takeWindowOptions({"--scene", "Level1", "--fullscreen", "--width", "800", "--height=600",
                           "--gles", "--fps-cap", "30", "--screenshot", "shot.png", "--frames",
                           "300", "--frame-stats", "--no-vsync", "--render-scale", "0.8"},
                          o);
    EXPECT_EQ(a.error, "");
    EXPECT_EQ(a.rest, (std::vector<std::string>{"--scene", "Level1", "--frames", "300"}));
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_TRUE(o.gles);
    EXPECT_EQ(o.fpsCap, 30);
    EXPECT_EQ(o.screenshot, "shot.png");
    EXPECT_TRUE(o.frameStats);
    EXPECT_FALSE(o.vsync);
    // The scale is optional, so its presence is asserted before it is read. A number makes it
    // fixed; the word auto is the other accepted form.
    ASSERT_TRUE(o.renderScale);
    EXPECT_FALSE(o.renderScale->automatic);
    EXPECT_FLOAT_EQ(o.renderScale->fixed, 0.8f);
}

TEST(WindowOptions, BadValuesGiveOneLine) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // One wrong argument per case. A flag at the end of the line has no value at all, while
    // "--screenshot=" has an empty one, and the two get different messages. The numbers 8, 0 and
    // 0.5 lie just outside their ranges.
    const Case cases[] = {
        {{"--width"}, "--width needs a value"},
        {{"--width", "wide"}, "--width: expected a whole number from 16 to 16384, got 'wide'"},
        {{"--height", "8"}, "--height: expected a whole number from 16 to 16384, got '8'"},
        {{"--fps-cap", "0"}, "--fps-cap: expected a whole number from 1 to 1000, got '0'"},
        {{"--fullscreen=yes"}, "--fullscreen takes no value"},
        {{"--screenshot="}, "--screenshot needs a file name"},
        {{"--render-scale", "0.5"},
         "--render-scale: expected a number from 0.6 to 1 or 'auto', got '0.5'"},
    };
    for (const Case& c : cases) {
        // Fresh options for each case, so nothing carries over from the one before.
        WindowOptions o;
        EXPECT_EQ(takeWindowOptions(c.args, o).error, c.error) << c.args.front();
    }
}

TEST(WindowOptions, WindowedUndoesAnEarlierFullscreen) {
    WindowOptions o;
    // Flags apply from left to right, so the later one decides.
    takeWindowOptions({"--fullscreen", "--windowed"}, o);
    EXPECT_FALSE(o.fullscreen);
}

}  // namespace
}  // namespace sw::app
