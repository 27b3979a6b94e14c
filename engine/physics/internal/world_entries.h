#pragma once
// Internal: what the world keeps for each collider and rigid body in it.

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/physics/internal/bullet_core.h"
#include "engine/physics/internal/collider_shape.h"

namespace sw {
class RigidBody;
}

namespace sw::detail {

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    friend bool operator==(const Pose&, const Pose&) = default;
};

inline Pose poseOf(const SceneObject& object) {
    return {object.position(), object.rotation(), object.lossyScale()};
}

inline btTransform transformOf(const Pose& pose, glm::vec3 offset) {
    return btTransform(toBt(pose.rotation), toBt(pose.position + pose.rotation * offset));
}

struct BodyEntry;

struct ColliderEntry {
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    std::uint32_t id = 0;       // never reused, so a pair seen again is a new pair
    std::size_t index = 0;      // in the world's list
    BodyEntry* body = nullptr;  // set while it is part of a rigid body's shape
    ShapeKey key;
    std::unique_ptr<ColliderShape> shape;   // null when its data makes no shape
    InWorld<btCollisionObject> standalone;  // declared after the shape it points to
    Pose pose;                              // where Bullet has it
    Pose stepPose;                          // where the last step saw it: its sweep starts here
    glm::vec3 velocity{0.0f};
    std::uint64_t velocityStep = 0;  // the step `velocity` was measured in
    int group = 0;
    bool built = false;
    bool moved = false;  // it has moved since it entered the world: it meets still colliders
    bool placementPending = false;
    bool inDirty = false;
    bool inSweeps = false;
};

struct BodyEntry {
    RigidBody* rigidBody = nullptr;
    SceneObject* object = nullptr;
    std::vector<ColliderEntry*> children;  // every collider of the object
    std::vector<ColliderEntry*> parts;     // the convex ones, in the compound's order
    std::unique_ptr<btCompoundShape> compound = std::make_unique<btCompoundShape>();
    InWorld<btRigidBody> body;  // declared after the compound it points to
    Pose pose;                  // where the body and its object last agreed
    Pose stepPose;              // kinematic bodies sweep from here
    glm::vec3 velocity{0.0f};   // before the last step (kinematic: over it), for contacts
    float mass = 0.0f;          // the settings the Bullet body has now
    bool kinematic = false;
    bool gravity = true;
    bool dirty = true;  // shape or kind changed: it is rebuilt at the next sync
};

// The collider behind a Bullet object; for a rigid body, the one of its part `part`.
ColliderEntry* entryOf(const btCollisionObject* object, int part);

}  // namespace sw::detail
