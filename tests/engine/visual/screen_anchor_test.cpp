/*
 * Checks that an anchored object keeps its distance from a corner, edge or the middle of the view,
 * whatever the screen's shape. The first two tests call placed directly with an aspect ratio. The
 * others load a scene, set the screen size on the input tracker and run a frame, after which the
 * object has to stand in its new place. Positions are relative to the parent, with the middle of
 * the view at (0, 0).
 */
#include "engine/visual/screen_anchor.h"

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "support/test_engine.h"

namespace sw {
namespace {

// A view 12 units tall (half height 6): 16 wide on 4:3, 28 on 21:9.
TEST(ScreenAnchor, KeepsItsCornerOfTheViewOnEveryShape) {
    struct Case {
        const char* anchor;
        glm::vec2 offset;
        float aspect;
        glm::vec2 expected;
    };
    // The place is the anchor point plus the offset. On 4:3 the half width is 6 * 4/3 = 8, so
    // lowerLeft is (-8, -6) and (1.5, 1) leads to (-6.5, -5). The offset keeps its sign on all
    // sides, so it has to be negative to lead inwards from the right or the top.
    for (const Case& c : {Case{"lowerLeft", {1.5f, 1.0f}, 4.0f / 3.0f, {-6.5f, -5.0f}},
                          Case{"lowerLeft", {1.5f, 1.0f}, 21.0f / 9.0f, {-12.5f, -5.0f}},
                          Case{"upperRight", {-1.0f, -0.8f}, 4.0f / 3.0f, {7.0f, 5.2f}},
                          Case{"upperRight", {-1.0f, -0.8f}, 16.0f / 9.0f, {9.6666667f, 5.2f}},
                          Case{"upperCenter", {0.0f, -1.0f}, 21.0f / 9.0f, {0.0f, 5.0f}},
                          Case{"middleRight", {-2.0f, 0.5f}, 5.0f / 3.0f, {8.0f, 0.5f}},
                          Case{"middleCenter", {0.0f, 0.0f}, 2.0f, {0.0f, 0.0f}}}) {
        ScreenAnchor a;
        a.anchor = c.anchor;
        a.offset = c.offset;
        a.halfHeight = 6.0f;
        const glm::vec3 p = a.placed({3.0f, 3.0f, 10.0f}, c.aspect);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.anchor << " at " << c.aspect;
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.anchor << " at " << c.aspect;
        EXPECT_EQ(p.z, 10.0f) << "the depth stays";
    }
}

TEST(ScreenAnchor, AnAxisSwitchedOffKeepsItsPosition) {
    ScreenAnchor lever;
    lever.anchor = "lowerLeft";
    lever.offset = {1.2f, 0.0f};
    lever.vertical = false;
    // Only x is placed, at -8 + 1.2 = -6.8; y stays as passed in.
    EXPECT_EQ(lever.placed({-9.3f, 0.7061f, 10.0f}, 4.0f / 3.0f), glm::vec3(-6.8f, 0.7061f, 10.0f));
    ScreenAnchor column;
    column.anchor = "upperLeft";
    column.offset = {0.0f, -1.0f};
    column.horizontal = false;
    // Only y is placed, at 6 - 1 = 5; x stays 2 however wide the view is.
    EXPECT_EQ(column.placed({2.0f, 0.0f, 1.0f}, 2.0f), glm::vec3(2.0f, 5.0f, 1.0f));
}

// Under a camera-like parent in a running engine: placed when enabled, placed again when
// the screen changes size.
TEST(ScreenAnchor, FollowsTheScreenAsItChangesSize) {
    Engine engine;
    engine.inputTracker().setScreenSize({1024.0f, 768.0f});
    Ref<ScreenAnchor> pause;
    test::addScene(engine, "S", [&](Scene& s) {
        SceneObject& view = s.createObject("view");
        // Far from the origin, so that mixing up local and world positions would show.
        view.setLocalPosition({10000.0f, 30.0f, 0.0f});
        SceneObject& button = s.createObject("pause", &view);
        button.setLocalPosition({0.0f, 0.0f, 10.0f});
        pause = &button.add<ScreenAnchor>();
        pause->anchor = "upperRight";
        pause->offset = {-1.0f, -1.0f};
    });
    ASSERT_TRUE(engine.loadSceneNow("S"));
    test::runFrames(engine, 1);
    const SceneObject& button = pause->object();
    // No half height is set and the parent has no camera, so the anchor's own default of 6
    // applies: 8 - 1 = 7 across and 30 + 6 - 1 = 35 up in the world.
    EXPECT_NEAR(button.localPosition().x, 7.0f, 1e-4f);
    EXPECT_NEAR(button.position().y, 35.0f, 1e-4f);
    engine.inputTracker().setScreenSize({2560.0f, 1080.0f});
    test::runFrames(engine, 1);
    EXPECT_NEAR(button.localPosition().x, 6.0f * 2560.0f / 1080.0f - 1.0f, 1e-4f);
    // The tolerance is wider than for the local position because floats near 10000 lie about 0.001
    // apart.
    EXPECT_NEAR(button.position().x, 10000.0f + 6.0f * 2560.0f / 1080.0f - 1.0f, 1e-3f);
    EXPECT_EQ(button.localPosition().z, 10.0f);
}

// Under a camera that keeps a 4:3 view: on a tall screen the view is 16 units wide and
// as tall as the screen's shape makes it, and the corner goes with it.
TEST(ScreenAnchor, KeepsToTheTallerViewOfACameraWithANarrowestShape) {
    Engine engine;
    engine.inputTracker().setScreenSize({720.0f, 1280.0f});
    Ref<ScreenAnchor> pause;
    test::addScene(engine, "S", [&](Scene& s) {
        SceneObject& view = s.createObject("view");
        auto& camera = view.add<Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 6.0f;
        camera.minimumAspect = 4.0f / 3.0f;
        // A plain object between camera and button: the anchor has to find the camera further up
        // than its direct parent.
        SceneObject& row = s.createObject("row", &view);
        SceneObject& button = s.createObject("pause", &row);
        pause = &button.add<ScreenAnchor>();
        pause->anchor = "upperRight";
        pause->offset = {-1.0f, -1.0f};
    });
    ASSERT_TRUE(engine.loadSceneNow("S"));
    test::runFrames(engine, 1);
    // The view keeps its width of 16, so its height follows from the screen: a half width of 8
    // divided by 0.5625 is about 14.22, and the button sits 1 below that.
    const float halfHeight = 6.0f * (4.0f / 3.0f) / (720.0f / 1280.0f);
    EXPECT_NEAR(pause->object().localPosition().x, 8.0f - 1.0f, 1e-4f);
    EXPECT_NEAR(pause->object().localPosition().y, halfHeight - 1.0f, 1e-4f);
    // As wide as 4:3 or wider, the view is 12 tall again.
    engine.inputTracker().setScreenSize({1280.0f, 720.0f});
    test::runFrames(engine, 1);
    // 16:9 is wider than the minimum of 4:3, so the camera's own half height of 6 holds again and
    // 6 - 1 = 5.
    EXPECT_NEAR(pause->object().localPosition().y, 5.0f, 1e-4f);
}

}  // namespace
}  // namespace sw
