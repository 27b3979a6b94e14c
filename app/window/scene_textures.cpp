#include "app/window/scene_textures.h"

#include <malloc.h>

#include <vector>

#include "engine/content/content.h"
#include "engine/core/scene.h"
#include "engine/core/scene_assets.h"
#include "engine/render/texture_cache.h"

namespace sw::app {

std::size_t keepSceneTextures(const Scene& scene, TextureCache& textures) {
    const ComponentRegistry& registry = ComponentRegistry::global();
    std::unordered_set<std::string> named;
    collectAssetNames(scene, registry, FieldKind::Texture, named);
    // The templates the scene names, and those they name in turn: what its scripts copy.
    const SceneTemplates* system = scene.findSystem<SceneTemplates>();
    if (const TemplateLibrary* library = system ? system->library.get() : nullptr) {
        std::unordered_set<std::string> templates;
        collectAssetNames(scene, registry, FieldKind::Template, templates);
        std::vector<std::string> open(templates.begin(), templates.end());
        while (!open.empty()) {
            const SceneObject* root = library->shelved(open.back());
            open.pop_back();
            if (!root) continue;
            collectAssetNames(*root, registry, FieldKind::Texture, named);
            std::unordered_set<std::string> more;
            collectAssetNames(*root, registry, FieldKind::Template, more);
            for (const std::string& t : more)
                if (templates.insert(t).second) open.push_back(t);
        }
    }
    const std::size_t released = textures.letGoOfOthers(named);
    // The driver's texture stores go back to malloc, which would keep their pages for reuse:
    // they go back to the system.
    if (released > 0) malloc_trim(0);
    return released;
}

void SceneTextures::beforeDraw(const Scene& scene, TextureCache& textures) {
    if (scene.serial() != scene_) {
        scene_ = scene.serial();
        drawn_ = 0;
        textures.startNotingUse();
        return;
    }
    if (++drawn_ == kSettleFrames) keepSceneTextures(scene, textures);
}

}  // namespace sw::app
