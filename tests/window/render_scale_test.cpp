/*
 * Checks how the render scale setting is read and how the governor picks a scale by itself. The
 * governor tests run a closed loop: a made-up load gives the frame time at the current scale,
 * frameTook receives it and returns the scale for the next frame. No real time passes, so only the
 * number of frames and the times passed in matter.
 */
#include "app/window/render_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace sw::app {
namespace {

TEST(RenderScale, TheSettingIsAutoOrADecimalFromPointSixToOne) {
    struct Case {
        const char* text;
        std::optional<RenderScaleSetting> want;
    };
    // The refused numbers lie just outside the range or are written in another way: 6e-1 equals
    // 0.6 but has an exponent.
    const Case cases[] = {
        {"auto", RenderScaleSetting{true, 1.0f}},
        {"1", RenderScaleSetting{false, 1.0f}},
        {"0.75", RenderScaleSetting{false, 0.75f}},
        {"0.6", RenderScaleSetting{false, 0.6f}},
        {"0.59", std::nullopt},
        {"1.01", std::nullopt},
        {"-1", std::nullopt},
        {"0.7x", std::nullopt},
        {"6e-1", std::nullopt},
        {"", std::nullopt},
        {"AUTO", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<RenderScaleSetting> got = parseRenderScale(c.text);
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.text;
        if (!got) continue;
        EXPECT_EQ(got->automatic, c.want->automatic) << c.text;
        EXPECT_FLOAT_EQ(got->fixed, c.want->fixed) << c.text;
    }
}

// A frame's cost at a scale: a fixed part and a part that goes with the pixels.
struct Load {
    double fixed, perPixels;
    // The scale applies to width and height, so the pixels go with its square: {2, 16} costs 18 ms
    // at full scale and 2 + 16 * 0.81 = 14.96 ms at 0.9.
    double at(float scale) const { return fixed + perPixels * scale * scale; }
};

TEST(RenderScale, TheGovernorHoldsTheFrameUnderItsBudgetWithoutGoingBackAndForth) {
    struct Case {
        const char* name;
        Load load;
        float settlesAt;
    };
    // The third load costs 23 ms at 1.0, 19.2 at 0.9 and 15.8 at 0.8, the first of these under
    // 16.7.
    const Case cases[] = {
        {"room to spare stays at full scale", {2, 8}, 1.0f},
        {"a little over steps down once", {2, 16}, 0.9f},
        {"far over steps down to where it fits", {3, 20}, 0.8f},
        {"never below 0.6 however slow", {20, 40}, 0.6f},
    };
    for (const Case& c : cases) {
        RenderScaleGovernor g(16.7);
        int changes = 0;
        float scale = g.scale();
        for (int frame = 0; frame < 1200; ++frame) {
            const float next = g.frameTook(c.load.at(scale));
            changes += next != scale;
            scale = next;
        }
        EXPECT_FLOAT_EQ(scale, c.settlesAt) << c.name;
        EXPECT_LE(changes, 5) << c.name << ": steps only on the way to where it settles";
        // At the lowest scale the last load still costs 20 + 40 * 0.36 = 34.4 ms, so the budget
        // cannot be asked of it.
        if (c.settlesAt > 0.6f) {
            EXPECT_LT(c.load.at(scale), 16.7) << c.name;
        }
    }
}

TEST(RenderScale, TheFirstTwoSecondsOfLoadingAndCompilingDecideNothing) {
    RenderScaleGovernor g(16.7);
    float scale = 1.0f;
    for (int frame = 0; frame < RenderScaleGovernor::kWarmUp; ++frame)
        EXPECT_FLOAT_EQ(g.frameTook(80.0), 1.0f) << "frame " << frame;
    // These frames take 10 ms at full scale. A step down here would mean that the slow warm-up
    // frames still counted.
    for (int frame = 0; frame < 600; ++frame) scale = g.frameTook(Load{2, 8}.at(scale));
    EXPECT_FLOAT_EQ(scale, 1.0f) << "the steady frames fit";
}

TEST(RenderScale, AStepDownThatSavesNothingIsTakenBackAndNotTriedAgainForAWhile) {
    RenderScaleGovernor g(16.7);
    float scale = 1.0f;
    int framesBelowFull = 0;
    // Every frame takes 20 ms at any scale, which is over budget, so the governor has a reason to
    // try but can gain nothing.
    for (int frame = 0; frame < 1200; ++frame) {
        scale = g.frameTook(Load{20, 0}.at(scale));  // the pixels are not what costs
        framesBelowFull += scale < 1.0f;
    }
    EXPECT_FLOAT_EQ(scale, 1.0f);
    EXPECT_LE(framesBelowFull, 120) << "two half-second trials at most in twenty seconds";
    EXPECT_GE(framesBelowFull, 30) << "it did try";
}

TEST(RenderScale, TheGovernorStepsBackUpWhenTheLoadGoesAndALoneSlowFrameMovesNothing) {
    RenderScaleGovernor g(16.7);
    float scale = 1.0f;
    for (int frame = 0; frame < 600; ++frame) scale = g.frameTook(Load{20, 40}.at(scale));
    EXPECT_FLOAT_EQ(scale, 0.6f);
    // The new load costs 7 ms even at full scale, which leaves room to climb all the way back.
    for (int frame = 0; frame < 600; ++frame) scale = g.frameTook(Load{1, 6}.at(scale));
    EXPECT_FLOAT_EQ(scale, 1.0f) << "back up once the load went";
    // One slow frame in every thirty, the rest light.
    for (int frame = 0; frame < 600; ++frame)
        scale = g.frameTook(frame % 30 == 0 ? 40.0 : Load{1, 6}.at(scale));
    EXPECT_FLOAT_EQ(scale, 1.0f);
}

}  // namespace
}  // namespace sw::app
