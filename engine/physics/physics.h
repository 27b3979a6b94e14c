#pragma once
// The physics module: one collision world per scene on Bullet. Colliders (box, sphere,
// capsule, triangle mesh, height field) follow their objects' world transforms, scale
// included; a rigid body moves its object by velocity, gravity and torque. Each physics
// step the world reports first contacts to the scripts of both objects (onContact), and
// ray casts return the first collider hit.
//
// Scene-file names: "BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider",
// "HeightFieldCollider", "RigidBody", with the fields of colliders.h and rigid_body.h.

#include "engine/core/registry.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigid_body.h"

namespace sw {

void registerPhysicsComponents(ComponentRegistry& registry);

}  // namespace sw
