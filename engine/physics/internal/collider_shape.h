#pragma once
// Internal: the Bullet shape of one collider at one scale, with the data it points into.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/colliders.h"
#include "engine/physics/internal/bullet_core.h"

namespace sw::detail {

// Everything a shape is built from; a shape is rebuilt when this changes.
struct ShapeKey {
    ColliderKind kind = ColliderKind::Box;
    glm::vec3 center{0.0f};
    glm::vec4 dims{0.0f};
    glm::vec3 scale{1.0f};
    std::uint32_t revision = 0;
    friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
};

ShapeKey shapeKeyOf(const Collider& collider, glm::vec3 scale);

class ColliderShape {
  public:
    // Null, with the reason in error, when the collider's data makes no shape.
    static std::unique_ptr<ColliderShape> build(const Collider& collider, const ShapeKey& key,
                                                std::string& error);
    ~ColliderShape();
    ColliderShape(const ColliderShape&) = delete;
    ColliderShape& operator=(const ColliderShape&) = delete;

    btCollisionShape* shape() const { return shape_.get(); }
    // Box, sphere and capsule: what sweeps and rigid bodies take.
    btConvexShape* convex() const { return convex_; }
    // Where the shape's origin sits on its object, scaled, in the object's axes.
    glm::vec3 offset() const { return offset_; }
    // The shortest extent of its bounding box: a move shorter than half of this cannot
    // jump over anything, so it needs no sweep.
    float thickness() const { return thickness_; }

  private:
    ColliderShape() = default;
    // Declared in the order they are made: Bullet shapes point into the data above them.
    std::vector<btVector3> vertices_;
    std::vector<int> indices_;
    std::vector<float> heights_;
    std::unique_ptr<btTriangleIndexVertexArray> meshData_;
    std::unique_ptr<btCollisionShape> shape_;
    btConvexShape* convex_ = nullptr;
    glm::vec3 offset_{0.0f};
    float thickness_ = 0.0f;
};

}  // namespace sw::detail
