/*
 * Ties collider components to their scene's PhysicsWorld and works out where the middle of each
 * shape lies. Enabling attaches a collider; disabling or removing detaches it, and a shape change
 * asks the world to rebuild it while it is linked. The mesh source and the library of named height
 * maps are shared by the whole process, outside any scene, and the height maps are read from disk
 * on first use.
 */
#include "engine/physics/colliders.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/assetio/asset_io.h"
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
    // Unlike attaching, leaving copes with a scene that has no PhysicsWorld.
    if (auto* world = scene().findSystem<PhysicsWorld>()) world->detach(*this);
}

void Collider::onRemove() {
    if (auto* world = scene().findSystem<PhysicsWorld>()) world->detach(*this);
}

void Collider::shapeChanged() {
    // Counts even while the collider is outside the world; the rebuild below happens only when the
    // world holds an entry for it.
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

// The middle of the bounding box, not the average vertex: x values of 0, 1 and 10 give 5. A
// collider that has only a mesh name and no vertices yet gives the local origin.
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
// A function-local static is made on first use, so the source can be set at any point of start-up.
// Until then it is an empty function, which must be tested before it is called.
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

// A named map takes precedence over the inline grid, and the first call for it may read the file.
glm::vec3 HeightFieldCollider::localCenter() const {
    if (!heightMap.empty()) {
        std::string error;
        if (const auto map = findHeightMap(heightMap, error)) {
            // There is one gap fewer than there are samples: 5 columns spaced 2 apart span 8, so
            // an origin of -4 puts the middle at 0.
            const glm::vec2 extent =
                map->spacing * glm::vec2(map->columns - 1.0f, map->rows - 1.0f);
            const glm::vec2 middle = map->origin + 0.5f * extent;
            return {middle.x, 0.5f * (map->minHeight + map->maxHeight) * size.y, middle.y};
        }
        return glm::vec3(0.0f);
    }
    float middle = 0.0f;
    if (!heights.empty()) {
        // Halfway between the lowest and highest sample, not their mean: heights from 1 to 5 with
        // size.y of 2 put the middle at 6.
        const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
        middle = 0.5f * (*low + *high);
    }
    return {0.5f * size.x, middle * size.y, 0.5f * size.z};
}

void HeightFieldCollider::describe(Fields<HeightFieldCollider>& f) {
    f.add("heightMap", &HeightFieldCollider::heightMap)
        .add("columns", &HeightFieldCollider::columns)
        .add("rows", &HeightFieldCollider::rows)
        .add("heights", &HeightFieldCollider::heights)
        .add("size", &HeightFieldCollider::size);
}

namespace {
// Scenes may be read on a loading thread, so the maps read so far are shared under a lock.
struct HeightMapLibrary {
    std::mutex mutex;
    std::vector<std::filesystem::path> folders;
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, std::shared_ptr<const HeightMap>, std::less<>> maps;
};
HeightMapLibrary& heightMapLibrary() {
    static HeightMapLibrary library;
    return library;
}
}  // namespace

void HeightFieldCollider::setHeightMapFolders(std::vector<std::filesystem::path> folders) {
    HeightMapLibrary& library = heightMapLibrary();
    const std::lock_guard lock(library.mutex);
    library.folders = std::move(folders);
    // Maps already handed out stay alive through their shared pointers; only later lookups read
    // again.
    library.maps.clear();
}

std::shared_ptr<const HeightMap> HeightFieldCollider::findHeightMap(std::string_view name,
                                                                    std::string& error) {
    HeightMapLibrary& library = heightMapLibrary();
    // Held through the file read as well, so two threads asking for one map read it once, and
    // other lookups wait meanwhile. Failures are not remembered: the next call searches again.
    const std::lock_guard lock(library.mutex);
    if (const auto found = library.maps.find(name); found != library.maps.end())
        return found->second;
    if (library.folders.empty()) {
        error = fmt::format("no height-map folder to find '{}' in", name);
        return nullptr;
    }
    const std::string file = std::string(name) + ".swheight";
    for (const std::filesystem::path& folder : library.folders) {
        std::error_code ec;
        // With an error code this does not throw on a file system error, so an unreadable folder
        // is passed over like one without the file.
        if (!std::filesystem::is_regular_file(folder / file, ec)) continue;
        std::optional<HeightMap> map = loadHeightMap(folder / file, error);
        // A file that exists but does not load ends the search; later folders are not tried in its
        // place.
        if (!map) {
            error = fmt::format("{}: {}", (folder / file).string(), error);
            return nullptr;
        }
        auto shared = std::make_shared<const HeightMap>(std::move(*map));
        library.maps.emplace(std::string(name), shared);
        return shared;
    }
    error = fmt::format("no height map '{}' in {}", file, library.folders.front().string());
    return nullptr;
}

}  // namespace sw
