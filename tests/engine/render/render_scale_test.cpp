// The render scale: the world views drawn into a smaller picture and stretched over the
// window, the HUD view and the screen text drawn after at the window's own resolution.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/visual/visual.h"
#include "render_fixture.h"

namespace sw {
namespace {

constexpr int kHudLayer = 5;

class RenderScale : public test::RenderFixture {
  protected:
    // Pixels of row y between columns x0 and x1 whose colour is near neither end's: how
    // far an edge between the two is smeared.
    static int smearedPixels(const Image& img, int y, int x0, int x1) {
        const glm::ivec4 a = pixel(img, x0, y), b = pixel(img, x1, y);
        auto far = [](glm::ivec4 p, glm::ivec4 q) {
            return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30;
        };
        int n = 0;
        for (int x = x0; x <= x1; ++x) {
            const glm::ivec4 p = pixel(img, x, y);
            n += far(p, a) && far(p, b);
        }
        return n;
    }
};

TEST_P(RenderScale, TheWorldIsDrawnSmallerAndStretchedWhileTheHudStaysSharp) {
    Scene& s = scene([](Scene& sc) {
        SceneObject& box = sc.createObject("box");
        box.setPosition({0, 0, 10});
        box.setLocalScale({4, 4, 1});
        auto& mr = box.add<MeshRenderer>();
        mr.mesh = MeshRef{"cube"};
        mr.color = {1, 0, 0, 1};
        // A HUD panel over the box's left part, on the HUD layer only.
        SceneObject& panel = sc.createObject("panel");
        panel.setLayer(kHudLayer);
        panel.setPosition({160, 120, 0});
        auto& sr = panel.add<SpriteRenderer>();
        sr.size = {40, 40};
        sr.color = {0, 1, 0, 1};
    });
    RenderView world = perspectiveView({0, 0, 0}, 0.0f);
    world.layerMask = ~(1u << kHudLayer);
    RenderView hud = screenView(1.0f);
    hud.layerMask = 1u << kHudLayer;

    struct Case {
        float scale;
        bool worldSmeared;
    };
    for (const Case c : {Case{1.0f, false}, Case{0.5f, true}, Case{0.6f, true}}) {
        SCOPED_TRACE(fmt::format("render scale {}", c.scale));
        renderer->setRenderScale(c.scale);
        const Image img = draw(s, {world, hud});
        // The box's right edge (near x = 204) against the sky, along the middle row.
        const int worldEdge = smearedPixels(img, 120, 194, 214);
        if (c.worldSmeared)
            EXPECT_GE(worldEdge, 1) << "the world's edge, stretched from a smaller picture";
        else
            EXPECT_EQ(worldEdge, 0) << "the world's edge at full resolution";
        // The panel's left edge (x = 140) over the box, and its top edge (row 100).
        EXPECT_EQ(smearedPixels(img, 120, 130, 150), 0) << "the HUD's edge stays sharp";
        EXPECT_TRUE(std::abs(pixel(img, 160, 120).g - 255) < 4) << "the panel's green";
        EXPECT_GT(pixel(img, 120, 120).r, 60) << "the lit box beside the panel";
        const glm::ivec4 sky = pixel(img, kWidth - 2, 2);
        EXPECT_GT(sky.b, sky.r) << "the sky reaches the window's far corner";
        EXPECT_EQ(img.width, kWidth);
        EXPECT_EQ(img.height, kHeight);
    }
    renderer->setRenderScale(1.0f);
}

INSTANTIATE_TEST_SUITE_P(Apis, RenderScale, ::testing::Values(GlApi::Desktop, GlApi::Es),
                         [](const auto& info) { return test::apiName(info.param); });

}  // namespace
}  // namespace sw
