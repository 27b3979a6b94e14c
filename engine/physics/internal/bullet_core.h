#pragma once
// Internal: the Bullet parts of one world, each in an owner type, and conversions
// between GLM and Bullet values.

#include <btBulletDynamicsCommon.h>

#include <cassert>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <type_traits>

namespace sw::detail {

inline btVector3 toBt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion toBt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline glm::quat toGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

// Broadphase groups: colliders that never moved only meet things that move.
enum CollisionGroup : int {
    kGroupStill = 1 << 0,
    kGroupMoved = 1 << 1,
    kGroupBody = 1 << 2,
    kGroupAll = kGroupStill | kGroupMoved | kGroupBody,
};
constexpr int maskOf(int group) {
    return group == kGroupStill ? (kGroupMoved | kGroupBody) : kGroupAll;
}

// What a Bullet object's user index says its user pointer is.
enum UserKind : int { kUserCollider = 1, kUserBody = 2 };

// The second user index holds the object group: the slot of the nearest object up the
// tree that has a rigid body (or of the object itself). Objects of one group never meet.
class GroupDispatcher : public btCollisionDispatcher {
  public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return a->getUserIndex2() != b->getUserIndex2() &&
               btCollisionDispatcher::needsCollision(a, b);
    }
};

// Pools for contact manifolds and collision algorithms: Bullet's default of 4096 each takes
// 4 MB up front, while a level touches a few dozen pairs at once; past the pool Bullet
// takes from the heap.
inline btDefaultCollisionConstructionInfo collisionPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

// Bullet's world and its parts, made in this order and torn down in reverse. Every
// collision object must have left the world before this goes.
struct BulletCore {
    btDefaultCollisionConfiguration config{collisionPools()};
    GroupDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    BulletCore() {
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        // Only what is active (moved colliders, awake bodies) is refreshed each step; the
        // world refreshes still colliders itself when it moves them.
        world.setForceUpdateAllAabbs(false);
        // Pairs of moved colliders are found all at once in the step, not one move at a time.
        broadphase.m_deferedcollide = true;
    }
    BulletCore(const BulletCore&) = delete;
    BulletCore& operator=(const BulletCore&) = delete;
};

// Owns a collision object (or rigid body) and its membership of the world.
template <class T>
class InWorld {
  public:
    InWorld() = default;
    ~InWorld() { reset(); }
    InWorld(const InWorld&) = delete;
    InWorld& operator=(const InWorld&) = delete;

    T* get() const { return object_.get(); }
    T* operator->() const { return object_.get(); }
    explicit operator bool() const { return object_ != nullptr; }
    bool inWorld() const { return world_ != nullptr; }

    void make(std::unique_ptr<T> object) {
        reset();
        object_ = std::move(object);
    }
    void add(btDiscreteDynamicsWorld& world, int group) {
        assert(object_ && !world_ && "an object joins the world once");
        if constexpr (std::is_same_v<T, btRigidBody>)
            world.addRigidBody(object_.get(), group, maskOf(group));
        else
            world.addCollisionObject(object_.get(), group, maskOf(group));
        world_ = &world;
    }
    void leave() {
        if (!world_) return;
        if constexpr (std::is_same_v<T, btRigidBody>)
            world_->removeRigidBody(object_.get());
        else
            world_->removeCollisionObject(object_.get());
        world_ = nullptr;
    }
    void reset() {
        leave();
        object_.reset();
    }

  private:
    btDiscreteDynamicsWorld* world_ = nullptr;
    std::unique_ptr<T> object_;
};

}  // namespace sw::detail
