/*
 * Gathers asset names from the scene on the calling thread, reads the files on another and gives
 * the results to the caches when asked. The reading thread has its own names and folder lists and
 * never touches the scene, which may therefore change meanwhile. handTo() can be called once,
 * since it uses up the future.
 */
#include "engine/render/asset_preload.h"

#include <set>

#include "engine/core/scene.h"
#include "engine/visual/visual.h"

namespace sw {

namespace {

// The names of one kind of reference that the enabled components of a type hold.
template <class T, class Ref>
void namesOf(const Scene& scene, Ref T::*ref, std::set<std::string>& names) {
    std::vector<T*> components;
    scene.findAllOfExactType<T>(components);
    for (const T* c : components)
        if (c->enabled() && c->*ref) names.insert((c->*ref).name);
}

}  // namespace

AssetPreload::AssetPreload(const Scene& scene, std::vector<std::filesystem::path> meshFolders,
                           std::vector<std::filesystem::path> textureFolders) {
    // Sets, so a texture shared by ten sprites is read once.
    std::set<std::string> meshes, textures;
    namesOf(scene, &MeshRenderer::mesh, meshes);
    namesOf(scene, &MeshRenderer::texture, textures);
    namesOf(scene, &SpriteRenderer::texture, textures);
    namesOf(scene, &ParticleSystem::texture, textures);
    // launch::async forces a thread; the default policy could put the reads off until get().
    reads_ = std::async(std::launch::async, [meshes = std::move(meshes),
                                             textures = std::move(textures),
                                             meshFolders = std::move(meshFolders),
                                             textureFolders = std::move(textureFolders)] {
        Assets read;
        std::string error;  // the first draw says it again, on the main thread
        // A failed read adds no entry, so handTo() adopts only what was really read.
        for (const std::string& name : meshes)
            if (std::optional<ChunkedMesh> m = MeshCache::read(meshFolders, name, error))
                read.meshes.emplace_back(name, std::move(*m));
        for (const std::string& name : textures)
            if (std::optional<TexturePixels> t = TextureCache::read(textureFolders, name, error))
                read.textures.emplace_back(name, std::move(*t));
        return read;
    });
}

void AssetPreload::handTo(MeshCache& meshes, TextureCache& textures) {
    // Blocks until the thread is done, and rethrows here an exception that ended it.
    Assets read = reads_.get();
    for (auto& [name, mesh] : read.meshes) meshes.adopt(name, std::move(mesh));
    for (const auto& [name, pixels] : read.textures) textures.adopt(name, pixels);
}

}  // namespace sw
