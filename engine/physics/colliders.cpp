#include "engine/physics/colliders.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"

namespace sw {

glm::vec3 Collider::worldCenter() const {
    return object().transformPoint(localCenter());
}

// The world learns the frame a collider was made in, so that one placed by its maker
// right after it was made is not swept from where it was made.
void Collider::onCreate() {
    createdInFrame_ = scene().system<PhysicsWorld>().frame();
}
void Collider::onEnable() {
    scene().system<PhysicsWorld>().attach(*this);
}

void Collider::onDisable() {
    if (auto* world = scene().findSystem<PhysicsWorld>()) world->detach(*this);
}

void Collider::onRemove() {
    if (auto* world = scene().findSystem<PhysicsWorld>()) world->detach(*this);
}

void Collider::shapeChanged() {
    ++revision_;
    if (entry_.to)
        if (auto* world = scene().findSystem<PhysicsWorld>()) world->reshape(*this);
}

void BoxCollider::describe(Fields<BoxCollider>& f) {
    f.add("center", &BoxCollider::center).add("size", &BoxCollider::size);
}

void SphereCollider::describe(Fields<SphereCollider>& f) {
    f.add("center", &SphereCollider::center).add("radius", &SphereCollider::radius);
}

void CapsuleCollider::describe(Fields<CapsuleCollider>& f) {
    f.add("center", &CapsuleCollider::center)
        .add("radius", &CapsuleCollider::radius)
        .add("height", &CapsuleCollider::height)
        .add("direction", &CapsuleCollider::direction);
}

glm::vec3 MeshCollider::localCenter() const {
    if (vertices.empty()) return glm::vec3(0.0f);
    glm::vec3 low = vertices.front(), high = vertices.front();
    for (glm::vec3 v : vertices) low = glm::min(low, v), high = glm::max(high, v);
    return 0.5f * (low + high);
}

void MeshCollider::describe(Fields<MeshCollider>& f) {
    f.add("mesh", &MeshCollider::mesh)
        .add("vertices", &MeshCollider::vertices)
        .add("triangles", &MeshCollider::triangles);
}

namespace {
MeshCollider::MeshSource& meshSourceSlot() {
    static MeshCollider::MeshSource source;
    return source;
}
}  // namespace

void MeshCollider::setMeshSource(MeshSource source) {
    meshSourceSlot() = std::move(source);
}
const MeshCollider::MeshSource& MeshCollider::meshSource() {
    return meshSourceSlot();
}

glm::vec3 HeightFieldCollider::localCenter() const {
    float middle = 0.0f;
    if (!heights.empty()) {
        const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
        middle = 0.5f * (*low + *high);
    }
    return {0.5f * size.x, middle * size.y, 0.5f * size.z};
}

void HeightFieldCollider::describe(Fields<HeightFieldCollider>& f) {
    f.add("columns", &HeightFieldCollider::columns)
        .add("rows", &HeightFieldCollider::rows)
        .add("heights", &HeightFieldCollider::heights)
        .add("size", &HeightFieldCollider::size);
}

}  // namespace sw
