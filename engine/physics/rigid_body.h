#pragma once
// A rigid body: moves its object under velocity, gravity, forces and torques, and pushes
// and is pushed by other colliders. Its shape is made of the box, sphere and capsule
// colliders on its own object. A kinematic body is moved by scripts setting its object's
// transform, like any collider (its velocity is what that movement makes), and pushes
// dynamic bodies without being pushed.
//
// The object's transform and the body agree between steps: after each step the world
// writes the body's pose to the object, and a script that sets the object's transform
// (or calls setPosition / setRotation here) places the body there for the next step.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/physics/colliders.h"

class btRigidBody;

namespace sw {

class RigidBody : public Component {
  public:
    float mass = 1.0f;
    // Each step the velocity loses drag × step of itself (and the spin angularDrag × step).
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;

    glm::vec3 velocity() const;
    void setVelocity(glm::vec3 velocity);
    // Radians per second about world axes.
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(glm::vec3 angularVelocity);
    glm::vec3 position() const;
    void setPosition(glm::vec3 position);
    glm::quat rotation() const;
    void setRotation(glm::quat rotation);
    // Act over the next physics step, in world axes.
    void addForce(glm::vec3 force);
    void addTorque(glm::vec3 torque);

    void onEnable() override;
    void onDisable() override;
    void onRemove() override;
    static void describe(Fields<RigidBody>& f);

  private:
    friend class PhysicsWorld;
    // Kept here until the world makes the body, and while it is out of the world.
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    glm::vec3 force_{0.0f};
    glm::vec3 torque_{0.0f};
    detail::WorldLink<btRigidBody> body_;
};

}  // namespace sw
