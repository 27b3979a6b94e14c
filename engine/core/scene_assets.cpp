/*
 * Gathers asset names by walking the registered fields of components and reading those of one
 * requested kind. Both public functions feed objects to collectOf, which finds a component's type
 * in the registry and passes field addresses to nameAt. Results are added to the caller's set, so
 * several calls can accumulate and duplicates merge.
 */
#include "engine/core/scene_assets.h"

#include "engine/core/scene.h"

namespace sw {
namespace {

// The kind must describe what the address really points at, since the casts from void* are
// unchecked. Kinds that name no asset give null.
const std::string* nameAt(FieldKind kind, void* at) {
    switch (kind) {
        case FieldKind::AudioClip:
            return &static_cast<AudioClipRef*>(at)->name;
        case FieldKind::Texture:
            return &static_cast<TextureRef*>(at)->name;
        case FieldKind::Mesh:
            return &static_cast<MeshRef*>(at)->name;
        case FieldKind::Material:
            return &static_cast<MaterialRef*>(at)->name;
        case FieldKind::Template:
            return &static_cast<TemplateRef*>(at)->name;
        default:
            return nullptr;
    }
}

void collectOf(const SceneObject& o, const ComponentRegistry& registry, FieldKind kind,
               std::unordered_set<std::string>& out) {
    auto take = [&](void* at) {
        const std::string* name = nameAt(kind, at);
        if (name && !name->empty()) out.insert(*name);
    };
    for (const auto& c : o.components()) {
        // Removed components and unregistered types both end up with a null type and contribute
        // nothing.
        const ComponentType* type = c->removed() ? nullptr : registry.typeOf(*c);
        if (!type) continue;
        for (const FieldInfo& field : type->fields) {
            if (field.kind != kind) continue;
            if (!field.list) {
                take(field.address(*c));
                continue;
            }
            for (std::size_t i = 0; i < field.listSize(*c); ++i) take(field.listElement(*c, i));
        }
    }
}

}  // namespace

void collectAssetNames(const Scene& scene, const ComponentRegistry& registry, FieldKind kind,
                       std::unordered_set<std::string>& out) {
    // No recursion is needed here, because the scene's list already includes child objects.
    scene.forEachObject([&](const SceneObject& o) { collectOf(o, registry, kind, out); });
}

void collectAssetNames(const SceneObject& root, const ComponentRegistry& registry, FieldKind kind,
                       std::unordered_set<std::string>& out) {
    collectOf(root, registry, kind, out);
    for (std::size_t i = 0; i < root.children().size(); ++i)
        if (const SceneObject* c = root.child(i)) collectAssetNames(*c, registry, kind, out);
}

}  // namespace sw
