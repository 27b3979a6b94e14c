// A textured ground seen from above: its texture shows up close and, far off, gives way to
// its average colour without a seam, where the renderer stops sampling it at all; it
// repeats over the whole ground; and the distance fog covers the far ground, textured or
// plain, in the fog's own colour.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/lighting.h"
#include "engine/render/mesh_cache.h"
#include "engine/render/texture_cache.h"
#include "engine/visual/visual.h"
#include "render_fixture.h"

namespace sw {
namespace {

class GroundDetail : public test::RenderFixture {};

// A flat grid over x/z, big enough (and of enough triangles) to be cut into ground cells.
MeshData groundGrid(float side, int cells) {
    MeshData m;
    const float step = side / static_cast<float>(cells);
    for (int r = 0; r <= cells; ++r)
        for (int c = 0; c <= cells; ++c) {
            MeshVertex v;
            v.position = {-side * 0.5f + step * static_cast<float>(c), 0.0f,
                          step * static_cast<float>(r)};
            v.uv = {static_cast<float>(c) / static_cast<float>(cells),
                    static_cast<float>(r) / static_cast<float>(cells)};
            m.vertices.push_back(v);
        }
    const auto at = [&](int c, int r) { return static_cast<std::uint32_t>(r * (cells + 1) + c); };
    for (int r = 0; r < cells; ++r)
        for (int c = 0; c < cells; ++c)
            for (std::uint32_t i : {at(c, r), at(c, r + 1), at(c + 1, r), at(c + 1, r),
                                    at(c, r + 1), at(c + 1, r + 1)})
                m.indices.push_back(i);
    m.boundsMin = {-side * 0.5f, 0.0f, 0.0f};
    m.boundsMax = {side * 0.5f, 0.0f, side};
    return m;
}

// Black and white stripes two texels wide: their average is mid grey.
Image stripes() {
    Image img;
    img.width = img.height = 256;
    img.rgba.resize(256 * 256 * 4);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            std::uint8_t* p = &img.rgba[static_cast<std::size_t>((y * 256 + x) * 4)];
            p[0] = p[1] = p[2] = (x / 2) % 2 ? 255 : 0;
            p[3] = 255;
        }
    return img;
}

TEST_P(GroundDetail, TheTextureShowsNearAndFadesToItsAverageFarOff) {
    renderer->meshes().put("ground", groundGrid(4000.0f, 64));
    renderer->textures().put("stripes", stripes());
    const auto ground = [](glm::vec4 tint, const char* texture) {
        return [=](Scene& sc) {
            auto& light = sc.createObject("light").add<Lighting>();
            light.fog = false;
            auto& mr = sc.createObject("ground").add<MeshRenderer>();
            mr.mesh = MeshRef{"ground"};
            mr.color = tint;
            if (texture) mr.texture = TextureRef{texture};
        };
    };
    RenderView v = perspectiveView({0, 25, 0});
    const glm::vec3 forward = glm::normalize(glm::vec3(0, -0.36f, 1));
    v.view = glm::lookAtLH(v.position, v.position + forward, glm::vec3(0, 1, 0));
    v.clear = ViewClear::SolidColor;
    const Image textured = draw(scene(ground({1, 1, 1, 1}, "stripes")), {v});
    // The same ground untextured, tinted with the stripes' average.
    const Image plain = draw(scene(ground({0.5f, 0.5f, 0.5f, 1}, nullptr)), {v});

    const glm::mat4 toWorld = glm::inverse(v.projection * v.view);
    int nearRows = 0, farRows = 0;
    for (int y = 0; y < kHeight; ++y) {
        const float ndcY = 1.0f - 2.0f * (static_cast<float>(y) + 0.5f) / kHeight;
        const glm::vec4 a = toWorld * glm::vec4(0, ndcY, -1, 1);
        const glm::vec4 b = toWorld * glm::vec4(0, ndcY, 1, 1);
        const glm::vec3 ray = glm::normalize(glm::vec3(b) / b.w - glm::vec3(a) / a.w);
        if (ray.y >= -0.01f) continue;  // the horizon and the sky
        const float distance = v.position.y / -ray.y;
        if (distance > 3500.0f) continue;  // past the ground's far edge
        if (distance < 40.0f) {
            // Up close the stripes: light and dark texels along the row.
            int darkest = 255, lightest = 0;
            for (int x = 100; x < 220; ++x) {
                darkest = std::min(darkest, pixel(textured, x, y).r);
                lightest = std::max(lightest, pixel(textured, x, y).r);
            }
            EXPECT_GT(lightest - darkest, 60) << "row " << y << " at " << distance;
            ++nearRows;
        } else if (distance > 250.0f) {
            for (int x = 0; x < kWidth; x += 20)
                EXPECT_NEAR(pixel(textured, x, y).r, pixel(plain, x, y).r, 4)
                    << "row " << y << " at " << distance << ", column " << x;
            ++farRows;
        }
    }
    EXPECT_GT(nearRows, 20);
    EXPECT_GT(farRows, 15);
}

// The ground's texture coordinates run in world units over the tile's size, as the game's
// terrain and runway do: far from the origin the texture repeats, so the ground under the
// eye shows its stripes, not its edge texels stretched out.
TEST_P(GroundDetail, TheTextureTilesAcrossTheWholeGround) {
    MeshData grid = groundGrid(4000.0f, 64);
    constexpr float kTileUnits = 8.0f;
    for (MeshVertex& vertex : grid.vertices)
        vertex.uv = glm::vec2(vertex.position.x, vertex.position.z) / kTileUnits;
    renderer->meshes().put("ground", grid);
    renderer->textures().put("stripes", stripes());
    const auto ground = [](Scene& sc) {
        sc.createObject("light").add<Lighting>().fog = false;
        auto& mr = sc.createObject("ground").add<MeshRenderer>();
        mr.mesh = MeshRef{"ground"};
        mr.texture = TextureRef{"stripes"};
    };
    for (const glm::vec3 eye : {glm::vec3(3, 6, 3), glm::vec3(1200, 6, 1500)}) {
        SCOPED_TRACE(fmt::format("eye at {} {}", eye.x, eye.z));
        RenderView v = perspectiveView(eye);
        v.view = glm::lookAtLH(eye, eye + glm::vec3(0, -1, 0.05f), glm::vec3(0, 0, 1));
        v.clear = ViewClear::SolidColor;
        const Image img = draw(scene(ground), {v});
        int darkest = 255, lightest = 0;
        for (int x = 0; x < kWidth; ++x) {
            darkest = std::min(darkest, pixel(img, x, kHeight / 2).r);
            lightest = std::max(lightest, pixel(img, x, kHeight / 2).r);
        }
        EXPECT_GT(lightest - darkest, 60) << "the stripes under the eye";
    }
}

TEST_P(GroundDetail, TheFogCoversTheFarGroundTexturedOrPlain) {
    // Fine enough that the fog, worked out at the corners, is none or full on every row
    // checked: within 34 of the eye no corner is past the fog's start, beyond 66 none is
    // short of its end. Cells of 125: the ground within 200 of the eye draws textured.
    renderer->meshes().put("ground", groundGrid(1000.0f, 256));
    renderer->textures().put("stripes", stripes());
    constexpr float kFogStart = 40.0f, kFogEnd = 60.0f;
    struct Case {
        const char* texture;
    };
    for (const Case c : {Case{nullptr}, Case{"stripes"}}) {
        SCOPED_TRACE(c.texture ? "textured ground" : "plain ground");
        Scene& s = scene([&](Scene& sc) {
            auto& light = sc.createObject("light").add<Lighting>();
            light.fogColor = {1.0f, 0.0f, 1.0f, 1.0f};
            light.fogStart = kFogStart;
            light.fogEnd = kFogEnd;
            auto& mr = sc.createObject("ground").add<MeshRenderer>();
            mr.mesh = MeshRef{"ground"};
            mr.color = {0.2f, 0.8f, 0.2f, 1.0f};
            if (c.texture) mr.texture = TextureRef{c.texture};
        });
        RenderView v = perspectiveView({0, 10, 0});
        const glm::vec3 forward = glm::normalize(glm::vec3(0, -0.36f, 1));
        v.view = glm::lookAtLH(v.position, v.position + forward, glm::vec3(0, 1, 0));
        v.clear = ViewClear::SolidColor;
        const Image img = draw(s, {v});

        const glm::mat4 toWorld = glm::inverse(v.projection * v.view);
        int nearRows = 0, farRows = 0;
        for (int y = 0; y < kHeight; ++y) {
            const float ndcY = 1.0f - 2.0f * (static_cast<float>(y) + 0.5f) / kHeight;
            const glm::vec4 a = toWorld * glm::vec4(0, ndcY, -1, 1);
            const glm::vec4 b = toWorld * glm::vec4(0, ndcY, 1, 1);
            const glm::vec3 ray = glm::normalize(glm::vec3(b) / b.w - glm::vec3(a) / a.w);
            if (ray.y >= -0.01f) continue;  // the horizon and the sky
            const float distance = v.position.y / -ray.y;
            if (distance > 300.0f) continue;  // the cells by the eye and the next
            for (int x = 0; x < kWidth; x += 16) {
                const glm::ivec4 p = pixel(img, x, y);
                const std::string where = fmt::format("row {} at {:.0f}, column {}: {} {} {}", y,
                                                      distance, x, p.r, p.g, p.b);
                if (distance < 34.0f) {
                    EXPECT_LT(p.r, 100) << "no fog this near, " << where;
                } else if (distance > 66.0f) {
                    EXPECT_TRUE(p.r >= 250 && p.g <= 5 && p.b >= 250) << "all fog, " << where;
                }
            }
            nearRows += distance < 34.0f;
            farRows += distance > 66.0f;
        }
        EXPECT_GT(nearRows, 10);
        EXPECT_GT(farRows, 10);
    }
}

INSTANTIATE_TEST_SUITE_P(Apis, GroundDetail, ::testing::Values(GlApi::Desktop, GlApi::Es),
                         [](const auto& info) { return test::apiName(info.param); });

}  // namespace
}  // namespace sw
