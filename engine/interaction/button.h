#pragma once
// The 3D button test: cast a ray from a screen point (the pointer's or a touch's)
// through a camera, take the first collider hit, and compare its object with a button:
// an object, an object name or a tag. The ray has no length limit and sees every layer
// (a HUD camera's buttons are hit by what stands in front of them, whatever it draws).

#include <glm/vec2.hpp>
#include <optional>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/physics/raycast_hit.h"

namespace sw {

class Camera;
class Scene;
struct Ray;

// What a hit is compared with. A name or tag is held as a view: pass the game's named
// constants (or anything that outlives the target).
class ButtonTarget {
  public:
    ButtonTarget() = default;                                     // no button: matches nothing
    ButtonTarget(const SceneObject* object) : object_(object) {}  // NOLINT: a button is an object
    ButtonTarget(const ObjectRef& object) : object_(object) {}    // NOLINT: or a reference to one
    static ButtonTarget named(std::string_view name) { return ButtonTarget(By::Name, name); }
    static ButtonTarget tagged(std::string_view tag) { return ButtonTarget(By::Tag, tag); }

    // A hit on a removed object, or a target object that is gone, never matches.
    bool matches(const RaycastHit& hit) const;
    bool matches(const std::optional<RaycastHit>& hit) const { return hit && matches(*hit); }

  private:
    enum class By { Object, Name, Tag };
    ButtonTarget(By by, std::string_view text) : by_(by), text_(text) {}
    By by_ = By::Object;
    ObjectRef object_;
    std::string_view text_;
};

// The first collider under a screen point as seen through the camera, and the first on a
// ray the camera cast already (for a script that keeps the ray too).
std::optional<RaycastHit> hitThrough(const Camera& camera, glm::vec2 screenPoint);
std::optional<RaycastHit> hitAlong(const Camera& camera, const Ray& ray);
// The first collider under the pointer (pointer.h has the rest of what it did).
std::optional<RaycastHit> pointerHit(const Camera& camera);

// The first collider under a screen point as the player sees the whole screen: through
// the scene's enabled cameras, the highest depth first (the last listed first among
// equals), each seeing only its own layers and only inside its viewport. The first camera
// whose ray hits anything decides, as a HUD drawn over the view would.
std::optional<RaycastHit> hitThroughCameras(Scene& scene, glm::vec2 screenPoint);

}  // namespace sw
