// The world's membership (colliders and bodies entering and leaving) and its queries.

#include "engine/physics/physics_world.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>

#include "engine/physics/internal/world_impl.h"
#include "engine/physics/rigid_body.h"
#include "engine/runtime/engine.h"

namespace sw {

using detail::BodyEntry;
using detail::ColliderEntry;
using detail::poseOf;
using detail::toBt;
using detail::toGlm;

// [SECTION] Membership

void PhysicsWorld::Impl::log(std::string_view text) const {
    // Without an engine the text goes to stderr. The explicit length is needed because a
    // string_view need not end in a zero byte.
    if (scene.hasEngine())
        scene.engine().log().write(text);
    else
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {}
// Defaulted here, where Impl is a complete type, as unique_ptr needs that to delete it.
PhysicsWorld::~PhysicsWorld() = default;

std::uint64_t PhysicsWorld::frame() const {
    return impl_->frame;
}
glm::vec3 PhysicsWorld::gravity() const {
    return toGlm(impl_->bullet.world.getGravity());
}

// A Bullet body holds its own gravity, and the world's setter passes over sleeping ones, so the
// bodies flagged for gravity are given the new value directly.
void PhysicsWorld::setGravity(glm::vec3 gravity) {
    impl_->bullet.world.setGravity(toBt(gravity));
    for (const auto& b : impl_->bodies)
        if (b->body && b->gravity) b->body->setGravity(toBt(gravity));
}

// Each entry is allocated on its own, so the raw pointers to it in the collider, the body and the
// work lists stay valid when the vector of entries grows.
void PhysicsWorld::attach(Collider& collider) {
    assert(!collider.entry_.to && "a collider enters the world once");
    Impl& w = *impl_;
    auto entry = std::make_unique<ColliderEntry>();
    ColliderEntry& e = *entry;
    e.collider = &collider;
    e.object = &collider.object();
    e.id = w.nextId++;
    e.index = w.colliders.size();
    e.stepPose = poseOf(*e.object);
    // A collider made in frame 5 and enabled in frame 5 is pending, and endFrame takes its
    // starting pose again. Enabled in frame 6, it keeps the pose taken here.
    e.placementPending = collider.createdInFrame_ == w.frame;
    if (e.placementPending) w.placements.push_back(&e);
    collider.entry_.to = &e;
    w.colliders.push_back(std::move(entry));
    // With a body already on the object, the collider becomes one of its children. In the opposite
    // order, the body's own attach collects the colliders.
    if (BodyEntry* body = w.bodyOn(*e.object)) {
        e.body = body;
        body->children.push_back(&e);
    }
    w.markDirty(e);
}

void PhysicsWorld::detach(Collider& collider) {
    ColliderEntry* e = collider.entry_.to;
    if (!e) return;
    Impl& w = *impl_;
    if (BodyEntry* body = e->body) {
        // The compound points at this collider's shape, which goes now.
        w.clearBodyShape(*body);
        std::erase(body->children, e);
    }
    // These lists hold raw pointers, so the entry must leave them before pop_back destroys it.
    if (e->inDirty) std::erase(w.dirty, e);
    if (e->inSweeps) std::erase(w.sweeps, e);
    if (e->placementPending) std::erase(w.placements, e);
    collider.entry_.to = nullptr;
    const std::size_t index = e->index;
    // Removal without shifting: the last entry takes the freed slot and its index is corrected.
    // Removing slot 1 of 4 moves the entry from slot 3 to slot 1, so the order of colliders is not
    // kept.
    std::swap(w.colliders[index], w.colliders.back());
    w.colliders[index]->index = index;
    w.colliders.pop_back();
    w.changed = true;
}

void PhysicsWorld::reshape(Collider& collider) {
    if (ColliderEntry* e = collider.entry_.to) impl_->markDirty(*e);
}

void PhysicsWorld::attach(RigidBody& rigidBody) {
    Impl& w = *impl_;
    SceneObject& object = rigidBody.object();
    assert(!w.bodyOn(object) && "one rigid body per object");
    auto body = std::make_unique<BodyEntry>();
    body->rigidBody = &rigidBody;
    body->object = &object;
    body->stepPose = poseOf(object);
    for (const auto& c : object.components()) {
        auto* collider = dynamic_cast<Collider*>(c.get());
        ColliderEntry* e = collider ? collider->entry_.to : nullptr;
        if (!e) continue;
        // From here the body carries the collider, so its standalone object goes and it leaves the
        // lists of colliders handled on their own.
        e->standalone.reset();
        if (e->inDirty) std::erase(w.dirty, e);
        if (e->inSweeps) std::erase(w.sweeps, e);
        e->inDirty = e->inSweeps = false;
        e->body = body.get();
        body->children.push_back(e);
    }
    w.bodies.push_back(std::move(body));
    w.changed = true;
}

// Saves the velocities in the component, so they can still be read while it is out of the world. A
// body that is not attached is ignored, so a repeated detach does no harm.
void PhysicsWorld::detach(RigidBody& rigidBody) {
    Impl& w = *impl_;
    auto it = std::find_if(w.bodies.begin(), w.bodies.end(),
                           [&](const auto& b) { return b->rigidBody == &rigidBody; });
    if (it == w.bodies.end()) return;
    BodyEntry& b = **it;
    if (b.body) {
        rigidBody.velocity_ = toGlm(b.body->getLinearVelocity());
        rigidBody.angularVelocity_ = toGlm(b.body->getAngularVelocity());
    }
    // The link is cleared before the Bullet body is destroyed, so the component's getters fall
    // back to the stored values instead of a dangling pointer.
    rigidBody.body_.to = nullptr;
    b.body.reset();
    for (ColliderEntry* e : b.children) {
        // It goes on from where the body left it, as a collider that has moved.
        e->body = nullptr;
        e->built = false;
        e->moved = true;
        e->stepPose = poseOf(*e->object);
        w.markDirty(*e);
    }
    // Erasing destroys the entry, so it comes after the children have dropped their pointers to
    // it.
    w.bodies.erase(it);
    w.changed = true;
}

// Works whichever component comes first: colliders released by a detached body are marked dirty,
// and their own detach then takes them off that list.
void PhysicsWorld::objectRemoved(SceneObject& object) {
    for (const auto& c : object.components()) {
        if (auto* collider = dynamic_cast<Collider*>(c.get()))
            detach(*collider);
        else if (auto* body = dynamic_cast<RigidBody*>(c.get()))
            detach(*body);
    }
}

void PhysicsWorld::endFrame() {
    Impl& w = *impl_;
    for (ColliderEntry* e : w.placements) {
        e->stepPose = poseOf(*e->object);
        e->placementPending = false;
    }
    w.placements.clear();
    ++w.frame;
}

// Descendants are included because their world poses follow the object's. Bodies keep a step pose
// of their own, so they are reset too.
void PhysicsWorld::resetSweep(const SceneObject& object) {
    for (const auto& e : impl_->colliders)
        if (e->object == &object || e->object->isDescendantOf(object))
            e->stepPose = poseOf(*e->object);
    for (const auto& b : impl_->bodies)
        if (b->object == &object || b->object->isDescendantOf(object))
            b->stepPose = poseOf(*b->object);
}

// [SECTION] Ray casts

namespace {

// The far end of a ray inside the box, or a negative number if it misses the box.
float exitDistance(glm::vec3 origin, glm::vec3 direction, glm::vec3 low, glm::vec3 high,
                   float limit) {
    // Keeps the stretch of the ray, near to far, that lies between the box's faces, narrowing it
    // axis by axis. From x = -5 along +x, a box from -1 to 1 gives 4 to 6, so the result is 6;
    // with a limit of 3, near passes far and the ray misses.
    float near = 0.0f, far = limit;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these faces never crosses them, and dividing by almost zero could give
        // NaN. It only matters whether the origin lies between them.
        if (std::abs(direction[axis]) < 1e-12f) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis]) return -1.0f;
            continue;
        }
        float t0 = (low[axis] - origin[axis]) / direction[axis];
        float t1 = (high[axis] - origin[axis]) / direction[axis];
        // A ray in the negative direction meets the high face first: from 5 along -1 the same box
        // gives 6 and 4, put in order here.
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far) return -1.0f;
    }
    return far;
}

// Closest-hit callback that filters by object layer and remembers which part of a shape was hit.
// The form without a mask serves the second cast, whose collider has already passed the filter.
struct FirstHit : btCollisionWorld::ClosestRayResultCallback {
    FirstHit(const btVector3& from, const btVector3& to) : FirstHit(from, to, kAllLayers) {}
    FirstHit(const btVector3& from, const btVector3& to, std::uint32_t layers)
        : ClosestRayResultCallback(from, to), layers(layers) {
        m_collisionFilterGroup = detail::kGroupAll;
        m_collisionFilterMask = detail::kGroupAll;
    }
    std::uint32_t layers;
    int part = -1;

    // Filtering before the shape is tested keeps an excluded collider from hiding one behind it.
    // Part 0 is enough for a body, since its colliders share one object and so one layer.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        if (layers == kAllLayers) return true;
        const ColliderEntry* e =
            detail::entryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject), 0);
        return e && (layerBit(e->object->layer()) & layers) != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        // For a compound shape Bullet passes the child's index in the triangle field. Later
        // results are never farther than earlier ones, so the last part stored belongs to the
        // closest hit.
        part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
};

}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction,
                                                float maxDistance, std::uint32_t layerMask) {
    Impl& w = *impl_;
    // Brings the world up to date first, because both the bounds read below and the cast depend on
    // where the colliders now stand.
    w.sync(false, 0.0f);
    const float length = glm::length(direction);
    // The negated comparisons also reject NaN, which a plain "<= 0" test would let through.
    if (!(length > 0.0f) || !std::isfinite(length) || !(maxDistance > 0.0f)) return std::nullopt;
    direction /= length;
    // Bullet takes a segment: end it where the world's bounds end, so an unlimited ray
    // keeps its precision.
    btVector3 low, high;
    w.bullet.broadphase.getBroadphaseAabb(low, high);
    // The bounds grow by one unit on each side so that surfaces lying on them stay within the
    // segment. With bounds from 0 to 10 in x, a ray from -5 along +x ends after 16 units.
    const float far =
        exitDistance(origin, direction, toGlm(low) - 1.0f, toGlm(high) + 1.0f, maxDistance);
    if (!(far > 0.0f)) return std::nullopt;

    const btVector3 from = toBt(origin), to = toBt(origin + direction * far);
    FirstHit first(from, to, layerMask);
    w.bullet.world.rayTest(from, to, first);
    if (!first.hasHit()) return std::nullopt;
    // Bullet's quick cast is off by millimetres on rounded shapes: the collider it found
    // is cast at again, exactly.
    FirstHit hit(from, to);
    hit.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    const btCollisionObject* object = first.m_collisionObject;
    // Tests this one object directly, without the broadphase. For a body that covers its whole
    // compound, so the part is taken from this second result.
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to),
                                    const_cast<btCollisionObject*>(object),
                                    object->getCollisionShape(), object->getWorldTransform(), hit);
    // The exact cast can miss where the quick one just grazed the shape; the first result then
    // stands.
    if (!hit.hasHit()) hit = first;
    ColliderEntry* e = detail::entryOf(hit.m_collisionObject, hit.part);
    if (!e) return std::nullopt;
    RaycastHit result;
    result.object = e->object;
    result.collider = e->collider;
    result.point = toGlm(hit.m_hitPointWorld);
    result.normal = glm::normalize(toGlm(hit.m_hitNormalWorld));
    // The fraction is of the shortened segment, not of maxDistance: 0.25 of a 16-unit segment is 4
    // units.
    result.distance = hit.m_closestHitFraction * far;
    return result;
}

std::optional<RaycastHit> raycast(Scene& scene, glm::vec3 origin, glm::vec3 direction,
                                  float maxDistance, std::uint32_t layerMask) {
    return scene.system<PhysicsWorld>().raycast(origin, direction, maxDistance, layerMask);
}

}  // namespace sw
