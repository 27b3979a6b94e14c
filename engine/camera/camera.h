#pragma once
// The camera module: cameras (what the renderer draws through, and what screen points
// are cast through), the scene's list of them with the main camera, and the audio
// listener marker.
//
// A camera looks along its object's +z with +y up. Screen points are pixels from the
// bottom-left corner of the screen (Engine::screenSize()); the camera covers its
// viewport, a rectangle in fractions of the screen. Its view matrix maps the world into
// the camera's own axes (x right, y up, z ahead: left-handed, as the world is), and its
// projection takes those to OpenGL clip space (depth -1 at the near plane, 1 at the far).
//
// Scene-file names: "Camera" and "AudioListener", with the fields below.

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>

#include "engine/camera/audio_listener.h"
#include "engine/camera/ray.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace sw {

class Scene;

// What a camera does to its viewport before it draws: paint the sky, fill with its
// background colour, keep what earlier cameras drew and clear depth only (a HUD over the
// flight view), or nothing at all. Scene files spell them "sky", "color", "depth", "none".
enum class CameraClear { Sky, Color, DepthOnly, Nothing };
// An unknown name reads as `fallback`.
CameraClear cameraClearFromName(std::string_view name, CameraClear fallback = CameraClear::Sky);

class Camera : public Component {
  public:
    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, in degrees
    float orthographicSize = 5.0f;  // half the height of the view, in world units
    // The narrowest shape (width / height) the view keeps (0: none): on a viewport
    // narrower than that the view grows taller (an orthographic view's height, a
    // perspective view's field of view) until it spans the same width, so a menu laid out
    // for 800x480 keeps its sides on a square or tall window.
    float minimumAspect = 0.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float depth = 0.0f;  // cameras draw from low depth to high
    std::string clearMode = "sky";
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    int cullingMask = -1;                        // bit n shows layer n
    glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height, fractions of the screen

    CameraClear clear() const { return cameraClearFromName(clearMode); }
    bool seesLayer(int layer) const;
    std::uint32_t layerMask() const { return static_cast<std::uint32_t>(cullingMask); }

    // The viewport in pixels (x, y from the bottom-left, width, height).
    glm::vec4 pixelRect(glm::vec2 screen) const;
    float aspect(glm::vec2 screen) const;
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
    // How much taller than its own size the view is drawn on a viewport of this aspect.
    float widening(float aspect) const;
    // Half the height of an orthographic view, and the tangent of half the vertical field
    // of view of a perspective one, on a viewport of this aspect.
    float halfHeight(float aspect) const { return orthographicSize * widening(aspect); }
    float halfFovTangent(float aspect) const;

    // The ray from the near plane through a screen point; with no screen size given, the
    // engine's screen.
    Ray screenPointToRay(glm::vec2 pixel) const;
    Ray screenPointToRay(glm::vec2 pixel, glm::vec2 screen) const;
    // x, y: the screen point of a world point; z: its distance ahead of the camera
    // (negative behind it).
    glm::vec3 worldToScreenPoint(glm::vec3 world) const;
    glm::vec3 worldToScreenPoint(glm::vec3 world, glm::vec2 screen) const;
    glm::vec2 screenSize() const;

    void onEnable() override;
    void onDisable() override;
    static void describe(Fields<Camera>& f);
};

// The enabled camera on an active object tagged "MainCamera" (the first one enabled, if
// several); failing that, the enabled perspective camera of the highest depth (the first
// enabled among equals). Null if there is none.
inline constexpr const char* kMainCameraTag = "MainCamera";
Camera* mainCamera(Scene& scene);

void registerCameraComponents(ComponentRegistry& registry);

}  // namespace sw
