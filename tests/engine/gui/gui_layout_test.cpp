/*
 * Checks where text and textures land in a GUI rectangle, by numbers alone, with no engine
 * running. The first test expects the text's top-left corner for an alignment; the second expects
 * the screen rectangle and the part of the texture shown for a scale mode.
 */
#include <gtest/gtest.h>

#include "engine/gui/gui.h"

namespace sw {
namespace {

TEST(GuiLayout, TextAlignsToTheNinePointsOfTheRectangleInsideItsPadding) {
    const GuiRect rect{100, 200, 300, 100};
    const glm::vec2 text{50, 20};
    struct Case {
        GuiAlign align;
        glm::vec2 topLeft;
    };
    // A padding of 5 leaves x 105..395 and y 205..295. The right edge gives x 395 - 50 = 345, the
    // centre 105 + (290 - 50) / 2 = 225, the bottom y 295 - 20 = 275.
    const Case cases[] = {
        {GuiAlign::UpperLeft, {105, 205}},    {GuiAlign::UpperCenter, {225, 205}},
        {GuiAlign::UpperRight, {345, 205}},   {GuiAlign::MiddleLeft, {105, 240}},
        {GuiAlign::MiddleCenter, {225, 240}}, {GuiAlign::LowerRight, {345, 275}},
    };
    for (const Case& c : cases) {
        const glm::vec2 at = alignText(c.align, rect, text, 5.0f);
        EXPECT_EQ(at, c.topLeft) << "alignment " << static_cast<int>(c.align);
    }
}

TEST(GuiLayout, TexturePlacementKeepsTheAspectWhenAskedTo) {
    const GuiRect rect{0, 0, 200, 100};
    struct Case {
        GuiScaleMode mode;
        glm::ivec2 size;
        GuiRect screen;
        glm::vec4 uv;
    };
    // Fitting shrinks the screen rectangle, cropping shrinks the uv. A square fits 200 x 100 as
    // 100 x 100 from x 50; cropped, it is scaled to 200 x 200 and its middle half shows, v 0.25 to
    // 0.75.
    const Case cases[] = {
        {GuiScaleMode::StretchToFill, {50, 50}, {0, 0, 200, 100}, {0, 0, 1, 1}},
        {GuiScaleMode::ScaleToFit, {50, 50}, {50, 0, 100, 100}, {0, 0, 1, 1}},
        {GuiScaleMode::ScaleToFit, {400, 100}, {0, 25, 200, 50}, {0, 0, 1, 1}},
        {GuiScaleMode::ScaleAndCrop, {50, 50}, {0, 0, 200, 100}, {0, 0.25f, 1, 0.75f}},
        {GuiScaleMode::ScaleAndCrop, {400, 100}, {0, 0, 200, 100}, {0.25f, 0, 0.75f, 1}},
        {GuiScaleMode::ScaleToFit, {0, 0}, {0, 0, 200, 100}, {0, 0, 1, 1}},  // size unknown
    };
    for (const Case& c : cases) {
        const GuiTexturePlacement p = placeTexture(rect, c.size, c.mode);
        EXPECT_EQ(p.screen, c.screen)
            << "mode " << static_cast<int>(c.mode) << " size " << c.size.x;
        EXPECT_EQ(p.uv, c.uv) << "mode " << static_cast<int>(c.mode) << " size " << c.size.x;
    }
}

}  // namespace
}  // namespace sw
