#pragma once
// References to content assets by name: an audio clip, a texture, a mesh, a material or a
// template (an object tree loadable at run time). Scripts and components hold these; the
// content loader checks that the named asset exists, and the front end turns a name into
// sound, pixels or vertices.

#include <string>

namespace sw {

template <class Kind>
struct AssetRef {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const AssetRef&, const AssetRef&) = default;
};

using AudioClipRef = AssetRef<struct AudioClipKind>;
using TextureRef = AssetRef<struct TextureKind>;
using MeshRef = AssetRef<struct MeshKind>;
using MaterialRef = AssetRef<struct MaterialKind>;
using TemplateRef = AssetRef<struct TemplateKind>;

}  // namespace sw
