/*
 * Checks the visual components as data: names go in, and the field kinds, rectangles and anchor
 * fractions that come out are compared with fixed values, with no engine or scene running.
 */
#include <gtest/gtest.h>

#include "engine/visual/visual.h"

namespace sw {
namespace {

TEST(VisualRegistry, SceneFilesCarryEveryVisualComponent) {
    ComponentRegistry registry;
    registerVisualComponents(registry);
    struct Case {
        const char* type;
        const char* field;
        FieldKind kind;
    };
    // Each row pairs a component's registered name with one of its fields and the kind that field
    // must report; both names are matched as strings.
    for (const Case& c : {Case{"SpriteRenderer", "color", FieldKind::Color},
                          Case{"SpriteRenderer", "texture", FieldKind::Texture},
                          Case{"MeshRenderer", "mesh", FieldKind::Mesh},
                          Case{"MeshRenderer", "material", FieldKind::Material},
                          Case{"TextLabel3D", "text", FieldKind::String},
                          Case{"TextLabel3D", "characterSize", FieldKind::Float},
                          Case{"UiText", "screenAnchor", FieldKind::Vec2},
                          Case{"ParticleSystem", "emissionRate", FieldKind::Float},
                          Case{"ParticleSystem", "burstCount", FieldKind::Int},
                          Case{"ScreenAnchor", "anchor", FieldKind::String},
                          Case{"ScreenAnchor", "offset", FieldKind::Vec2},
                          Case{"ScreenAnchor", "halfHeight", FieldKind::Float},
                          Case{"ScreenAnchor", "vertical", FieldKind::Bool}}) {
        const ComponentType* t = registry.find(c.type);
        // A missing type or field ends the whole test here, before the null pointer is used; a
        // wrong kind below lets the remaining rows run.
        ASSERT_NE(t, nullptr) << c.type;
        ASSERT_NE(t->field(c.field), nullptr) << c.type << "." << c.field;
        EXPECT_EQ(t->field(c.field)->kind, c.kind) << c.type << "." << c.field;
    }
}

TEST(UiText, ItsRectangleKeepsToTheScreenPointItIsAnchoredAt) {
    UiText counter;
    counter.screenAnchor = {1.0f, 1.0f};
    counter.offset = {-220.0f, -70.0f};
    counter.size = {200.0f, 50.0f};
    // The anchor is a fraction of the screen and the offset is in pixels: 1280 - 220 = 1060 and
    // 720 - 70 = 650. The size does not scale with the screen.
    EXPECT_EQ(counter.rectOn({1280.0f, 720.0f}), glm::vec4(1060.0f, 650.0f, 200.0f, 50.0f));
    EXPECT_EQ(counter.rectOn({800.0f, 480.0f}), glm::vec4(580.0f, 410.0f, 200.0f, 50.0f));
}

TEST(TextAnchor, NamesAndFractions) {
    // Fractions run from left to right and from bottom to top, so upper is y = 1.
    EXPECT_EQ(anchorFraction(textAnchorFromName("upperLeft")), glm::vec2(0.0f, 1.0f));
    EXPECT_EQ(anchorFraction(textAnchorFromName("middleCenter")), glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(anchorFraction(textAnchorFromName("lowerRight")), glm::vec2(1.0f, 0.0f));
    // An unknown name yields the fallback passed as second argument.
    EXPECT_EQ(textAnchorFromName("sideways", TextAnchor::MiddleCenter), TextAnchor::MiddleCenter);
}

}  // namespace
}  // namespace sw
