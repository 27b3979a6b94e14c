/*
 * Turns a collider's data and a scale into a Bullet shape with its offset and thickness.
 * shapeKeyOf condenses the collider into a key that can be compared to see whether a rebuild is
 * due; build takes only the scale from that key and reads everything else from the collider.
 * Boxes, spheres and capsules set convex_ and return from their own case, while meshes and height
 * fields copy scaled data into the object, leave convex_ null and get their thickness from the
 * bounds at the end. A null result means no shape, but error can also be set beside a usable
 * shape, so test the pointer.
 */
#include "engine/physics/internal/collider_shape.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/assetio/asset_io.h"

namespace sw::detail {

namespace {

// Bullet keeps a margin around convex shapes; a thin shape gets a thinner one so its
// outline stays where the collider says.
constexpr float kMargin = 0.04f;
// Floor for half extents and radii: a box, sphere or capsule with zero size or zero scale still
// gets a shape with some volume.
constexpr float kSmallest = 1e-4f;

float largest(glm::vec3 v) {
    return std::max({v.x, v.y, v.z});
}

}  // namespace

// Mesh and height data enter the key only as counts, so an edit that keeps the counts changes the
// key only through the revision.
ShapeKey shapeKeyOf(const Collider& collider, glm::vec3 scale) {
    ShapeKey key;
    key.kind = collider.kind();
    // A scale of (-2, 1, 1) gives the same key as (2, 1, 1), and build, which takes its scale from
    // here, never sees a negative one.
    key.scale = glm::abs(scale);
    key.revision = collider.revision();
    switch (collider.kind()) {
        case ColliderKind::Box: {
            const auto& c = static_cast<const BoxCollider&>(collider);
            key.center = c.center;
            key.dims = glm::vec4(c.size, 0.0f);
            break;
        }
        case ColliderKind::Sphere: {
            const auto& c = static_cast<const SphereCollider&>(collider);
            key.center = c.center;
            key.dims.x = c.radius;
            break;
        }
        case ColliderKind::Capsule: {
            const auto& c = static_cast<const CapsuleCollider&>(collider);
            key.center = c.center;
            key.dims = {c.radius, c.height, static_cast<float>(c.direction), 0.0f};
            break;
        }
        case ColliderKind::Mesh: {
            const auto& c = static_cast<const MeshCollider&>(collider);
            key.dims = {static_cast<float>(c.vertices.size()),
                        static_cast<float>(c.triangles.size()), 0.0f, 0.0f};
            break;
        }
        case ColliderKind::HeightField: {
            const auto& c = static_cast<const HeightFieldCollider&>(collider);
            // The center slot carries the size here, because build takes the height factor and the
            // cell widths from it.
            key.center = c.size;
            key.dims = {static_cast<float>(c.columns), static_cast<float>(c.rows),
                        static_cast<float>(c.heights.size()), 0.0f};
            break;
        }
    }
    return key;
}

ColliderShape::~ColliderShape() = default;

std::unique_ptr<ColliderShape> ColliderShape::build(const Collider& collider, const ShapeKey& key,
                                                    std::string& error) {
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<ColliderShape> s(new ColliderShape);
    const glm::vec3 scale = key.scale;
    switch (collider.kind()) {
        case ColliderKind::Box: {
            const auto& c = static_cast<const BoxCollider&>(collider);
            // A size of (2, 4, 1) at scale (1, 0.5, 1) becomes (2, 2, 1), so the half extents are
            // (1, 1, 0.5).
            const glm::vec3 half = glm::max(glm::abs(c.size * scale) * 0.5f, glm::vec3(kSmallest));
            auto box = std::make_unique<btBoxShape>(toBt(half));
            // The full margin holds down to a half extent of 0.2; a plate with a half extent of
            // 0.05 gets 0.01.
            box->setMargin(std::min(kMargin, 0.2f * std::min({half.x, half.y, half.z})));
            // Taken before the move empties box. It stays valid because shape_ then owns the same
            // object.
            s->convex_ = box.get();
            s->shape_ = std::move(box);
            s->offset_ = c.center * scale;
            s->thickness_ = 2.0f * std::min({half.x, half.y, half.z});
            return s;
        }
        case ColliderKind::Sphere: {
            const auto& c = static_cast<const SphereCollider&>(collider);
            // A sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1,
            // 3, 2) becomes 1.5.
            const float r = std::max(std::abs(c.radius) * largest(scale), kSmallest);
            auto sphere = std::make_unique<btSphereShape>(r);
            s->convex_ = sphere.get();
            s->shape_ = std::move(sphere);
            s->offset_ = c.center * scale;
            s->thickness_ = 2.0f * r;
            return s;
        }
        case ColliderKind::Capsule: {
            const auto& c = static_cast<const CapsuleCollider&>(collider);
            int axis = c.direction;
            // The axis indexes scale below, so it must be 0, 1 or 2. The message is only a warning
            // here, as the capsule is still built.
            if (axis < 0 || axis > 2) {
                error =
                    fmt::format("capsule direction {} is not 0, 1 or 2; using 1 (y)", c.direction);
                axis = 1;
            }
            // The two axes across the capsule: for axis 1 these are 2 and 0, z and x. The larger
            // one scales the round radius.
            const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            const float r = std::max(std::abs(c.radius) * across, kSmallest);
            // The collider's height includes both caps, while Bullet wants only the part between
            // them. Height 2 with radius 0.5 leaves 1; height 0.8 would leave -0.2, so it is held
            // at 0 and the capsule becomes a ball.
            const float cylinder = std::max(std::abs(c.height) * scale[axis] - 2.0f * r, 0.0f);
            std::unique_ptr<btCapsuleShape> capsule;
            if (axis == 0)
                capsule = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (axis == 1)
                capsule = std::make_unique<btCapsuleShape>(r, cylinder);
            else
                capsule = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            s->convex_ = capsule.get();
            s->shape_ = std::move(capsule);
            s->offset_ = c.center * scale;
            s->thickness_ = 2.0f * r;
            return s;
        }
        case ColliderKind::Mesh: {
            const auto& c = static_cast<const MeshCollider&>(collider);
            const std::vector<glm::vec3>* vertices = &c.vertices;
            const std::vector<int>* triangles = &c.triangles;
            std::vector<glm::vec3> loadedVertices;
            std::vector<int> loadedTriangles;
            // The collider's own vertices win over a named mesh. Loaded data lives in the two
            // local vectors, which is enough because it is copied into the shape below.
            if (c.vertices.empty() && c.mesh) {
                const auto& source = MeshCollider::meshSource();
                if (!source || !source(c.mesh.name, loadedVertices, loadedTriangles)) {
                    error = fmt::format("mesh '{}' has no triangles to collide with", c.mesh.name);
                    return nullptr;
                }
                vertices = &loadedVertices;
                triangles = &loadedTriangles;
            }
            const std::size_t count = triangles->size() / 3;
            if (count == 0 || triangles->size() % 3 != 0) {
                error = fmt::format("mesh collider needs index triples, has {} indices",
                                    triangles->size());
                return nullptr;
            }
            // Bullet follows the indices without checking them. As there is at least one triangle
            // by now, this also turns away an empty vertex list, so the first vertex taken below
            // exists.
            for (int index : *triangles)
                if (index < 0 || static_cast<std::size_t>(index) >= vertices->size()) {
                    error = fmt::format("mesh collider index {} is outside its {} vertices", index,
                                        vertices->size());
                    return nullptr;
                }
            s->vertices_.reserve(vertices->size());
            for (glm::vec3 v : *vertices) s->vertices_.push_back(toBt(v * scale));
            s->indices_ = *triangles;
            // This stores pointers, not copies: vertices_ and indices_ must not grow or be
            // reassigned while the shape lives.
            s->meshData_ = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(count), s->indices_.data(), static_cast<int>(3 * sizeof(int)),
                static_cast<int>(s->vertices_.size()), &s->vertices_[0][0],
                static_cast<int>(sizeof(btVector3)));
            s->shape_ = std::make_unique<btBvhTriangleMeshShape>(s->meshData_.get(), true);
            break;
        }
        case ColliderKind::HeightField: {
            const auto& c = static_cast<const HeightFieldCollider&>(collider);
            // The grid: samples, their spacing and the first corner, in local units.
            int columns = c.columns, rows = c.rows;
            const std::vector<float>* heights = &c.heights;
            glm::vec2 cell{0.0f}, corner{0.0f};
            std::shared_ptr<const HeightMap> map;
            // A named height map replaces the collider's own samples, spacing and corner, so
            // size.x and size.z go unused; size.y still multiplies the heights. The shared pointer
            // keeps the samples alive until they are copied.
            if (!c.heightMap.empty()) {
                map = HeightFieldCollider::findHeightMap(c.heightMap, error);
                if (!map) return nullptr;
                columns = static_cast<int>(map->columns);
                rows = static_cast<int>(map->rows);
                heights = &map->heights;
                cell = glm::vec2(map->spacing);
                corner = map->origin;
            } else {
                // A cell needs two samples each way. The signs are tested before the product, so
                // no negative count is converted to an unsigned one.
                if (columns < 2 || rows < 2 ||
                    heights->size() !=
                        static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) {
                    error = fmt::format("height field of {} x {} samples has {} heights", columns,
                                        rows, heights->size());
                    return nullptr;
                }
                if (c.size.x <= 0.0f || c.size.z <= 0.0f) {
                    error = fmt::format("height field size ({}, {}) must be positive", c.size.x,
                                        c.size.z);
                    return nullptr;
                }
                // Samples sit on the cell corners, so 11 columns across a size of 10 make 10 cells
                // of width 1.
                cell = {c.size.x / static_cast<float>(columns - 1),
                        c.size.z / static_cast<float>(rows - 1)};
            }
            s->heights_.reserve(heights->size());
            for (float h : *heights) s->heights_.push_back(h * c.size.y * scale.y);
            const auto [low, high] = std::minmax_element(s->heights_.begin(), s->heights_.end());
            const float minHeight = *low, maxHeight = *high;
            // Bullet's grid has unit cells, so these become its x and z scaling. With 11 columns,
            // a width of 1 and a corner at 0, the x offset below is 5, the middle of the span.
            const float cellX = cell.x * scale.x;
            const float cellZ = cell.y * scale.z;
            // Bullet splits each cell along the diagonal from (column + 1, row) to
            // (column, row + 1), as the height map's surface and the terrain mesh are split.
            auto field = std::make_unique<btHeightfieldTerrainShape>(
                columns, rows, s->heights_.data(), minHeight, maxHeight, 1, false);
            // The y factor is 1 because the copied heights already include the size and scale.
            field->setLocalScaling(btVector3(cellX, 1.0f, cellZ));
            field->buildAccelerator();
            // Bullet centres the grid on its bounds; the collider's grid starts at its corner.
            s->offset_ = {corner.x * scale.x + 0.5f * cellX * static_cast<float>(columns - 1),
                          0.5f * (minHeight + maxHeight),
                          corner.y * scale.z + 0.5f * cellZ * static_cast<float>(rows - 1)};
            s->shape_ = std::move(field);
            break;
        }
    }
    // Only meshes and height fields get here. A flat mesh has a very small thickness, so even
    // short moves of it are swept.
    btTransform identity;
    identity.setIdentity();
    btVector3 low, high;
    s->shape_->getAabb(identity, low, high);
    const btVector3 extent = high - low;
    s->thickness_ = std::min({extent.x(), extent.y(), extent.z()});
    return s;
}

}  // namespace sw::detail
