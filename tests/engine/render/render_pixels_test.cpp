#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>

#include "app/window/camera_views.h"
#include "engine/camera/camera.h"
#include "engine/render/internal/glyph_atlas.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh_cache.h"
#include "engine/visual/visual.h"
#include "render_fixture.h"
#include "showcase_scene.h"

namespace sw {
namespace {

using test::RenderFixture;

constexpr int kHudLayer = 5;

bool near(glm::ivec4 a, glm::ivec4 b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string str(glm::ivec4 p) {
    return fmt::format("({}, {}, {})", p.r, p.g, p.b);
}

class RenderPixels : public RenderFixture {};

TEST_P(RenderPixels, TheHudViewDrawsOverTheFlightViewAndEachViewShowsOnlyItsLayers) {
    Scene& s = scene([](Scene& sc) {
        SceneObject& box = sc.createObject("box");
        box.setPosition({0, 0, 10});
        box.setLocalScale({4, 4, 1});
        auto& mr = box.add<MeshRenderer>();
        mr.mesh = MeshRef{"cube"};
        mr.color = {1, 0, 0, 1};
        // A HUD button in the middle of the screen, on the HUD layer only.
        SceneObject& button = sc.createObject("button");
        button.setLayer(kHudLayer);
        button.setPosition({160, 120, 0});
        auto& sr = button.add<SpriteRenderer>();
        sr.size = {40, 40};
        sr.color = {0, 1, 0, 1};
    });
    RenderView flight = perspectiveView({0, 0, 0}, 0.0f);
    flight.layerMask = ~(1u << kHudLayer);
    RenderView hud = screenView(1.0f);
    hud.layerMask = 1u << kHudLayer;
    // Handed over in the wrong order: depth decides.
    const Image img = draw(s, {hud, flight});

    EXPECT_TRUE(near(pixel(img, 160, 120), {0, 255, 0, 255}))
        << "HUD sprite over the box: " << str(pixel(img, 160, 120));
    const glm::ivec4 boxPixel = pixel(img, 160 - 30, 120);
    EXPECT_GT(boxPixel.r, 60) << "the lit box beside the sprite: " << str(boxPixel);
    EXPECT_LT(boxPixel.g, 30) << str(boxPixel);
    const glm::ivec4 sky = pixel(img, 160, 2);
    EXPECT_GT(sky.b, sky.r) << "the sky above, bluer than red: " << str(sky);
    EXPECT_EQ(renderer->stats().layers, 2u);
}

// The HUD view clears only depth. Without a mesh of its own it neither clears nor tests
// depth, so its sprites show however deep they stand; with one, the mesh hides what stands
// behind it.
TEST_P(RenderPixels, AHudViewTestsDepthOnlyAgainstItsOwnMeshes) {
    Scene& s = scene([](Scene& sc) {
        SceneObject& box = sc.createObject("near box");
        box.setPosition({0, 0, 2});
        box.setLocalScale({3, 3, 1});
        auto& mr = box.add<MeshRenderer>();
        mr.mesh = MeshRef{"cube"};
        mr.color = {1, 0, 0, 1};
        // Near the HUD camera's far clip: deeper than the near box is in the world view.
        SceneObject& deep = sc.createObject("deep sprite");
        deep.setLayer(kHudLayer);
        deep.setPosition({100, 120, 88});
        auto& sr = deep.add<SpriteRenderer>();
        sr.size = {40, 40};
        sr.color = {0, 1, 0, 1};
        // A HUD mesh in front of a second sprite.
        SceneObject& cover = sc.createObject("hud mesh");
        cover.setLayer(kHudLayer);
        cover.setPosition({220, 120, 0});
        cover.setLocalScale({40, 40, 1});
        auto& cm = cover.add<MeshRenderer>();
        cm.mesh = MeshRef{"cube"};
        cm.color = {0, 0, 1, 1};
        SceneObject& hidden = sc.createObject("hidden sprite");
        hidden.setLayer(kHudLayer);
        hidden.setPosition({220, 120, 50});
        auto& hr = hidden.add<SpriteRenderer>();
        hr.size = {20, 20};
        hr.color = {0, 1, 0, 1};
    });
    RenderView flight = perspectiveView({0, 0, 0}, 0.0f);
    flight.layerMask = ~(1u << kHudLayer);
    RenderView hud = screenView(1.0f);
    hud.layerMask = 1u << kHudLayer;
    const Image img = draw(s, {flight, hud});

    EXPECT_TRUE(near(pixel(img, 100, 120), {0, 255, 0, 255}))
        << "the deep sprite over the near box: " << str(pixel(img, 100, 120));
    const glm::ivec4 covered = pixel(img, 220, 120);
    EXPECT_LT(covered.g, 60) << "the HUD mesh hides the sprite behind it: " << str(covered);
    EXPECT_GT(covered.b, covered.g) << str(covered);
}

TEST_P(RenderPixels, TheScenesCamerasDrawInDepthOrderWithTheirClearsAndMasks) {
    Scene& s = scene([](Scene& sc) {
        // The HUD camera comes first in the scene but draws second.
        SceneObject& hudCam = sc.createObject("HUD camera");
        hudCam.setPosition({0, 0, -10});
        auto& hud = hudCam.add<Camera>();
        hud.orthographic = true;
        hud.orthographicSize = 5.0f;
        hud.depth = 1;
        hud.clearMode = "depth";
        hud.cullingMask = 1 << kHudLayer;
        SceneObject& mainCam = sc.createObject("Main Camera");
        auto& cam = mainCam.add<Camera>();
        cam.cullingMask = ~(1 << kHudLayer);
        cam.clearMode = "color";
        cam.backgroundColor = {0, 0, 1, 1};

        SceneObject& box = sc.createObject("box");
        box.setPosition({0, 0, 10});
        box.setLocalScale({3, 3, 3});
        auto& mr = box.add<MeshRenderer>();
        mr.mesh = MeshRef{"cube"};
        mr.color = {1, 0, 0, 1};
        // A HUD sprite in the upper right, 2 units wide; the box does not reach there.
        SceneObject& icon = sc.createObject("icon");
        icon.setLayer(kHudLayer);
        icon.setPosition({5, 3, 0});
        auto& sr = icon.add<SpriteRenderer>();
        sr.size = {2, 2};
        sr.color = {0, 1, 0, 1};
        // On the HUD layer in front of the main camera: only the HUD camera shows it.
        SceneObject& ghost = sc.createObject("ghost");
        ghost.setLayer(kHudLayer);
        ghost.setPosition({-5, -3, 0});
        auto& gs = ghost.add<SpriteRenderer>();
        gs.size = {2, 2};
        gs.color = {1, 1, 1, 1};
    });
    std::vector<RenderView> views;
    app::cameraViews(s, window->drawableSize(), views);
    ASSERT_EQ(views.size(), 2u);
    const Image img = draw(s, views);
    // Orthographic half-height 5 over 240 rows: 24 pixels a unit; (5, 3) is at (280, 48).
    EXPECT_TRUE(near(pixel(img, 280, 48), {0, 255, 0, 255})) << str(pixel(img, 280, 48));
    EXPECT_GT(pixel(img, 160, 120).r, 60) << "the box in the middle: " << str(pixel(img, 160, 120));
    EXPECT_TRUE(near(pixel(img, 10, 10), {0, 0, 255, 255}))
        << "the main camera's colour: " << str(pixel(img, 10, 10));
    // The HUD camera shows the ghost at (-5, -3) too: (40, 192); the main camera alone would not.
    EXPECT_TRUE(near(pixel(img, 40, 192), {255, 255, 255, 255})) << str(pixel(img, 40, 192));
    s.findOfType<Camera>()->setEnabled(false);  // the HUD camera goes
    views.clear();
    app::cameraViews(s, window->drawableSize(), views);
    const Image without = draw(s, views);
    EXPECT_TRUE(near(pixel(without, 280, 48), {0, 0, 255, 255})) << "no HUD without its camera";
    EXPECT_TRUE(near(pixel(without, 40, 192), {0, 0, 255, 255}))
        << "the main camera does not show the HUD layer";
}

TEST_P(RenderPixels, MeshesShowTheirOutsideLitByTheSun) {
    // The sun shines from behind the camera: the faces towards it are lit, the far faces
    // (seen only if the wrong side were culled) get the ambient light alone.
    struct Case {
        const char* name;
        glm::vec3 scale;  // a negative scale mirrors the box
    };
    for (const Case& c : {Case{"plain", {3, 3, 3}}, Case{"mirrored", {-3, 3, 3}}}) {
        Scene& s = scene([&](Scene& sc) {
            auto& light = sc.createObject("light").add<Lighting>();
            light.sunDirection = {0, 0, 1};
            light.sunColor = {1, 1, 1, 1};
            light.ambient = {0.1f, 0.1f, 0.1f, 1};
            light.fog = false;
            SceneObject& box = sc.createObject("box");
            box.setPosition({0, 0, 10});
            box.setLocalScale(c.scale);
            box.add<MeshRenderer>().mesh = MeshRef{"cube"};
        });
        RenderView v = perspectiveView({0, 0, 0});
        v.clear = ViewClear::SolidColor;
        const Image img = draw(s, {v});
        EXPECT_GT(pixel(img, 160, 120).r, 200) << c.name << ": " << str(pixel(img, 160, 120));
    }
}

TEST_P(RenderPixels, ASpriteShowsItsColourAndAlphaBlendsOverTheClear) {
    struct Case {
        glm::vec4 colour;
        glm::ivec4 expected;
    };
    const Case cases[] = {
        {{1, 1, 0, 1}, {255, 255, 0, 255}},
        {{1, 0, 0, 0.5f}, {128, 0, 128, 255}},  // half red over blue
        {{0, 0, 0, 0}, {0, 0, 255, 255}},       // fully faded: the clear shows
    };
    for (const Case& c : cases) {
        Scene& s = scene([&](Scene& sc) {
            SceneObject& o = sc.createObject("sprite");
            o.setPosition({100, 100, 0});
            auto& sr = o.add<SpriteRenderer>();
            sr.size = {50, 50};
            sr.color = c.colour;
        });
        RenderView v = screenView(0);
        v.clear = ViewClear::SolidColor;
        v.clearColor = {0, 0, 1, 1};
        const Image img = draw(s, {v});
        // (100, 100) from the bottom-left is row 240 - 100 from the top.
        EXPECT_TRUE(near(pixel(img, 100, 140), c.expected, 3))
            << "colour " << c.colour.r << "," << c.colour.g << "," << c.colour.b << ","
            << c.colour.a << " gave " << str(pixel(img, 100, 140));
        EXPECT_TRUE(near(pixel(img, 10, 10), {0, 0, 255, 255}, 1)) << "outside the sprite";
    }
}

// Lit pixels of a white-on-black image, and the image as a bit pattern.
int litPixels(const Image& img) {
    int n = 0;
    for (std::size_t i = 0; i < img.rgba.size(); i += 4) n += img.rgba[i] > 128;
    return n;
}
int differingPixels(const Image& a, const Image& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) n += (a.rgba[i] > 128) != (b.rgba[i] > 128);
    return n;
}

TEST_P(RenderPixels, ChineseTextDrawsGlyphsNotBoxes) {
    auto drawText = [&](const std::string& text) {
        Scene& s = scene([&](Scene& sc) {
            auto& t = sc.createObject("label").add<UiText>();
            t.text = text;
            t.fontSize = 64;
            t.offset = {40, 60};
            t.size = {240, 120};
            t.alignment = "middleCenter";
        });
        RenderView v = screenView(0);
        v.clear = ViewClear::SolidColor;
        v.clearColor = {0, 0, 0, 1};
        return draw(s, {v});
    };
    // A character no font has: the main face's .notdef box.
    const Image box = drawText("\U0010FFFD");
    ASSERT_GT(litPixels(box), 50) << "the box itself draws";
    std::vector<Image> glyphs;
    for (const char* c : {"你", "摧", "毁", "高", "度", "秒", "载"}) {
        glyphs.push_back(drawText(c));
        EXPECT_GT(litPixels(glyphs.back()), 150) << c << " draws something";
        EXPECT_GT(differingPixels(glyphs.back(), box), 100) << c << " is not the box";
    }
    // Boxes would all look alike; glyphs differ from one another.
    for (std::size_t i = 0; i + 1 < glyphs.size(); ++i)
        EXPECT_GT(differingPixels(glyphs[i], glyphs[i + 1]), 100)
            << "glyphs " << i << " and " << i + 1;
}

TEST_P(RenderPixels, ThreeDTextStandsInTheWorldFacingTheCamera) {
    Scene& s = scene([](Scene& sc) {
        SceneObject& o = sc.createObject("altitude");
        o.setPosition({0, 0, 10});
        auto& t = o.add<TextLabel3D>();
        t.text = "高度 120 M";
        t.characterSize = 1.5f;
        t.anchor = "middleCenter";
        t.alignment = "center";
        t.color = {1, 1, 0, 1};
    });
    RenderView v = perspectiveView({0, 0, 0});
    v.clear = ViewClear::SolidColor;
    const Image img = draw(s, {v});
    // Yellow pixels around the middle of the screen, none near the edges.
    int middle = 0, edges = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const glm::ivec4 p = pixel(img, x, y);
            if (p.r < 128 || p.g < 128 || p.b > 100) continue;
            (std::abs(x - 160) < 120 && std::abs(y - 120) < 40 ? middle : edges)++;
        }
    EXPECT_GT(middle, 200);
    EXPECT_EQ(edges, 0);
}

TEST_P(RenderPixels, ALabelJustInFrontOfItsPanelDrawsOverIt) {
    // The label's origin, at its left end, is farther from the eye than the panel's middle,
    // but nearer along the view: it must come out on top.
    Scene& s = scene([](Scene& sc) {
        SceneObject& panel = sc.createObject("panel");
        panel.setPosition({0, 0, 10});
        auto& p = panel.add<SpriteRenderer>();
        p.size = {8, 2};
        p.color = {0, 0, 0, 0.9f};
        SceneObject& label = sc.createObject("label");
        label.setPosition({-3.5f, 0, 9.95f});
        auto& t = label.add<TextLabel3D>();
        t.text = "MMMMMMMM";
        t.characterSize = 1.2f;
        t.anchor = "middleLeft";
    });
    RenderView v = perspectiveView({0, 0, 0});
    v.clear = ViewClear::SolidColor;
    v.clearColor = {0, 0, 1, 1};
    const Image img = draw(s, {v});
    int bright = 0;
    for (int y = 100; y < 140; ++y)
        for (int x = 60; x < 260; ++x) bright += pixel(img, x, y).g > 200;
    EXPECT_GT(bright, 300) << "white text over the dark panel";
}

TEST_P(RenderPixels, ParticlesDrawAsBillboardsWhereTheyAre) {
    Scene& s = scene([](Scene& sc) {
        SceneObject& o = sc.createObject("smoke");
        o.setPosition({-3, 0, 10});  // left half of the screen
        auto& ps = o.add<ParticleSystem>();
        ps.burstCount = 30;
        ps.emissionRate = 0;
        ps.speed = 0.2f;
        ps.size = 1.5f;
        ps.lifetime = 5.0f;
        ps.color = {1, 1, 1, 1};
    });
    test::runFrames(engine, 3);
    auto* ps = s.findOfType<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    ASSERT_GT(ps->particleCount(), 0u);
    RenderView v = perspectiveView({0, 0, 0});
    v.clear = ViewClear::SolidColor;
    const Image img = draw(s, {v});
    int left = 0, right = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (pixel(img, x, y).r > 60) (x < kWidth / 2 ? left : right)++;
    EXPECT_GT(left, 100);
    EXPECT_EQ(right, 0);
}

TEST_P(RenderPixels, TheGlyphAtlasGrowsAndEarlierTextStillDraws) {
    // Many large Chinese characters overflow the first atlas image.
    std::string many;
    for (char32_t c = 0x4E00; c < 0x4E00 + 300; ++c) {
        // UTF-8 of a BMP character: three bytes.
        many += static_cast<char>(0xE0 | (c >> 12));
        many += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        many += static_cast<char>(0x80 | (c & 0x3F));
    }
    Scene& s = scene([&](Scene& sc) {
        auto& first = sc.createObject("first").add<UiText>();
        first.text = "你";
        first.fontSize = 64;
        first.offset = {10, 150};
        auto& crowd = sc.createObject("crowd").add<UiText>();
        crowd.text = many;
        crowd.fontSize = 60;
        crowd.offset = {400, 0};  // off screen: laid out, not seen
    });
    RenderView v = screenView(0);
    v.clear = ViewClear::SolidColor;
    const int before = renderer->glyphs().size().y;
    const Image img = draw(s, {v});
    EXPECT_GT(renderer->glyphs().size().y, before);
    // "你" hangs below (10, 150): rows 90 to about 170 from the top.
    int lit = 0;
    for (int y = 80; y < 200; ++y)
        for (int x = 0; x < 100; ++x) lit += pixel(img, x, y).r > 128;
    EXPECT_GT(lit, 150) << "the first glyph still draws after the atlas grew";
}

TEST_P(RenderPixels, TheShowcaseLevelDrawsItsGroundHudAndTextWithinBudget) {
    Scene& s = scene(test::buildShowcase);
    test::runFrames(engine, 30);  // smoke rises
    std::vector<RenderView> views;
    app::cameraViews(s, window->drawableSize(), views);
    const Image img = draw(s, views);
    std::string error;
    const std::string file =
        fmt::format("{}/render-showcase-{}.png", STRIKEWING_BINARY_DIR, test::apiName(GetParam()));
    EXPECT_TRUE(savePng(file, img, error)) << error;  // for people to look at
    EXPECT_EQ(renderer->stats().layers, 3u) << "flight view, HUD, screen text";
    EXPECT_LT(renderer->stats().draws, 60u);
    for (const LogLine& line : engine.log().lines())
        ADD_FAILURE() << "every asset is found: " << line.text;
    // The lower half is ground (the terrain and runway), not sky.
    const glm::ivec4 ground = pixel(img, 160, 230);
    EXPECT_FALSE(ground.b > ground.r + 40 && ground.b > ground.g)
        << "ground, not sky: " << str(ground);
}

INSTANTIATE_TEST_SUITE_P(Apis, RenderPixels, ::testing::Values(GlApi::Desktop, GlApi::Es),
                         [](const auto& info) { return std::string(test::apiName(info.param)); });

}  // namespace
}  // namespace sw
