// The sky at every pitch of the camera: the view's clear gives the ground colour below the
// horizon band and the sky pass the rest, and together they must read as the one gradient
// the lighting describes, from the ground colour below through the horizon to the zenith.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/lighting.h"
#include "render_fixture.h"

namespace sw {
namespace {

class Sky : public test::RenderFixture {};

// The sky's colour in a direction of this elevation (sine of the angle above the horizon).
glm::vec3 skyColour(const Lighting& l, float e) {
    const glm::vec3 horizon(l.skyHorizon), zenith(l.skyZenith), ground(l.skyGround);
    return e >= 0.0f ? glm::mix(horizon, zenith, std::sqrt(e))
                     : glm::mix(horizon, ground, std::clamp(-e * 6.0f, 0.0f, 1.0f));
}

TEST_P(Sky, EveryPitchShowsTheGradientFromTheGroundColourThroughTheHorizonToTheZenith) {
    const Scene& s = scene([](Scene&) {});
    const Lighting light;  // a scene without one is lit as a default Lighting
    for (const float pitch : {-80.0f, -35.0f, -12.0f, 0.0f, 8.0f, 25.0f, 50.0f, 88.0f}) {
        SCOPED_TRACE(fmt::format("pitch {} degrees", pitch));
        RenderView v = perspectiveView({0, 40, 0});
        const float p = glm::radians(pitch);
        const glm::vec3 forward(0, std::sin(p), std::cos(p));
        v.view = glm::lookAtLH(v.position, v.position + forward, glm::vec3(0, 1, 0));
        const Image img = draw(s, {v});
        const glm::mat4 toWorld = glm::inverse(v.projection * v.view);
        for (int y = 2; y < kHeight; y += 6) {
            // The ray through the middle of this row of the centre column.
            const float ndcY = 1.0f - 2.0f * (static_cast<float>(y) + 0.5f) / kHeight;
            const glm::vec4 a = toWorld * glm::vec4(0, ndcY, -1, 1);
            const glm::vec4 b = toWorld * glm::vec4(0, ndcY, 1, 1);
            const glm::vec3 ray = glm::normalize(glm::vec3(b) / b.w - glm::vec3(a) / a.w);
            const glm::ivec3 want(glm::round(skyColour(light, ray.y) * 255.0f));
            const glm::ivec4 got = pixel(img, kWidth / 2, y);
            EXPECT_NEAR(got.r, want.r, 10) << "row " << y << " at elevation " << ray.y;
            EXPECT_NEAR(got.g, want.g, 10) << "row " << y << " at elevation " << ray.y;
            EXPECT_NEAR(got.b, want.b, 10) << "row " << y << " at elevation " << ray.y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Apis, Sky, ::testing::Values(GlApi::Desktop, GlApi::Es),
                         [](const auto& info) { return test::apiName(info.param); });

}  // namespace
}  // namespace sw
