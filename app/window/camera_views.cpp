/*
 * Builds the renderer's list of views from a scene's cameras, in the order the camera list gives
 * them. Inactive cameras and those with an empty viewport are left out.
 */
#include "app/window/camera_views.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/camera/camera_list.h"
#include "engine/core/scene.h"

namespace sw::app {

namespace {

ViewClear viewClearOf(CameraClear c) {
    switch (c) {
        case CameraClear::Sky:
            return ViewClear::Sky;
        case CameraClear::Color:
            return ViewClear::SolidColor;
        case CameraClear::DepthOnly:
            return ViewClear::DepthOnly;
        case CameraClear::Nothing:
            return ViewClear::Nothing;
    }
    // Falls back to the sky for a value outside the enum's cases.
    return ViewClear::Sky;
}

}  // namespace

void cameraViews(const Scene& scene, glm::ivec2 drawable, std::vector<RenderView>& out) {
    // Cleared before the early return, so a scene without a camera list yields no views rather
    // than the last frame's.
    out.clear();
    const CameraList* list = scene.findSystem<CameraList>();
    if (!list) return;
    const glm::vec2 screen(drawable);
    for (const Camera* c : list->cameras()) {
        if (!c->isActiveAndEnabled()) continue;
        const glm::vec4 px = c->pixelRect(screen);
        RenderView v;
        // Each number is rounded by itself, halves away from zero: 640.5 becomes 641.
        v.viewport = {static_cast<int>(std::lround(px.x)), static_cast<int>(std::lround(px.y)),
                      static_cast<int>(std::lround(px.z)), static_cast<int>(std::lround(px.w))};
        // Tested after rounding, so a width of 0.4 pixels is dropped too.
        if (v.viewport.z <= 0 || v.viewport.w <= 0) continue;
        v.view = c->viewMatrix();
        v.projection = c->projectionMatrix(c->aspect(screen));
        v.position = c->object().position();
        v.clear = viewClearOf(c->clear());
        v.clearColor = c->backgroundColor;
        v.layerMask = c->layerMask();
        v.depth = c->depth;
        out.push_back(v);
    }
}

}  // namespace sw::app
