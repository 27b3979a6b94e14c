#pragma once
// A scene's collision world (a scene system: scene.system<PhysicsWorld>(), made on first
// use). Each physics step, after the behaviours' physics hooks:
//   1. colliders and bodies take their objects' transforms;
//   2. Bullet steps the rigid bodies, whose poses go back to their objects;
//   3. the touching pairs are gathered: pairs in contact now, plus what each collider
//      that scripts moved crossed on its way from where the last step saw it (a convex
//      sweep, or a ray for meshes), so a fast projectile does not pass through a target;
//   4. pairs that were not touching at the last step report a first contact to the
//      scripts of both objects, each told the other object; a pair reports again only
//      after it has come apart. Nothing is reported from inside a Bullet callback.
//      A contact's normal points from the other object towards the one told, and its
//      relative velocity is the other's velocity less its own (a body's as it came in,
//      before the step stopped it; a moved collider's over the step).
//
// Two colliders that never moved do not report touching each other (scenery resting on
// terrain is no news), nor do colliders of one rigid body and its descendants.
// A collider enabled in the frame its object was made starts from where its object
// stands at the end of that frame, so a copy placed after it was made is not swept from
// its template's position; one enabled later starts from where it was enabled.
//
// Ray casts see every collider in the world as its object stands at the moment of the
// call. Layers above 31 match no mask but the all-layers one.

#include <cstdint>
#include <glm/vec3.hpp>
#include <limits>
#include <memory>
#include <optional>

#include "engine/core/scene_system.h"
#include "engine/physics/raycast_hit.h"

namespace sw {

class Collider;
class RigidBody;
class Scene;
class SceneObject;

class PhysicsWorld : public SceneSystem {
  public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The first collider along the ray whose object's layer is in the mask; a ray that
    // starts inside a collider does not hit that one.
    std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction,
                                      float maxDistance = kUnlimited,
                                      std::uint32_t layerMask = kAllLayers);
    // The object was placed, not moved: its colliders' next sweep starts where it is now.
    void resetSweep(const SceneObject& object);
    glm::vec3 gravity() const;
    void setGravity(glm::vec3 gravity);

    void physicsStep(double dt) override;
    void endFrame() override;
    void objectRemoved(SceneObject& object) override;

  private:
    friend class Collider;
    friend class RigidBody;
    void attach(Collider& collider);
    void detach(Collider& collider);
    void reshape(Collider& collider);
    void attach(RigidBody& body);
    void detach(RigidBody& body);
    std::uint64_t frame() const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A ray cast in the scene's world.
std::optional<RaycastHit> raycast(Scene& scene, glm::vec3 origin, glm::vec3 direction,
                                  float maxDistance = PhysicsWorld::kUnlimited,
                                  std::uint32_t layerMask = kAllLayers);

}  // namespace sw
