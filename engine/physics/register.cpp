/*
 * Enters the five collider types and the rigid body in a component registry, each under the name
 * that stands for it.
 */
#include "engine/physics/physics.h"

namespace sw {

void registerPhysicsComponents(ComponentRegistry& registry) {
    registry.add<BoxCollider>("BoxCollider");
    registry.add<SphereCollider>("SphereCollider");
    registry.add<CapsuleCollider>("CapsuleCollider");
    registry.add<MeshCollider>("MeshCollider");
    registry.add<HeightFieldCollider>("HeightFieldCollider");
    registry.add<RigidBody>("RigidBody");
}

}  // namespace sw
