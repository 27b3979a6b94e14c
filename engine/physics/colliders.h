#pragma once
// Collider components: the shapes an object occupies in its scene's collision world.
// A collider follows its object's world position, rotation and scale; it is in the world
// while it is enabled and its object is active, and leaves it when switched off or
// removed. The colliders of an object that has a rigid body make up that body's shape;
// colliders elsewhere are scenery or are moved by scripts setting their transforms.
//
// Shape fields are read when the collider enters the world and whenever its object
// moves or is rescaled; a script that changes them on an object standing still calls
// shapeChanged().

#include <cstdint>
#include <filesystem>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace sw {

namespace detail {
struct ColliderEntry;
// A link the world keeps to a component; a copy of the component starts unlinked.
template <class T>
struct WorldLink {
    T* to = nullptr;
    WorldLink() = default;
    WorldLink(const WorldLink&) {}
    WorldLink& operator=(const WorldLink&) { return *this; }
};
}  // namespace detail

enum class ColliderKind { Box, Sphere, Capsule, Mesh, HeightField };

class Collider : public Component {
  public:
    virtual ColliderKind kind() const = 0;
    // The middle of the shape on its object, in the object's local units.
    virtual glm::vec3 localCenter() const = 0;
    glm::vec3 worldCenter() const;
    void shapeChanged();
    std::uint32_t revision() const { return revision_; }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onRemove() override;

  private:
    friend class PhysicsWorld;
    detail::WorldLink<detail::ColliderEntry> entry_;
    std::uint64_t createdInFrame_ = 0;
    std::uint32_t revision_ = 0;
};

class BoxCollider : public Collider {
  public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};  // full edge lengths

    ColliderKind kind() const override { return ColliderKind::Box; }
    glm::vec3 localCenter() const override { return center; }
    static void describe(Fields<BoxCollider>& f);
};

class SphereCollider : public Collider {
  public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;  // scaled by the largest of the object's scale axes

    ColliderKind kind() const override { return ColliderKind::Sphere; }
    glm::vec3 localCenter() const override { return center; }
    static void describe(Fields<SphereCollider>& f);
};

class CapsuleCollider : public Collider {
  public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included
    int direction = 1;    // the long axis: 0 x, 1 y, 2 z

    ColliderKind kind() const override { return ColliderKind::Capsule; }
    glm::vec3 localCenter() const override { return center; }
    static void describe(Fields<CapsuleCollider>& f);
};

// A triangle mesh, for terrain and buildings: given here as vertices and index triples,
// or by the name of a mesh asset that the mesh source (set by the content loader) turns
// into triangles. Meshes are for scenery; a rigid body's shape leaves them out.
class MeshCollider : public Collider {
  public:
    MeshRef mesh;
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;  // three vertex indices per triangle

    ColliderKind kind() const override { return ColliderKind::Mesh; }
    glm::vec3 localCenter() const override;
    static void describe(Fields<MeshCollider>& f);

    // Fills vertices and triangles for a mesh asset's name; false if there is none.
    using MeshSource = std::function<bool(std::string_view name, std::vector<glm::vec3>& vertices,
                                          std::vector<int>& triangles)>;
    static void setMeshSource(MeshSource source);
    static const MeshSource& meshSource();
};

struct HeightMap;

// Terrain as a grid of heights. The object's origin is the grid's first corner; sample
// (column c, row r) sits at local (c / (columns - 1) * size.x, height * size.y,
// r / (rows - 1) * size.z), with heights row by row (rows along z).
//
// Or the grid is a generated height map named by `heightMap` (terrain.swheight for
// "terrain"), found in the height-map folders the front end sets at start-up. It then lies
// where the terrain mesh built from the same samples is drawn on the object: the map's own
// origin and spacing in the object's local units, its heights times size.y; columns, rows,
// heights and size.x/z are not used. A map that cannot be read is logged and collides with
// nothing.
class HeightFieldCollider : public Collider {
  public:
    std::string heightMap;
    int columns = 0;
    int rows = 0;
    std::vector<float> heights;
    glm::vec3 size{1.0f};

    ColliderKind kind() const override { return ColliderKind::HeightField; }
    glm::vec3 localCenter() const override;
    static void describe(Fields<HeightFieldCollider>& f);

    // Where named height maps are looked for, first folder first. Setting them forgets the
    // maps read so far.
    static void setHeightMapFolders(std::vector<std::filesystem::path> folders);
    // The named map, read once and then shared; null, with the reason in `error`, when no
    // folder has a readable one.
    static std::shared_ptr<const HeightMap> findHeightMap(std::string_view name,
                                                          std::string& error);
};

}  // namespace sw
