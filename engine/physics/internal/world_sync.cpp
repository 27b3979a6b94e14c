// Bringing the Bullet world up to date with the scene: new colliders and bodies are
// built, moved objects carry their colliders along, and bodies take their settings.

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/core/scene.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/rigid_body.h"

namespace sw {

using detail::BodyEntry;
using detail::ColliderEntry;
using detail::ColliderShape;
using detail::Pose;
using detail::poseOf;
using detail::toBt;
using detail::toGlm;
using detail::transformOf;

namespace {

// Bullet treats a mass of zero as immovable, so a dynamic body is never given less than this.
constexpr float kSmallestMass = 1e-3f;
// How many colliders one sync must build before the broadphase tree is rebuilt whole.
constexpr std::size_t kBulkArrival = 64;

std::string describe(const Collider& collider) {
    return fmt::format("collider on '{}'", collider.object().name());
}

// Still colliders never move, so Bullet need not look at them; moved ones are kinematic
// objects that Bullet keeps awake, so they meet everything.
void setMotion(btCollisionObject& object, bool moved) {
    object.setCollisionFlags(moved ? btCollisionObject::CF_KINEMATIC_OBJECT
                                   : btCollisionObject::CF_STATIC_OBJECT);
    // The plain setter would not take an object out of DISABLE_DEACTIVATION, so the state is
    // forced.
    object.forceActivationState(moved ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

// Bullet gives a body the world's gravity when it joins unless told not to.
void applyGravity(btRigidBody& body, bool on, const btVector3& worldGravity) {
    // The flag decides whether Bullet hands the body the world's gravity; setGravity sets the
    // value the body has now. Both must agree, or a later add could bring gravity back.
    body.setFlags(on ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                     : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(on ? worldGravity : btVector3(0.0f, 0.0f, 0.0f));
}

}  // namespace

// The flag keeps a collider in the list once however often it moves between steps; physicsStep
// clears it.
void PhysicsWorld::Impl::markSweep(ColliderEntry& e) {
    if (e.inSweeps) return;
    e.inSweeps = true;
    sweeps.push_back(&e);
}

// A collider within a rigid body has no Bullet object of its own, so its body is marked for
// rebuilding instead. Others are queued once, guarded by inDirty.
void PhysicsWorld::Impl::markDirty(ColliderEntry& e) {
    changed = true;
    if (e.body) {
        e.body->dirty = true;
        return;
    }
    if (e.inDirty) return;
    e.inDirty = true;
    dirty.push_back(&e);
}

BodyEntry* PhysicsWorld::Impl::bodyOn(const SceneObject& object) const {
    for (const auto& b : bodies)
        if (b->object == &object) return b.get();
    return nullptr;
}

// The nearest object at or above this one that has a rigid body gives the number, so colliders on
// its children share its group and sweeps ignore contacts among them. Without such a body, the
// object's own handle index serves, and its colliders still share a group.
int PhysicsWorld::Impl::groupOf(const SceneObject& object) const {
    if (!bodies.empty())
        for (const SceneObject* o = &object; o; o = o->parent())
            if (bodyOn(*o)) return static_cast<int>(o->handle().index);
    return static_cast<int>(object.handle().index);
}

// Contacts and sweeps use this to get from Bullet's objects back to colliders. Null comes back for
// unknown objects and for bodies without parts, and the contact tracker drops such touches.
ColliderEntry* detail::entryOf(const btCollisionObject* object, int part) {
    if (!object) return nullptr;
    if (object->getUserIndex() == detail::kUserCollider)
        return static_cast<ColliderEntry*>(object->getUserPointer());
    if (object->getUserIndex() != detail::kUserBody) return nullptr;
    const auto* body = static_cast<const BodyEntry*>(object->getUserPointer());
    if (body->parts.empty()) return nullptr;
    // Relies on parts having the same order as the compound's children. An index of -1 or one past
    // the end falls back to the first part.
    return part >= 0 && static_cast<std::size_t>(part) < body->parts.size() ? body->parts[part]
                                                                            : body->parts.front();
}

void PhysicsWorld::Impl::buildCollider(ColliderEntry& e) {
    e.inDirty = false;
    // The Bullet object points to the shape, so it goes first.
    e.standalone.reset();
    e.shape.reset();
    e.built = true;
    e.pose = poseOf(*e.object);
    e.group = groupOf(*e.object);
    e.key = detail::shapeKeyOf(*e.collider, e.pose.scale);
    std::string error;
    e.shape = ColliderShape::build(*e.collider, e.key, error);
    // Logged before the null check because a capsule with a bad direction sets a message and still
    // yields a shape.
    if (!error.empty()) log(fmt::format("physics: {}: {}", describe(*e.collider), error));
    // The entry still counts as built, without an object in Bullet's world. followObject tries
    // again if a later move finds a different key.
    if (!e.shape) return;

    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(e.shape->shape());
    object->setWorldTransform(transformOf(e.pose, e.shape->offset()));
    object->setUserPointer(&e);
    object->setUserIndex(detail::kUserCollider);
    object->setUserIndex2(e.group);
    // One enabled after its object moved on has moved: its sweep starts where it was enabled.
    if (!e.placementPending && e.pose != e.stepPose) {
        e.moved = true;
        markSweep(e);
    }
    setMotion(*object, e.moved);
    // The entry takes ownership first. The filter group given on adding follows e.moved, as the
    // motion flags just set do.
    e.standalone.make(std::move(object));
    e.standalone.add(bullet.world, e.moved ? detail::kGroupMoved : detail::kGroupStill);
}

// Brings a standalone collider to its object's present pose, by moving its Bullet object where the
// key still matches and rebuilding it where it does not.
void PhysicsWorld::Impl::followObject(ColliderEntry& e, bool forStep) {
    const Pose now = poseOf(*e.object);
    if (now == e.pose) return;
    // The group depends on the ancestors, so it is worked out afresh with each change of pose.
    e.group = groupOf(*e.object);
    // Scale is built into the shape, so a new one needs a rebuild, which also takes the new pose
    // and marks the sweep.
    if (detail::shapeKeyOf(*e.collider, now.scale) != e.key) {
        buildCollider(e);
        return;
    }
    // Kept even without a Bullet object, so an unchanged pose is not examined again at each sync.
    e.pose = now;
    if (!e.standalone) return;
    btCollisionObject& object = *e.standalone.get();
    object.setWorldTransform(transformOf(now, e.shape->offset()));
    object.setUserIndex2(e.group);
    if (!e.moved && !e.placementPending) {
        // From now on it meets still colliders too.
        e.moved = true;
        // Bullet fixes the filter group when an object is added, so changing it means leaving and
        // entering again.
        e.standalone.leave();
        setMotion(object, true);
        e.standalone.add(bullet.world, detail::kGroupMoved);
    } else if (!forStep || !e.moved) {
        // A step refreshes the bounds of the moved colliders itself.
        bullet.world.updateSingleAabb(&object);
    }
    // Moves made while placement is pending are part of setting the object up, not a path to
    // sweep.
    if (!e.placementPending) markSweep(e);
}

// Takes the body out of the world before its shape changes under it. The child shapes still belong
// to their colliders; only the compound lets go of them.
void PhysicsWorld::Impl::clearBodyShape(BodyEntry& b) {
    b.body.leave();
    while (b.compound->getNumChildShapes() > 0)
        b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
    b.parts.clear();
    b.dirty = true;
}

// Builds the compound from the object's colliders and sets up the Bullet body around it. The body
// is out of the world throughout and is added again once its shape, mass and flags agree.
void PhysicsWorld::Impl::rebuildBody(BodyEntry& b) {
    clearBodyShape(b);
    RigidBody& rb = *b.rigidBody;
    b.pose = poseOf(*b.object);
    float thinnest = 0.0f;
    for (ColliderEntry* e : b.children) {
        e->pose = b.pose;
        e->built = true;
        const detail::ShapeKey key = detail::shapeKeyOf(*e->collider, b.pose.scale);
        // A shape with an unchanged key is kept, so altering one collider does not rebuild its
        // siblings.
        if (!e->shape || key != e->key) {
            e->key = key;
            std::string error;
            e->shape = ColliderShape::build(*e->collider, key, error);
            if (!error.empty()) log(fmt::format("physics: {}: {}", describe(*e->collider), error));
        }
        if (!e->shape) continue;
        if (!e->shape->convex()) {
            log(fmt::format(
                "physics: {} is a mesh or height field; a rigid body's shape leaves it out",
                describe(*e->collider)));
            continue;
        }
        // The colliders sit on the body's own object, so a child differs from the body only by its
        // offset, with no rotation.
        btTransform local;
        local.setIdentity();
        local.setOrigin(toBt(e->shape->offset()));
        b.compound->addChildShape(local, e->shape->convex());
        // Pushed together with the child shape, which keeps the two orders equal for entryOf.
        b.parts.push_back(e);
        // Zero stands for no part yet. Parts of 0.4 and 0.1 leave 0.1, which makes the motion
        // threshold 0.05 and the swept radius 0.025. With no parts it stays zero, and that turns
        // Bullet's sweep off.
        thinnest =
            thinnest == 0.0f ? e->shape->thickness() : std::min(thinnest, e->shape->thickness());
    }

    b.kinematic = rb.isKinematic;
    b.gravity = rb.useGravity;
    b.mass = b.kinematic ? 0.0f : std::max(rb.mass, kSmallestMass);
    if (!b.kinematic && rb.mass < kSmallestMass)
        log(fmt::format("physics: rigid body on '{}' has mass {}; using {}", b.object->name(),
                        rb.mass, kSmallestMass));
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (!b.kinematic) {
        if (b.parts.empty())
            inertia.setValue(0.1f * b.mass, 0.1f * b.mass, 0.1f * b.mass);  // a ball of radius 0.5
        else
            b.compound->calculateLocalInertia(b.mass, inertia);
    }
    // Only a new body takes its velocities from the component. A rebuilt one keeps the Bullet body
    // and its present motion.
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, b.compound.get(), inertia);
        auto made = std::make_unique<btRigidBody>(info);
        made->setLinearVelocity(toBt(rb.velocity_));
        made->setAngularVelocity(toBt(rb.angularVelocity_));
        b.body.make(std::move(made));
    } else {
        b.body->setMassProps(b.mass, inertia);
        b.body->updateInertiaTensor();
    }
    btRigidBody& body = *b.body.get();
    body.setCollisionFlags(b.kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0);
    // Nothing here or in followBody wakes a body, so bodies are kept from sleeping; a sleeping one
    // would not act on a new force.
    body.forceActivationState(DISABLE_DEACTIVATION);
    body.setWorldTransform(transformOf(b.pose, glm::vec3(0.0f)));
    body.setInterpolationWorldTransform(body.getWorldTransform());
    // Bullet's damping stays off because followBody applies the drag itself, and both together
    // would slow the body twice.
    body.setDamping(0.0f, 0.0f);
    // Bullet's own sweep for fast bodies, against what they would otherwise jump over.
    body.setCcdMotionThreshold(b.kinematic ? 0.0f : 0.5f * thinnest);
    body.setCcdSweptSphereRadius(0.25f * thinnest);
    body.setUserPointer(&b);
    body.setUserIndex(detail::kUserBody);
    body.setUserIndex2(groupOf(*b.object));
    // Set before the add, so the flag is in place when Bullet decides whether to hand out gravity.
    applyGravity(body, b.gravity, bullet.world.getGravity());
    b.body.add(bullet.world, detail::kGroupBody);
    applyGravity(body, b.gravity, bullet.world.getGravity());
    rb.body_.to = &body;
    b.dirty = false;
    changed = true;
}

void PhysicsWorld::Impl::followBody(BodyEntry& b, bool forStep, float dt) {
    RigidBody& rb = *b.rigidBody;
    // Kinematic and dynamic bodies differ in mass, flags and sweep settings, all of which
    // rebuildBody sets.
    if (forStep && (rb.isKinematic != b.kinematic)) b.dirty = true;
    if (!b.dirty && b.object->movedSince(clock)) {
        const Pose now = poseOf(*b.object);
        // The scale is built into the part shapes, so moving the body is not enough.
        if (now.scale != b.pose.scale) b.dirty = true;
        if (!b.dirty && now != b.pose) {
            b.pose = now;
            b.body->setWorldTransform(transformOf(now, glm::vec3(0.0f)));
            // Bullet derives a kinematic body's velocities from the gap between its interpolation
            // and world transforms, so that gap is left open. A dynamic body is put in its new
            // place outright, with both set.
            if (!b.kinematic) b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
            // Without this, ray casts made before the next step would look for the body at its old
            // bounds.
            bullet.world.updateSingleAabb(b.body.get());
        }
    }
    // A new entry starts dirty, so a Bullet body exists from here on.
    if (b.dirty) rebuildBody(b);
    if (!forStep) return;

    btRigidBody& body = *b.body.get();
    if (rb.useGravity != b.gravity) {
        b.gravity = rb.useGravity;
        applyGravity(body, b.gravity, bullet.world.getGravity());
    }
    if (b.kinematic) {
        // Measured from stepPose, which physicsStep advances only after its sweeps: 0.1 units in
        // 0.02 seconds gives 5 units a second.
        b.velocity = dt > 0.0f ? (b.pose.position - b.stepPose.position) / dt : glm::vec3(0.0f);
        body.setLinearVelocity(toBt(b.velocity));
        // Dropped, or they would pile up and act all at once when the body turns dynamic.
        rb.force_ = rb.torque_ = glm::vec3(0.0f);
        return;
    }
    const float mass = std::max(rb.mass, kSmallestMass);
    // A new mass needs only new inertia, not a new shape. Without parts, the inertia is that of a
    // ball of radius 0.5: 0.4 * mass * 0.25, or 0.2 for a mass of 2.
    if (mass != b.mass) {
        b.mass = mass;
        btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);
        if (!b.parts.empty()) b.compound->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
        body.updateInertiaTensor();
    }
    // A drag of 2 over 0.02 seconds keeps 0.96 of the velocity. The floor at zero matters for
    // large values: a drag of 100 would give -1 and throw the body backwards.
    body.setLinearVelocity(body.getLinearVelocity() * std::max(0.0f, 1.0f - rb.drag * dt));
    body.setAngularVelocity(body.getAngularVelocity() * std::max(0.0f, 1.0f - rb.angularDrag * dt));
    // The speed a contact is told is the one the body came in with, before Bullet stops it.
    b.velocity = toGlm(body.getLinearVelocity());
    if (rb.force_ != glm::vec3(0.0f)) body.applyCentralForce(toBt(rb.force_));
    if (rb.torque_ != glm::vec3(0.0f)) body.applyTorque(toBt(rb.torque_));
    // A force acts for one step and has to be given again for the next.
    rb.force_ = rb.torque_ = glm::vec3(0.0f);
}

// Bodies come first, then new or changed standalone colliders, then moved ones. The clock is
// stored last because every movedSince test here compares with the previous sync.
void PhysicsWorld::Impl::sync(bool forStep, float dt) {
    for (const auto& b : bodies) followBody(*b, forStep, dt);
    const std::size_t built = dirty.size();
    for (std::size_t i = 0; i < dirty.size(); ++i) buildCollider(*dirty[i]);
    dirty.clear();
    // A scene's colliders arrive together: a tree built up one by one makes slow ray casts
    // until Bullet's step-by-step tidying catches up, so it is rebuilt whole, now and once
    // Bullet has moved the still ones to its tree of still proxies.
    if (built >= kBulkArrival) {
        bullet.broadphase.optimize();
        // Counted in Bullet steps and not physics steps, since physicsStep can return before it
        // runs Bullet.
        tidyAtCollide = collides + btDbvtBroadphase::STAGECOUNT;
    }
    // An unchanged clock means no transform changed, which saves the walk over all colliders.
    // Those just built may pass the test but return early from followObject, their pose being
    // current.
    if (scene.transformClock() != clock)
        for (const auto& e : colliders)
            if (e->built && !e->body && e->object->movedSince(clock)) followObject(*e, forStep);
    clock = scene.transformClock();
}

}  // namespace sw
