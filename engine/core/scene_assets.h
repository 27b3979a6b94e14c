#pragma once
// The asset names that components hold in their registered fields (single or listed), on
// every object of a scene or of one object's tree, active or not: what the scene may show
// or play without a script naming anything new. The front end keeps what a new scene
// names and lets the rest of the previous scene's assets go.

#include <string>
#include <unordered_set>

#include "engine/core/registry.h"

namespace sw {

class Scene;
class SceneObject;

// Adds to `out` the names held in fields of this kind (AudioClip, Texture, Mesh, Material
// or Template); empty names are left out.
void collectAssetNames(const Scene& scene, const ComponentRegistry& registry, FieldKind kind,
                       std::unordered_set<std::string>& out);
void collectAssetNames(const SceneObject& root, const ComponentRegistry& registry, FieldKind kind,
                       std::unordered_set<std::string>& out);

}  // namespace sw
