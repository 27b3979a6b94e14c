#pragma once
// Internal: the state behind a PhysicsWorld, shared by its implementation files.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/internal/bullet_core.h"
#include "engine/physics/internal/contact_tracker.h"
#include "engine/physics/internal/world_entries.h"
#include "engine/physics/physics_world.h"

namespace sw {

namespace detail {
// A first contact on its way to the scripts: handles, as the handlers may change the world.
struct FirstContact {
    ObjectHandle a, b;
    Collider* colliderA = nullptr;
    Collider* colliderB = nullptr;
    glm::vec3 point{0.0f}, normalOnA{0.0f}, otherVelocityToA{0.0f};  // b's velocity less a's
};
}  // namespace detail

struct PhysicsWorld::Impl {
    explicit Impl(Scene& s) : scene(s) {}

    Scene& scene;
    // Declared first, so it goes last: everything below has left Bullet's world by then.
    detail::BulletCore bullet;
    std::vector<std::unique_ptr<detail::ColliderEntry>> colliders;
    std::vector<std::unique_ptr<detail::BodyEntry>>
        bodies;                                  // after the colliders their compounds point into
    std::vector<detail::ColliderEntry*> dirty;   // to build at the next sync
    std::vector<detail::ColliderEntry*> sweeps;  // moved since the last step
    std::vector<detail::ColliderEntry*> placements;  // made this frame: placed at its end
    detail::ContactTracker tracker;
    std::vector<detail::Touch> begun;
    std::vector<detail::FirstContact> told;
    std::uint64_t clock = 0;  // the scene's transform clock at the last sync
    std::uint64_t frame = 0;
    std::uint64_t step = 0;
    std::uint64_t collides = 0;       // Bullet steps run
    std::uint64_t tidyAtCollide = 0;  // rebuild the broadphase tree after this Bullet step
    std::uint32_t nextId = 1;
    bool changed = true;  // something entered or left the world since the last step

    void log(std::string_view text) const;
    // Builds what is new and follows what moved. A step sync also applies the bodies'
    // settings, forces and drag over `dt`.
    void sync(bool forStep, float dt);
    void markSweep(detail::ColliderEntry& entry);
    void markDirty(detail::ColliderEntry& entry);
    void rebuildBody(detail::BodyEntry& body);
    void clearBodyShape(detail::BodyEntry& body);
    detail::BodyEntry* bodyOn(const SceneObject& object) const;
    int groupOf(const SceneObject& object) const;

  private:
    void buildCollider(detail::ColliderEntry& entry);
    void followObject(detail::ColliderEntry& entry, bool forStep);
    void followBody(detail::BodyEntry& body, bool forStep, float dt);
};

}  // namespace sw
