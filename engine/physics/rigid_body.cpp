/*
 * Serves velocities from the live Bullet body while one is linked and from stored copies
 * otherwise, so callers need not know which. Position and rotation go through the object's
 * transform instead. Enabling attaches the component to the scene's PhysicsWorld; disabling or
 * removing detaches it, which copies the body's velocities back.
 */
#include "engine/physics/rigid_body.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/scene.h"
#include "engine/physics/internal/bullet_core.h"
#include "engine/physics/physics_world.h"

namespace sw {

using detail::toBt;
using detail::toGlm;

glm::vec3 RigidBody::velocity() const {
    return body_.to ? toGlm(body_.to->getLinearVelocity()) : velocity_;
}

void RigidBody::setVelocity(glm::vec3 velocity) {
    velocity_ = velocity;
    if (body_.to) body_.to->setLinearVelocity(toBt(velocity));
}

glm::vec3 RigidBody::angularVelocity() const {
    return body_.to ? toGlm(body_.to->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::setAngularVelocity(glm::vec3 angularVelocity) {
    angularVelocity_ = angularVelocity;
    if (body_.to) body_.to->setAngularVelocity(toBt(angularVelocity));
}

glm::vec3 RigidBody::position() const {
    return object().position();
}
void RigidBody::setPosition(glm::vec3 position) {
    object().setPosition(position);
}
glm::quat RigidBody::rotation() const {
    return object().rotation();
}
void RigidBody::setRotation(glm::quat rotation) {
    object().setRotation(rotation);
}
// Calls add up rather than replace each other: two pushes of (0, 5, 0) make (0, 10, 0).
void RigidBody::addForce(glm::vec3 force) {
    force_ += force;
}
void RigidBody::addTorque(glm::vec3 torque) {
    torque_ += torque;
}

void RigidBody::onEnable() {
    scene().system<PhysicsWorld>().attach(*this);
}

void RigidBody::onDisable() {
    // Looks the world up without creating one, as there is nothing to leave if it does not exist.
    if (auto* world = scene().findSystem<PhysicsWorld>()) world->detach(*this);
}

// After a disable the body is already out, and this second detach finds nothing to do.
void RigidBody::onRemove() {
    if (auto* world = scene().findSystem<PhysicsWorld>()) world->detach(*this);
}

void RigidBody::describe(Fields<RigidBody>& f) {
    f.add("mass", &RigidBody::mass)
        .add("drag", &RigidBody::drag)
        .add("angularDrag", &RigidBody::angularDrag)
        .add("useGravity", &RigidBody::useGravity)
        .add("isKinematic", &RigidBody::isKinematic);
}

}  // namespace sw
