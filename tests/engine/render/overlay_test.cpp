// A GUI's triangles laid over the frame: clipped run by run, in display units stretched
// over the drawable (a HiDPI window's points), blended over what is there.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "render_fixture.h"

namespace sw {
namespace {

using test::RenderFixture;

class GuiOverlay : public RenderFixture {};

// Two corners of a rectangle as two triangles' vertices, in one colour.
void addRectangle(std::vector<OverlayVertex>& v, std::vector<std::uint16_t>& i, glm::vec2 lo,
                  glm::vec2 hi, std::uint32_t colour) {
    const auto b = static_cast<std::uint16_t>(v.size());
    v.push_back({lo, {0, 0}, colour});
    v.push_back({{hi.x, lo.y}, {1, 0}, colour});
    v.push_back({hi, {1, 1}, colour});
    v.push_back({{lo.x, hi.y}, {0, 1}, colour});
    for (int k : {0, 1, 2, 0, 2, 3}) i.push_back(static_cast<std::uint16_t>(b + k));
}

TEST_P(GuiOverlay, EachRunDrawsInsideItsClipInDisplayUnitsBlendedOverTheFrame) {
    const std::uint8_t full = 255;
    const GLuint white = renderer->setOverlayCoverage({1, 1}, {&full, 1});
    // The display is half the drawable each way: a unit is two pixels.
    const glm::vec2 display(kWidth / 2, kHeight / 2);
    std::vector<OverlayVertex> vertices;
    std::vector<std::uint16_t> indices;
    addRectangle(vertices, indices, {0, 0}, display, 0xFF0000FFu);  // opaque red
    addRectangle(vertices, indices, {0, 0}, display, 0x8000FF00u);  // half green
    const std::vector<OverlayRun> runs = {
        {white, true, {10, 10, 50, 30}, 0, 6},     // pixels 20-100 across, 20-60 down
        {white, true, {100, 60, 140, 100}, 6, 6},  // pixels 200-280, 120-200
    };
    const OverlayList list{vertices, indices, runs};

    renderer->beginFrame(window->drawableSize());
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer->drawOverlay(display, {&list, 1});
    const Image img = renderer->readPixels();

    struct Probe {
        int x, yFromTop;
        glm::ivec4 expected;
        const char* where;
    };
    const Probe probes[] = {
        {22, 22, {255, 0, 0, 255}, "the first run's clip, top left"},
        {97, 57, {255, 0, 0, 255}, "the first run's clip, bottom right"},
        {240, 160, {0, 128, 0, 255}, "the second run's clip: half green over black"},
        {17, 40, {0, 0, 0, 255}, "left of the first clip"},
        {60, 63, {0, 0, 0, 255}, "under the first clip"},
        {240, 100, {0, 0, 0, 255}, "over the second clip"},
        {300, 230, {0, 0, 0, 255}, "a corner outside both"},
    };
    for (const Probe& p : probes) {
        const glm::ivec4 got = pixel(img, p.x, p.yFromTop);
        const glm::ivec4 off = glm::abs(got - p.expected);
        EXPECT_LE(std::max({off.r, off.g, off.b}), 2)
            << p.where << ": " << got.r << "," << got.g << "," << got.b;
    }
}

INSTANTIATE_TEST_SUITE_P(Apis, GuiOverlay, ::testing::Values(GlApi::Desktop, GlApi::Es),
                         [](const auto& info) { return test::apiName(info.param); });

}  // namespace
}  // namespace sw
