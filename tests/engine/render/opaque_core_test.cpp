// The opaque core: the rectangle found on the CPU (a table against hand-worked answers),
// and on real GL, sprites drawn with their core unblended against the same sprites
// drawn blended whole.

#include "engine/render/internal/opaque_core.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/gtc/quaternion.hpp>

#include "engine/visual/visual.h"
#include "render_fixture.h"

namespace sw {
namespace {

// An image whose texels are `alpha` inside `rect` and 0 outside, white.
Image imageWith(int w, int h, TexelRect rect, std::uint8_t alpha = 255) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(static_cast<std::size_t>(w * h * 4), 255);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool in = x >= rect.x0 && x < rect.x1 && y >= rect.y0 && y < rect.y1;
            img.rgba[static_cast<std::size_t>((y * w + x) * 4 + 3)] = in ? alpha : 0;
        }
    return img;
}

TEST(OpaqueCore, TheLargestOpaqueRectangle) {
    struct Case {
        const char* name;
        Image image;
        TexelRect expected;
    };
    Image lShape = imageWith(8, 8, {0, 0, 8, 2});  // a bar across the top ...
    for (int y = 2; y < 8; ++y) lShape.rgba[static_cast<std::size_t>((y * 8 + 1) * 4 + 3)] = 255;
    Image almost = imageWith(6, 4, {0, 0, 6, 4});
    almost.rgba[static_cast<std::size_t>((2 * 6 + 3) * 4 + 3)] = 254;  // one texel short of opaque
    const Case cases[] = {
        {"all opaque", imageWith(5, 3, {0, 0, 5, 3}), {0, 0, 5, 3}},
        {"a block inside", imageWith(16, 16, {3, 4, 13, 11}), {3, 4, 13, 11}},
        {"nothing opaque", imageWith(4, 4, {0, 0, 4, 4}, 254), {}},
        {"... and a post down column 1: the bar is larger", lShape, {0, 0, 8, 2}},
        {"a 254 texel splits it", almost, {0, 0, 6, 2}},
        {"one texel", imageWith(3, 3, {1, 1, 2, 2}), {1, 1, 2, 2}},
    };
    for (const Case& c : cases) EXPECT_EQ(largestOpaqueRect(c.image), c.expected) << c.name;
}

TEST(OpaqueCore, TheSafeAreaKeepsBilinearReadsInsideAndReachesTheImagesEdges) {
    const std::optional<glm::vec4> inner = bilinearSafeArea({4, 2, 12, 8}, {16, 10});
    ASSERT_TRUE(inner);
    // Texel coordinates 4.5 + 1/16 to 11.5 - 1/16 across, 2.5 + 1/16 to 7.5 - 1/16 down.
    EXPECT_FLOAT_EQ(inner->x, 4.5625f / 16);
    EXPECT_FLOAT_EQ(inner->z, 11.4375f / 16);
    EXPECT_FLOAT_EQ(inner->y, 2.5625f / 10);
    EXPECT_FLOAT_EQ(inner->w, 7.4375f / 10);
    const std::optional<glm::vec4> whole = bilinearSafeArea({0, 0, 16, 10}, {16, 10});
    ASSERT_TRUE(whole);
    EXPECT_EQ(*whole, glm::vec4(0, 0, 1, 1)) << "edges clamp: the whole of an opaque image";
    EXPECT_FALSE(bilinearSafeArea({3, 0, 4, 10}, {16, 10})) << "one texel wide: every read "
                                                               "takes a neighbour in";
    EXPECT_FALSE(bilinearSafeArea({}, {16, 10}));
}

// Sprites on the screen, each drawn with a texture whose core is opaque and with its twin
// whose core has alpha 254 (drawn blended whole): the pictures must match.
class OpaqueSprites : public test::RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        folder = std::filesystem::temp_directory_path() /
                 fmt::format("sw-opaque-core-{}-{}", ::getpid(), test::apiName(GetParam()));
        std::filesystem::create_directories(folder);
        // 256 texels a side: a coloured pattern, opaque over [28, 228) with a band of
        // alpha 128 and a clear edge round it, so that reads across the core's edge show.
        for (const std::uint8_t coreAlpha : {255, 254}) {
            Image img = imageWith(256, 256, {0, 0, 256, 256});
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < 256; ++x) {
                    std::uint8_t* p = &img.rgba[static_cast<std::size_t>((y * 256 + x) * 4)];
                    p[0] = static_cast<std::uint8_t>(x);
                    p[1] = static_cast<std::uint8_t>(y);
                    p[2] = static_cast<std::uint8_t>(255 - ((x * 7 + y * 3) & 255));
                    const int edge = std::min({x, y, 255 - x, 255 - y});
                    p[3] = edge >= 28 ? coreAlpha : edge >= 12 ? 128 : 0;
                }
            std::string error;
            ASSERT_TRUE(savePng(folder / fmt::format("core{}.png", coreAlpha), img, error))
                << error;
        }
        std::string error;
        ASSERT_TRUE(
            savePng(folder / "see-through.png", imageWith(64, 64, {0, 0, 64, 64}, 128), error))
            << error;
        RendererConfig config;
        config.textureFolders = {folder};
        renderer = std::make_unique<Renderer>(window->api(), config, engine.log());
        ASSERT_TRUE(renderer->ok());
    }
    void TearDown() override {
        RenderFixture::TearDown();
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }

    struct Placement {
        glm::vec2 centre;
        float side;
        float degrees = 0.0f;
        bool flipX = false, flipY = false;
    };
    Image drawSprite(const std::string& texture, const Placement& at, glm::vec4 colour) {
        Scene& s = scene([&](Scene& sc) {
            SceneObject& o = sc.createObject("sprite");
            o.setPosition({at.centre, 0});
            o.setLocalRotation(glm::angleAxis(glm::radians(at.degrees), glm::vec3(0, 0, 1)));
            auto& sr = o.add<SpriteRenderer>();
            sr.texture = TextureRef{texture};
            sr.size = {at.side, at.side};
            sr.color = colour;
            sr.flipX = at.flipX;
            sr.flipY = at.flipY;
        });
        RenderView v = screenView(0);
        v.clear = ViewClear::SolidColor;
        v.clearColor = {0, 0, 0, 1};
        return draw(s, {v});
    }

    std::filesystem::path folder;
};

TEST_P(OpaqueSprites, TheCoreDrawsUnblendedTheVeryPixelsBlendingGives) {
    // Magnified, near their own size and minified onto the next mip levels; on whole and
    // half pixels; flipped; turned.
    const Placement placements[] = {
        {{160, 120}, 230},
        {{160, 120}, 180},
        {{160.5f, 119.5f}, 128},
        {{141.3f, 97.7f}, 100.6f},
        {{160, 120}, 300},
        {{150, 110}, 128, 0, true, false},
        {{170, 125}, 150, 0, false, true},
        {{160, 120}, 150, 30},
        {{160.25f, 120.75f}, 140, 90},
    };
    for (const Placement& at : placements) {
        const std::string where = fmt::format(
            "{} px at ({}, {}) turned {}{}{}", at.side, at.centre.x, at.centre.y, at.degrees,
            at.flipX ? " flipped across" : "", at.flipY ? " flipped up" : "");
        const Image whole = drawSprite("core254", at, {1, 1, 1, 1});
        const std::uint32_t wholeDraws = renderer->stats().draws;
        const Image cut = drawSprite("core255", at, {1, 1, 1, 1});
        EXPECT_GT(renderer->stats().draws, wholeDraws) << where << ": the core goes on its own";
        int worst = 0, differing = 0;
        glm::ivec2 worstAt{0};
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const glm::ivec4 d = glm::abs(pixel(cut, x, y) - pixel(whole, x, y));
                const int m = std::max({d.r, d.g, d.b});
                differing += m > 0;
                if (m > worst) worst = m, worstAt = {x, y};
            }
        // The twin's core is 254/255 of the way opaque, a level or two darker after the
        // filter's rounding; a read across the core's edge drawn unblended is tens off.
        EXPECT_LE(worst, 2) << where << ": " << differing << " pixels differ, worst by " << worst
                            << " at (" << worstAt.x << ", " << worstAt.y << ") from the top left";
    }
}

TEST_P(OpaqueSprites, SeeThroughSpritesStillBlend) {
    struct Case {
        const char* name;
        const char* texture;
        glm::vec4 colour;
        glm::ivec4 centre;  // over the black clear
    };
    const Case cases[] = {
        {"an opaque core under a half-faded colour", "core255", {1, 1, 1, 0.5f}, {64, 64, 0, 255}},
        {"a see-through texture under an opaque colour",
         "see-through",
         {1, 1, 1, 1},
         {128, 128, 128, 255}},
    };
    for (const Case& c : cases) {
        const Image img = drawSprite(c.texture, {{160, 120}, 256}, c.colour);
        const glm::ivec4 p = pixel(img, 160, 120);
        // The core's texel at the centre is (128, 128, 127): halved over black.
        EXPECT_LE(std::abs(p.r - c.centre.r), 2) << c.name << ": red " << p.r;
        EXPECT_LE(std::abs(p.g - c.centre.g), 2) << c.name << ": green " << p.g;
        EXPECT_EQ(renderer->stats().draws, 1u) << c.name << ": drawn whole, blended";
    }
}

INSTANTIATE_TEST_SUITE_P(Apis, OpaqueSprites, ::testing::Values(GlApi::Desktop, GlApi::Es),
                         [](const auto& info) { return std::string(test::apiName(info.param)); });

}  // namespace
}  // namespace sw
