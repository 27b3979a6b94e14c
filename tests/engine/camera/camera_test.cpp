/*
 * Checks the camera's geometry and the choice between cameras. The geometry tests put cameras in a
 * bare scene without an engine and compare screenPointToRay with hand-worked directions, with
 * worldToScreenPoint and with the view and projection matrices. The choice of the main camera and
 * the depth order are tested in a scene loaded by an engine, by switching cameras off one at a
 * time. The last test covers settings read from text and bits, and the field names the component
 * registry knows.
 */
#include "engine/camera/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera/camera_list.h"
#include "engine/math/math.h"
#include "support/test_engine.h"

namespace sw {
namespace {

// 16:9, so the aspect is 1.778. Pixels count from the lower-left corner: y 720 is the top edge.
constexpr glm::vec2 kScreen{1280.0f, 720.0f};

// Adds a new object on each call, so a loop fills the scene with cameras of one name. The scene
// owns the camera, and the reference is good only while the scene lives.
Camera& cameraAt(Scene& s, glm::vec3 position, glm::vec3 euler, std::string name = "camera") {
    SceneObject& o = s.createObject(std::move(name));
    o.setLocalPosition(position);
    o.setLocalRotation(eulerToRotation(euler));
    return o.add<Camera>();
}

TEST(Camera, APerspectiveRayThroughTheScreenCentreIsTheCameraForwardAxis) {
    Scene s(nullptr, "S");
    for (glm::vec3 euler : {glm::vec3(0, 0, 0), glm::vec3(20, 30, 10), glm::vec3(-45, 200, 0),
                            glm::vec3(0, 90, 75)}) {
        // The two screens differ in aspect, 16:9 and 5:3. The centre ray must not depend on it.
        for (glm::vec2 screen : {kScreen, glm::vec2(800, 480)}) {
            Camera& c = cameraAt(s, {3, 4, 5}, euler);
            c.fieldOfView = 40.0f;
            const Ray ray = c.screenPointToRay(screen * 0.5f, screen);
            const glm::vec3 forward = c.object().forward();
            EXPECT_LT(glm::length(ray.direction - forward), 1e-5f)
                << euler.x << " " << euler.y << " " << euler.z;
            // The ray starts on the near plane and not at the camera's position, so it cannot hit
            // what the camera clips away in front.
            EXPECT_LT(glm::length(ray.origin - (glm::vec3(3, 4, 5) + forward * c.nearClip)), 1e-5f);
        }
    }
}

// Hand-worked rays: a 90-degree view reaches as far sideways as ahead at the top edge.
TEST(Camera, RaysThroughTheViewportEdgesSpanTheFieldOfView) {
    Scene s(nullptr, "S");
    Camera& c = cameraAt(s, {0, 0, 0}, {0, 0, 0});
    c.fieldOfView = 90.0f;
    struct Case {
        glm::vec2 pixel;
        glm::vec3 towards;
    };
    const float aspect = kScreen.x / kScreen.y;
    // Half of 90 degrees is 45, whose tangent is 1, so the top edge is one up for each unit ahead.
    // The right edge is 1.778 across for each unit ahead, and the corner joins both.
    for (const Case& k : {Case{{640, 720}, {0, 1, 1}}, Case{{640, 0}, {0, -1, 1}},
                          Case{{1280, 360}, {aspect, 0, 1}}, Case{{0, 0}, {-aspect, -1, 1}}}) {
        const Ray ray = c.screenPointToRay(k.pixel, kScreen);
        EXPECT_LT(glm::length(ray.direction - glm::normalize(k.towards)), 1e-5f)
            << k.pixel.x << ", " << k.pixel.y;
    }
    // A camera on the right half of the screen has its centre there.
    c.viewport = {0.5f, 0.0f, 0.5f, 1.0f};
    // The right half spans pixels 640 to 1280, so its centre is at 640 + 320 = 960.
    EXPECT_LT(glm::length(c.screenPointToRay({960, 360}, kScreen).direction - glm::vec3(0, 0, 1)),
              1e-5f);
}

// What the renderer draws with (its matrices) and what rays are cast through must agree.
TEST(Camera, ScreenPointsRaysAndMatricesAgree) {
    Scene s(nullptr, "S");
    for (bool orthographic : {false, true}) {
        Camera& c = cameraAt(s, {-2, 7, 1}, {15, -40, 5});
        c.orthographic = orthographic;
        c.orthographicSize = 8.0f;
        c.minimumAspect = 2.5f;  // wider than this viewport: the view grows taller
        c.viewport = {0.1f, 0.2f, 0.8f, 0.7f};
        // The projection takes the aspect of the viewport, not of the screen: 1024 by 504 pixels,
        // or 2.03.
        const glm::mat4 viewProjection = c.projectionMatrix(c.aspect(kScreen)) * c.viewMatrix();
        // Works out to x 128, y 144, width 1024 and height 504. The three pixels below lie inside
        // it.
        const glm::vec4 rect = c.pixelRect(kScreen);
        for (glm::vec2 pixel : {glm::vec2(640, 360), glm::vec2(200, 600), glm::vec2(1100, 150)}) {
            const Ray ray = c.screenPointToRay(pixel, kScreen);
            // A point well along the ray. Its distance is arbitrary, but it has to lie between the
            // clip planes for the depth checks below.
            const glm::vec3 world = ray.at(37.0f);
            const glm::vec3 back = c.worldToScreenPoint(world, kScreen);
            EXPECT_LT(glm::length(glm::vec2(back) - pixel), 1e-2f) << orthographic;
            const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
            // The divide brings a perspective point to the -1 to 1 range. For an orthographic
            // camera w is 1 and it changes nothing.
            const glm::vec2 ndc = glm::vec2(clip) / clip.w;
            // Maps -1 to 1 onto the viewport's rectangle, as the graphics viewport does. An ndc x
            // of 0 gives 128 + 0.5 * 1024 = 640.
            const glm::vec2 drawn{rect.x + (ndc.x + 1) * 0.5f * rect.z,
                                  rect.y + (ndc.y + 1) * 0.5f * rect.w};
            EXPECT_LT(glm::length(drawn - pixel), 1e-2f) << orthographic;
            // Depth between the near and far planes runs from -1 to 1, the OpenGL convention.
            EXPECT_GT(clip.z / clip.w, -1.0f);
            EXPECT_LT(clip.z / clip.w, 1.0f);
        }
        const glm::vec3 behind = c.object().position() - c.object().forward() * 3.0f;
        // The z of a screen point is the signed distance along the camera's forward axis, so a
        // caller can tell a point behind the camera by its sign.
        EXPECT_NEAR(c.worldToScreenPoint(behind, kScreen).z, -3.0f, 1e-4f);
    }
}

// A menu laid out for 800x480 keeps its sides in view on any window: on a narrower one
// the view grows taller (an orthographic height, a perspective field of view) so that its
// edges reach as far sideways as at 800x480; a wider one shows more at the sides.
TEST(Camera, AMinimumAspectGrowsTheViewOnNarrowScreens) {
    Scene s(nullptr, "S");
    Camera& c = cameraAt(s, {0, 0, 0}, {0, 0, 0});
    c.orthographicSize = 6.0f;
    c.fieldOfView = 40.0f;
    c.minimumAspect = 800.0f / 480.0f;
    // Half of the 40-degree field of view: the perspective view's half height at distance 1, about
    // 0.364.
    const float t = std::tan(glm::radians(20.0f));
    struct Case {
        glm::vec2 screen;
        float halfWidth, halfHeight;  // of the orthographic view; the perspective's, at z 1
    };
    for (bool orthographic : {true, false}) {
        c.orthographic = orthographic;
        // The half height before any growth, so one table of ratios serves both kinds of camera.
        const float unit = orthographic ? 6.0f : t;
        // At 600x600 the aspect is 1, below 5/3, so the height grows by (5/3) / 1 and the width
        // comes out at 5/3. At 480x800 it is 0.6: the height grows by (5/3) / 0.6 = 25/9, and 25/9
        // * 0.6 is 5/3 again. At 1280x720 the aspect is wide enough and the height stays 1.
        for (const Case& k :
             {Case{{800, 480}, 5.0f / 3.0f, 1.0f}, Case{{1280, 720}, 16.0f / 9.0f, 1.0f},
              Case{{600, 600}, 5.0f / 3.0f, 5.0f / 3.0f},
              Case{{480, 800}, 5.0f / 3.0f, 25.0f / 9.0f}}) {
            const Ray right = c.screenPointToRay({k.screen.x, k.screen.y * 0.5f}, k.screen);
            const Ray top = c.screenPointToRay({k.screen.x * 0.5f, k.screen.y}, k.screen);
            // Orthographic rays are parallel, so the edge shows in where the ray starts.
            // Perspective rays spread, so it shows in their slope, scaled to distance 1.
            const float x = orthographic ? right.origin.x : right.direction.x / right.direction.z;
            const float y = orthographic ? top.origin.y : top.direction.y / top.direction.z;
            EXPECT_NEAR(x, k.halfWidth * unit, 1e-4f)
                << orthographic << " " << k.screen.x << "x" << k.screen.y;
            EXPECT_NEAR(y, k.halfHeight * unit, 1e-4f)
                << orthographic << " " << k.screen.x << "x" << k.screen.y;
        }
    }
}

TEST(Camera, TheMainCameraIsTheTaggedOneElseTheDeepestPerspectiveOne) {
    Engine engine;
    test::addScene(engine, "S", [](Scene& s) {
        cameraAt(s, {}, {}, "low").depth = 0;
        cameraAt(s, {}, {}, "high").depth = 3;
        Camera& hud = cameraAt(s, {}, {}, "hud");
        hud.depth = 10;
        hud.orthographic = true;
        // The lowest depth of the four, so when it wins it can only be by its tag.
        cameraAt(s, {}, {}, "tagged").depth = -1;
    });
    ASSERT_TRUE(engine.loadSceneNow("S"));
    Scene& s = *engine.scene();
    SceneObject& tagged = *s.find("tagged");
    // No camera has the tag yet. The HUD is deeper, 10 against 3, but is passed over because it is
    // orthographic.
    EXPECT_EQ(&mainCamera(s)->object(), s.find("high"));
    tagged.setTag(kMainCameraTag);
    EXPECT_EQ(&mainCamera(s)->object(), &tagged);
    // A disabled camera loses its claim in spite of the tag, and so does a camera on an inactive
    // object below.
    tagged.get<Camera>()->setEnabled(false);
    EXPECT_EQ(&mainCamera(s)->object(), s.find("high"));
    s.find("high")->setActive(false);
    EXPECT_EQ(&mainCamera(s)->object(), s.find("low"));

    std::vector<Camera*> order;
    // Lists from the lowest depth up, which puts the deepest last. Unlike the main camera's choice
    // it takes orthographic cameras too, and it leaves out the two switched off above.
    s.findSystem<CameraList>()->byDepth(order);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(&order[0]->object(), s.find("low"));
    EXPECT_EQ(&order[1]->object(), s.find("hud"));
}

TEST(Camera, ClearModesAndLayersReadFromTheirFields) {
    Scene s(nullptr, "S");
    Camera& c = cameraAt(s, {}, {});
    EXPECT_EQ(c.clear(), CameraClear::Sky);
    // The mode is kept as text and read at each call. A word it does not know, such as "sideways",
    // gives the sky and no error.
    for (auto [name, mode] :
         {std::pair{"color", CameraClear::Color}, std::pair{"depth", CameraClear::DepthOnly},
          std::pair{"none", CameraClear::Nothing}, std::pair{"sideways", CameraClear::Sky}}) {
        c.clearMode = name;
        EXPECT_EQ(c.clear(), mode) << name;
    }
    c.cullingMask = (1 << 0) | (1 << 5);
    EXPECT_TRUE(c.seesLayer(5));
    EXPECT_FALSE(c.seesLayer(4));
    // Layer 40 has no bit in a 32-bit mask, and shifting an int that far is undefined in C++. The
    // answer has to be a plain no.
    EXPECT_FALSE(c.seesLayer(40));

    ComponentRegistry registry;
    registerCameraComponents(registry);
    ASSERT_NE(registry.find("AudioListener"), nullptr);
    const ComponentType* type = registry.find("Camera");
    ASSERT_NE(type, nullptr);
    // Fields are looked up by these exact names, so renaming one here or in the registration
    // breaks the match.
    for (const char* field :
         {"orthographic", "fieldOfView", "orthographicSize", "nearClip", "farClip", "depth",
          "clearMode", "backgroundColor", "cullingMask", "viewport"})
        EXPECT_NE(type->field(field), nullptr) << field;
}

}  // namespace
}  // namespace sw
