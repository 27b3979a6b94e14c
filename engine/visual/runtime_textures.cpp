#include "engine/visual/runtime_textures.h"

#include <fmt/format.h>

namespace sw {

namespace {

// One count for the whole run, so that names and revisions never repeat, even across
// scenes (the renderer's cache outlives them). The main thread alone makes textures.
std::uint64_t nextNumber() {
    static std::uint64_t n = 0;
    return ++n;
}

}  // namespace

TextureRef RuntimeTextures::create(std::string_view base, Image image) {
    const std::uint64_t n = nextNumber();
    std::string name = fmt::format("{}#{}", base, n);
    textures_[name] = Entry{std::move(image), n};
    return TextureRef{std::move(name)};
}

void RuntimeTextures::replace(const TextureRef& texture, Image image) {
    const auto it = textures_.find(texture.name);
    if (it == textures_.end()) return;
    it->second = Entry{std::move(image), nextNumber()};
}

void RuntimeTextures::remove(const TextureRef& texture) {
    textures_.erase(texture.name);
}

const Image* RuntimeTextures::image(const TextureRef& texture) const {
    const auto it = textures_.find(texture.name);
    return it == textures_.end() ? nullptr : &it->second.image;
}

std::uint64_t RuntimeTextures::revision(const TextureRef& texture) const {
    const auto it = textures_.find(texture.name);
    return it == textures_.end() ? 0 : it->second.revision;
}

void RuntimeTextures::setMainTexture(const MaterialRef& material, TextureRef texture) {
    mainTextures_[material.name] = std::move(texture);
}

TextureRef RuntimeTextures::mainTexture(const MaterialRef& material) const {
    const auto it = mainTextures_.find(material.name);
    return it == mainTextures_.end() ? TextureRef{} : it->second;
}

}  // namespace sw
