// Decals: flat meshes lying on others (a runway's paint on its asphalt, the runway on the
// ground) show over them wherever the two overlap, whichever of the two is drawn first, seen
// along the ground from just above it and from far off and high.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/lighting.h"
#include "engine/render/mesh_cache.h"
#include "engine/visual/visual.h"
#include "render_fixture.h"

namespace sw {
namespace {

class Decals : public test::RenderFixture {};

struct Rect {
    float x0, x1, z0, z1;
};

// A flat rectangle over x/z at height y, facing up, as a grid of cells × cells squares (the
// ground is many triangles, each with depths of its own to interpolate).
MeshData flatRect(Rect r, float y, int cells = 1) {
    MeshData m;
    for (int row = 0; row <= cells; ++row)
        for (int col = 0; col <= cells; ++col) {
            MeshVertex v;
            v.position = {r.x0 + (r.x1 - r.x0) * static_cast<float>(col) / cells, y,
                          r.z0 + (r.z1 - r.z0) * static_cast<float>(row) / cells};
            v.normal = {0, 1, 0};
            m.vertices.push_back(v);
        }
    const auto at = [&](int col, int row) {
        return static_cast<std::uint32_t>(row * (cells + 1) + col);
    };
    for (int row = 0; row < cells; ++row)
        for (int col = 0; col < cells; ++col)
            for (std::uint32_t i : {at(col, row), at(col, row + 1), at(col + 1, row),
                                    at(col + 1, row), at(col, row + 1), at(col + 1, row + 1)})
                m.indices.push_back(i);
    m.boundsMin = {r.x0, y, r.z0};
    m.boundsMax = {r.x1, y, r.z1};
    return m;
}

TEST_P(Decals, ADecalShowsOverTheSurfaceItLiesOnWhicheverDrawsFirst) {
    const glm::vec4 kSurface{0.8f, 0.1f, 0.1f, 1}, kDecal{0.1f, 0.8f, 0.1f, 1};
    const Rect big{-1000, 1000, -1000, 1000};
    struct Case {
        const char* name;
        Rect surface, decal;
        glm::vec3 eye, lookAt;
        Rect overlap;  // where both lie, a little inside
    };
    const Rect strip{-20, 20, 10, 60}, farStrip{-60, 60, 780, 880};
    const glm::vec3 low{0, 2, 0}, lowAhead{0, 0, 40}, high{0, 300, 0}, highAhead{0, 0, 830};
    const Case cases[] = {
        // The big surface is nearest and draws first, the decal over it.
        {"decal drawn second, along the ground", big, strip, low, lowAhead, strip},
        // The decal is the big one and draws first; the surface comes after it.
        {"decal drawn first, along the ground", strip, big, low, lowAhead, strip},
        {"decal drawn first, far off", farStrip, big, high, highAhead, farStrip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer->meshes().put("surface", flatRect(c.surface, 0.0f, 64));
        renderer->meshes().put("decal", flatRect(c.decal, 0.0f));
        Scene& s = scene([&](Scene& sc) {
            auto& light = sc.createObject("light").add<Lighting>();
            light.fog = false;
            light.sunColor = {0, 0, 0, 1};
            light.ambient = {1, 1, 1, 1};
            auto& surface = sc.createObject("surface").add<MeshRenderer>();
            surface.mesh = MeshRef{"surface"};
            surface.color = kSurface;
            auto& decal = sc.createObject("decal").add<MeshRenderer>();
            decal.mesh = MeshRef{"decal"};
            decal.color = kDecal;
            decal.decal = 1;
        });
        RenderView v = perspectiveView(c.eye);
        v.view = glm::lookAtLH(c.eye, c.lookAt, glm::vec3(0, 1, 0));
        v.clear = ViewClear::SolidColor;
        const Image img = draw(s, {v});
        // Points over the overlap, kept off its rim, as pixels.
        int checked = 0, shown = 0;
        std::string wrong;
        for (int i = 1; i < 10; ++i)
            for (int k = 1; k < 10; ++k) {
                const glm::vec3 p{c.overlap.x0 + (c.overlap.x1 - c.overlap.x0) * 0.1f * i, 0.0f,
                                  c.overlap.z0 + (c.overlap.z1 - c.overlap.z0) * 0.1f * k};
                const glm::vec4 clip = v.projection * v.view * glm::vec4(p, 1.0f);
                const glm::vec2 ndc = glm::vec2(clip) / clip.w;
                const int x = static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth);
                const int y = static_cast<int>((0.5f - ndc.y * 0.5f) * kHeight);
                if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) continue;
                ++checked;
                const glm::ivec4 px = pixel(img, x, y);
                if (px.g > 150 && px.r < 60)
                    ++shown;
                else if (wrong.empty())
                    wrong = fmt::format("({}, {}) is ({}, {}, {})", x, y, px.r, px.g, px.b);
            }
        EXPECT_GT(checked, 40);
        EXPECT_EQ(shown, checked) << wrong;
    }
}

INSTANTIATE_TEST_SUITE_P(Apis, Decals, ::testing::Values(GlApi::Desktop, GlApi::Es),
                         [](const auto& info) { return test::apiName(info.param); });

}  // namespace
}  // namespace sw
