/*
 * Converts between world space, the camera's viewport and screen pixels. The viewport is stored as
 * fractions of the screen; pixelRect() scales it, aspect() follows from that, and the aspect sets
 * how far the view is widened. The projection matrix and both point conversions share these
 * helpers, so picking stays in line with what is projected. Space is left-handed, with the camera
 * looking along +z. Enabled cameras put themselves in the scene's CameraList, from which
 * mainCamera() chooses.
 */
#include "engine/camera/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera/camera_list.h"
#include "engine/runtime/engine.h"

namespace sw {

CameraClear cameraClearFromName(std::string_view name, CameraClear fallback) {
    if (name == "sky") return CameraClear::Sky;
    if (name == "color") return CameraClear::Color;
    if (name == "depth") return CameraClear::DepthOnly;
    if (name == "none") return CameraClear::Nothing;
    return fallback;
}

bool Camera::seesLayer(int layer) const {
    // The range test comes first because shifting a 32-bit mask by a negative count or by 32 or
    // more is undefined.
    return layer >= 0 && layer < 32 && ((layerMask() >> layer) & 1u) != 0;
}

glm::vec4 Camera::pixelRect(glm::vec2 screen) const {
    return {viewport.x * screen.x, viewport.y * screen.y, viewport.z * screen.x,
            viewport.w * screen.y};
}

float Camera::aspect(glm::vec2 screen) const {
    const glm::vec4 rect = pixelRect(screen);
    // An empty viewport gives 1, which spares the callers a division by zero.
    return rect.w > 0.0f && rect.z > 0.0f ? rect.z / rect.w : 1.0f;
}

glm::mat4 Camera::viewMatrix() const {
    const SceneObject& o = object();
    // This is the inverse of the object's placement: move the camera to the origin, then undo its
    // rotation. The conjugate is the inverse only for a unit quaternion. The object's scale plays
    // no part.
    return glm::mat4_cast(glm::conjugate(o.rotation())) *
           glm::translate(glm::mat4(1.0f), -o.position());
}

float Camera::widening(float aspect) const {
    // Enlarges the view on narrow viewports so that the visible width does not shrink. With
    // minimumAspect 1.5 and aspect 1 the factor is 1.5, giving the same width as at aspect 1.5; at
    // aspect 2 it is 1.
    return aspect > 0.0f ? std::max(1.0f, minimumAspect / aspect) : 1.0f;
}

float Camera::halfFovTangent(float aspect) const {
    // The factor applies to the tangent, not the angle, because the visible extent grows in
    // proportion to the tangent.
    return std::tan(glm::radians(fieldOfView) * 0.5f) * widening(aspect);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    if (orthographic)
        return glm::orthoLH_NO(-halfHeight(aspect) * aspect, halfHeight(aspect) * aspect,
                               -halfHeight(aspect), halfHeight(aspect), nearClip, farClip);
    // glm takes the full vertical angle, so the widened tangent is turned back into one.
    return glm::perspectiveLH_NO(2.0f * std::atan(halfFovTangent(aspect)), aspect, nearClip,
                                 farClip);
}

glm::vec2 Camera::screenSize() const {
    return scene().hasEngine() ? engine().screenSize() : InputFrame{}.screenSize;
}

Ray Camera::screenPointToRay(glm::vec2 pixel) const {
    return screenPointToRay(pixel, screenSize());
}

// The inverse of worldToScreenPoint(). In a viewport starting at x 400 and 400 wide, pixel 600
// maps to 0, the centre. A viewport with no width or height uses the centre on that axis.
Ray Camera::screenPointToRay(glm::vec2 pixel, glm::vec2 screen) const {
    const glm::vec4 rect = pixelRect(screen);
    const float a = aspect(screen);
    // The point in the viewport, -1 to 1 each way.
    const glm::vec2 ndc{rect.z > 0.0f ? (pixel.x - rect.x) / rect.z * 2.0f - 1.0f : 0.0f,
                        rect.w > 0.0f ? (pixel.y - rect.y) / rect.w * 2.0f - 1.0f : 0.0f};
    const SceneObject& o = object();
    const glm::quat q = o.rotation();
    if (orthographic) {
        // Orthographic rays are parallel: the pixel shifts the origin on the near plane and the
        // direction stays the camera's forward.
        const glm::vec3 local{ndc.x * halfHeight(a) * a, ndc.y * halfHeight(a), nearClip};
        return {o.position() + q * local, q * glm::vec3(0.0f, 0.0f, 1.0f)};
    }
    const float t = halfFovTangent(a);
    // The point lies at depth 1, so multiplying by nearClip puts the origin on the near plane.
    // Only the direction is normalized; doing so before scaling would move the origin off that
    // plane.
    const glm::vec3 local{ndc.x * t * a, ndc.y * t, 1.0f};
    return {o.position() + q * (local * nearClip), glm::normalize(q * local)};
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 world) const {
    return worldToScreenPoint(world, screenSize());
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 world, glm::vec2 screen) const {
    const SceneObject& o = object();
    const glm::vec3 local = glm::conjugate(o.rotation()) * (world - o.position());
    const glm::vec4 rect = pixelRect(screen);
    const float a = aspect(screen);
    glm::vec2 ndc;
    if (orthographic) {
        ndc = {local.x / (halfHeight(a) * a), local.y / halfHeight(a)};
    } else {
        const float t = halfFovTangent(a);
        // Keeps the division finite for points level with the camera. The returned z is the
        // unaltered depth: it is negative behind the camera, where x and y come out mirrored, so
        // callers need its sign to tell whether a point is in front.
        const float z = std::abs(local.z) > 1e-6f ? local.z : 1e-6f;
        ndc = {local.x / (z * t * a), local.y / (z * t)};
    }
    return {rect.x + (ndc.x + 1.0f) * 0.5f * rect.z, rect.y + (ndc.y + 1.0f) * 0.5f * rect.w,
            local.z};
}

void Camera::onEnable() {
    // The list holds a plain pointer, which onDisable() takes out again.
    scene().system<CameraList>().cameras_.push_back(this);
}

void Camera::onDisable() {
    if (auto* list = scene().findSystem<CameraList>()) std::erase(list->cameras_, this);
}

void Camera::describe(Fields<Camera>& f) {
    f.add("orthographic", &Camera::orthographic)
        .add("fieldOfView", &Camera::fieldOfView)
        .add("orthographicSize", &Camera::orthographicSize)
        .add("minimumAspect", &Camera::minimumAspect)
        .add("nearClip", &Camera::nearClip)
        .add("farClip", &Camera::farClip)
        .add("depth", &Camera::depth)
        .add("clearMode", &Camera::clearMode)
        .add("backgroundColor", &Camera::backgroundColor)
        .add("cullingMask", &Camera::cullingMask)
        .add("viewport", &Camera::viewport);
}

// The first listed camera with the main tag wins, orthographic or not. Otherwise it is the
// perspective camera of greatest depth, and on a tie the one listed first, since the comparison is
// strict. The result is null if only untagged orthographic cameras are enabled.
Camera* mainCamera(Scene& scene) {
    const CameraList* list = scene.findSystem<CameraList>();
    if (!list) return nullptr;
    for (Camera* c : list->cameras())
        if (c->object().tag() == kMainCameraTag) return c;
    Camera* best = nullptr;
    for (Camera* c : list->cameras())
        if (!c->orthographic && (!best || c->depth > best->depth)) best = c;
    return best;
}

}  // namespace sw
