// One physics step: Bullet moves the bodies, then the touching pairs are gathered (from
// Bullet's contact manifolds and from sweeps along the paths of moved colliders) and the
// pairs that began touching are told to both objects' scripts.

#include <glm/geometric.hpp>

#include "engine/core/contact.h"
#include "engine/core/scene.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/rigid_body.h"

namespace sw {

using detail::BodyEntry;
using detail::ColliderEntry;
using detail::Pose;
using detail::poseOf;
using detail::toBt;
using detail::toGlm;
using detail::transformOf;

namespace {

// Manifold points this close count as touching, so a body resting on the ground does not
// flicker in and out of contact.
constexpr float kTouchSlop = 0.005f;

// Every collider a sweep crosses, not only the first.
struct SweepHits : btCollisionWorld::ConvexResultCallback {
    SweepHits(detail::ContactTracker& tracker, ColliderEntry& mover, const btCollisionObject* self,
              int group)
        : tracker(tracker), mover(mover), self(self), group(group) {
        m_collisionFilterGroup = detail::kGroupMoved;
        m_collisionFilterMask = detail::kGroupAll;
    }
    detail::ContactTracker& tracker;
    ColliderEntry& mover;
    const btCollisionObject* self;
    int group;

    // Leaves out the mover's own object and whatever shares its group, so colliders under one
    // rigid body do not touch each other through a sweep. Bullet's filter masks decide the rest.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return other != self && other->getUserIndex2() != group &&
               ConvexResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        // For a compound, Bullet puts the child's index in m_triangleIndex, which entryOf turns
        // into the collider. Plain shapes bring no info and give -1; for a standalone mesh the
        // triangle number is ignored by entryOf.
        const int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        btVector3 normal = result.m_hitNormalLocal;
        if (!normalInWorldSpace)
            normal = result.m_hitCollisionObject->getWorldTransform().getBasis() * normal;
        // The mover goes in as a, so the normal, which points from the surface hit towards the
        // mover, already has the direction a Touch wants.
        tracker.add(&mover, detail::entryOf(result.m_hitCollisionObject, part),
                    toGlm(result.m_hitPointLocal), toGlm(normal));
        return 1.0f;  // m_closestHitFraction stays 1, so farther crossings still count
    }
};

// Stands in for SweepHits when the mover is a mesh or height field, which Bullet cannot sweep:
// only the line travelled by the shape's origin is tested.
struct RayHits : btCollisionWorld::RayResultCallback {
    RayHits(detail::ContactTracker& tracker, ColliderEntry& mover, const btCollisionObject* self,
            int group, btVector3 from, btVector3 to)
        : tracker(tracker), mover(mover), self(self), group(group), from(from), to(to) {
        m_collisionFilterGroup = detail::kGroupMoved;
        m_collisionFilterMask = detail::kGroupAll;
    }
    detail::ContactTracker& tracker;
    ColliderEntry& mover;
    const btCollisionObject* self;
    int group;
    btVector3 from, to;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return other != self && other->getUserIndex2() != group &&
               RayResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        const int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        btVector3 normal = result.m_hitNormalLocal;
        if (!normalInWorldSpace)
            normal = result.m_collisionObject->getWorldTransform().getBasis() * normal;
        // A ray result has a fraction but no point: from x = 0 to x = 10, a fraction of 0.25 lands
        // at 2.5.
        tracker.add(&mover, detail::entryOf(result.m_collisionObject, part),
                    toGlm(from.lerp(to, result.m_hitFraction)), toGlm(normal));
        m_collisionObject = result.m_collisionObject;
        // As in SweepHits, a full fraction keeps the ray from being cut short at this hit.
        return 1.0f;
    }
};

// Where a collider went since the last step, as what it crossed on the way.
void sweep(detail::BulletCore& bullet, detail::ContactTracker& tracker, ColliderEntry& e,
           const Pose& from, const Pose& to, const btCollisionObject* self, int group) {
    const glm::vec3 offset = e.shape->offset();
    // Bullet's sweeps do not turn on the way; the shape keeps its new rotation throughout.
    const Pose start{from.position, to.rotation, to.scale};
    const btTransform a = transformOf(start, offset), b = transformOf(to, offset);
    // With a thickness of 1, a move of 0.4 ends here and is left to the contact manifolds, while a
    // move of 0.6 is swept.
    if (glm::length(toGlm(b.getOrigin() - a.getOrigin())) < 0.5f * e.shape->thickness()) return;
    if (btConvexShape* convex = e.shape->convex()) {
        SweepHits hits(tracker, e, self, group);
        bullet.world.convexSweepTest(convex, a, b, hits);
    } else {
        RayHits hits(tracker, e, self, group, a.getOrigin(), b.getOrigin());
        bullet.world.rayTest(a.getOrigin(), b.getOrigin(), hits);
    }
}

// A part of a rigid body answers with the body's velocity. A standalone collider's velocity counts
// only if it was measured in this very step, so one that has since stopped reports zero and not
// its last speed.
glm::vec3 velocityOf(const ColliderEntry& e, std::uint64_t step) {
    if (const BodyEntry* b = e.body) return b->velocity;
    return e.velocityStep == step ? e.velocity : glm::vec3(0.0f);
}

}  // namespace

void PhysicsWorld::physicsStep(double dtSeconds) {
    Impl& w = *impl_;
    const float dt = static_cast<float>(dtSeconds);
    ++w.step;
    // Where an object stands at the end of its first frame becomes its starting point, so putting
    // it there is not taken for travel. This precedes the sync because buildCollider compares
    // against stepPose and reads placementPending.
    for (ColliderEntry* e : w.placements) {
        e->stepPose = poseOf(*e->object);
        e->placementPending = false;
    }
    w.placements.clear();
    // The sync fills the sweep list and may set changed, so the test for an idle step must come
    // after it.
    w.sync(true, dt);
    // Nothing moved and nothing came or went: the touching pairs stand as they were.
    if (!w.changed && w.bodies.empty() && w.sweeps.empty()) return;
    // Cleared before any handler runs, so what the handlers add or remove still counts for the
    // next step.
    w.changed = false;

    // With zero substeps Bullet advances by the given dt in one go, instead of dividing time into
    // fixed ticks of its own.
    w.bullet.world.stepSimulation(dt, 0);
    if (++w.collides == w.tidyAtCollide) w.bullet.broadphase.optimize();
    for (const auto& b : w.bodies) {
        // Kinematic bodies follow their objects, so nothing is written back for them.
        if (b->kinematic || !b->body) continue;
        const btTransform& t = b->body->getWorldTransform();
        b->object->setPosition(toGlm(t.getOrigin()));
        b->object->setRotation(toGlm(t.getRotation()));
        // Read back from the object and not taken from Bullet, because followBody compares poses
        // exactly: a rounding difference would look like a move made from outside.
        b->pose = poseOf(*b->object);
    }

    // --- what touches now
    btDispatcher& dispatcher = w.bullet.dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m.getNumContacts(); ++j) {
            const btManifoldPoint& p = m.getContactPoint(j);
            // The distance is negative when shapes overlap. A gap of 0.003 still counts as
            // touching; one of 0.01 does not, though Bullet keeps the point.
            if (p.getDistance() > kTouchSlop) continue;
            // Uses the midpoint between the two surfaces. Bullet's normal on B points towards A,
            // as Touch expects, and the two indices pick the collider within a compound.
            w.tracker.add(detail::entryOf(m.getBody0(), p.m_index0),
                          detail::entryOf(m.getBody1(), p.m_index1),
                          0.5f * toGlm(p.getPositionWorldOnA() + p.getPositionWorldOnB()),
                          toGlm(p.m_normalWorldOnB));
        }
    }
    // --- what the moved colliders crossed
    for (ColliderEntry* e : w.sweeps) {
        // Lets markSweep take the collider again for the next step.
        e->inSweeps = false;
        if (e->shape && e->standalone) {
            // Half a unit in 0.02 seconds gives 25 units a second. velocityStep marks the value as
            // fresh for velocityOf.
            e->velocity =
                dt > 0.0f ? (e->pose.position - e->stepPose.position) / dt : glm::vec3(0.0f);
            e->velocityStep = w.step;
            sweep(w.bullet, w.tracker, *e, e->stepPose, e->pose, e->standalone.get(), e->group);
        }
        // Done for entries without a shape too, so one that gets a shape later does not sweep from
        // an outdated place.
        e->stepPose = e->pose;
    }
    w.sweeps.clear();
    for (const auto& b : w.bodies) {
        if (!b->kinematic || !b->body) continue;
        // A kinematic body's colliders have no objects of their own in Bullet's world, so each
        // part is swept along the body's path, leaving out the body itself.
        if (b->stepPose != b->pose)
            for (ColliderEntry* part : b->parts)
                sweep(w.bullet, w.tracker, *part, b->stepPose, b->pose, b->body.get(),
                      b->body->getUserIndex2());
        b->stepPose = b->pose;
    }
    // Runs even when nothing touches, as this is also how pairs that have parted are forgotten;
    // otherwise their next touch would not count as new.
    w.tracker.finish(w.begun);
    if (w.begun.empty()) return;

    // --- first contacts, told once Bullet is done; the handlers may change the world
    w.told.clear();
    // Handles and velocities are copied out before the first handler runs. The velocity is b's
    // less a's: if a falls at (0, -3, 0) onto a still b, a is told (0, 3, 0).
    for (const detail::Touch& t : w.begun)
        w.told.push_back({t.a->object->handle(), t.b->object->handle(), t.a->collider,
                          t.b->collider, t.point, t.normalOnA,
                          velocityOf(*t.b, w.step) - velocityOf(*t.a, w.step)});
    Scene& scene = w.scene;
    for (const detail::FirstContact& e : w.told) {
        // Looked up again for each contact, since a handler for an earlier one may have destroyed
        // either object.
        SceneObject* a = scene.get(e.a);
        SceneObject* b = scene.get(e.b);
        if (!a || !b) continue;
        scene.deliverContact(
            *a, Contact{b, e.b, e.colliderB, e.point, e.normalOnA, e.otherVelocityToA});
        // The same contact from b's side: normal and relative velocity change sign, so each script
        // sees the other object as the one approaching.
        scene.deliverContact(
            *b, Contact{a, e.a, e.colliderA, e.point, -e.normalOnA, -e.otherVelocityToA});
    }
}

}  // namespace sw
