#pragma once
// Textures a scene makes while it runs (the banner picture fetched over the network), and
// the materials that show them. They are plain data, CPU-side: scripts write them, and the
// window's renderer uploads each picture when it is new or has changed (headless runs keep
// them here only). They go with their scene, or sooner when a script removes them.
//
// A texture made here is drawn through a TextureRef of its name, which no other texture
// of the run bears. A material is a name that a scene file can give a component, with a
// main texture a script sets at run time: whatever shows the material shows that
// texture, and a material no script has set shows nothing.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/assets.h"
#include "engine/core/scene_system.h"
#include "engine/image/image.h"

namespace sw {

class Scene;

class RuntimeTextures : public SceneSystem {
  public:
    explicit RuntimeTextures(Scene&) {}

    // A new texture named `base` + "#" + a number no other has.
    TextureRef create(std::string_view base, Image image);
    // Gives a texture of this system new pixels (and size); any other name is ignored.
    void replace(const TextureRef& texture, Image image);
    void remove(const TextureRef& texture);
    // Null for a texture this system does not hold.
    const Image* image(const TextureRef& texture) const;
    // Changes whenever the texture's pixels do, and differs between any two textures.
    std::uint64_t revision(const TextureRef& texture) const;

    void setMainTexture(const MaterialRef& material, TextureRef texture);
    TextureRef mainTexture(const MaterialRef& material) const;

    // f(name, image, revision) for every texture.
    template <class F>
    void forEach(F&& f) const {
        for (const auto& [name, entry] : textures_) f(name, entry.image, entry.revision);
    }

  private:
    struct Entry {
        Image image;
        std::uint64_t revision = 0;
    };
    std::unordered_map<std::string, Entry> textures_;
    std::unordered_map<std::string, TextureRef> mainTextures_;
};

}  // namespace sw
