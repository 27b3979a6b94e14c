// WidgetRect against a table of screens: a 300 x 250 banner kept at a corner stays inside
// the screen at its share of the height, beside a centred dialog it narrows to the strip
// left free, and where that strip is too narrow it does not show.

#include "engine/widgets/widget_rect.h"

#include <gtest/gtest.h>

namespace sw {
namespace {

WidgetRect rect(std::string anchor, glm::vec2 size, float clearWidth = 0.0f,
                float minimumHeight = 0.0f) {
    WidgetRect r;
    r.anchor = std::move(anchor);
    r.inset = {0.02f, 0.02f};
    r.size = size;
    r.clearWidth = clearWidth;
    r.minimumHeight = minimumHeight;
    return r;
}

TEST(WidgetRect, KeepsItsCornerAndItsShareOfTheHeightOnEveryScreen) {
    const glm::vec2 banner{300, 250};
    struct Case {
        WidgetRect rect;
        glm::vec2 screen;
        std::optional<GuiRect> expected;
    };
    const WidgetRect lowerRight = rect("lowerRight", {0.5f, 0.3f});
    const WidgetRect beside = rect("lowerRight", {0.5f, 0.3f}, 4.0f / 3.0f, 0.1f);
    const std::vector<Case> cases = {
        // 0.3 of 720 high, 1.2 times as wide, 14.4 in from the right and the bottom.
        {lowerRight, {1280, 720}, GuiRect{1006.4f, 489.6f, 259.2f, 216}},
        {lowerRight, {1024, 768}, GuiRect{732.16f, 522.24f, 276.48f, 230.4f}},
        {rect("upperLeft", {0.5f, 0.3f}), {2560, 1080}, GuiRect{21.6f, 21.6f, 388.8f, 324}},
        {rect("middleCenter", {0.5f, 0.3f}), {1280, 720}, GuiRect{510.4f, 252, 259.2f, 216}},
        // A box wider than the picture's aspect: the height decides.
        {rect("lowerLeft", {1.0f, 0.1f}), {1000, 500}, GuiRect{10, 440, 60, 50}},
        // Beside an 8:6 dialog: 1280 - 960 leaves 160 a side, 131.2 inside the insets.
        {beside, {1280, 720}, GuiRect{1134.4f, 596.27f, 131.2f, 109.33f}},
        {beside, {2560, 1080}, GuiRect{2149.6f, 734.4f, 388.8f, 324}},
        {beside, {1280, 800}, std::nullopt},  // a 62-pixel banner is under 0.1 of 800
        {beside, {1024, 768}, std::nullopt},  // the dialog takes the whole width
    };
    for (const Case& c : cases) {
        const std::optional<GuiRect> got = c.rect.place(c.screen, banner);
        ASSERT_EQ(got.has_value(), c.expected.has_value())
            << c.rect.anchor << " on " << c.screen.x << "x" << c.screen.y;
        if (!got) continue;
        EXPECT_NEAR(got->x, c.expected->x, 0.01f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(got->y, c.expected->y, 0.01f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(got->width, c.expected->width, 0.01f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(got->height, c.expected->height, 0.01f) << c.screen.x << "x" << c.screen.y;
        EXPECT_GE(got->x, 0.0f);
        EXPECT_LE(got->x + got->width, c.screen.x);
        EXPECT_GE(got->y, 0.0f);
        EXPECT_LE(got->y + got->height, c.screen.y);
    }
}

TEST(WidgetRect, ContentOfNoKnownSizeFillsTheBox) {
    const std::optional<GuiRect> got = rect("upperRight", {0.5f, 0.25f}).place({800, 400}, {});
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, (GuiRect{592, 8, 200, 100}));
}

}  // namespace
}  // namespace sw
