#pragma once
// Textures by asset name, loaded from PNG files the first time they are drawn: the
// generated content (content-generated/textures/<name>.png) and any further folder. A
// name no folder has is logged once and draws as plain white, so a missing icon shows
// as a tinted patch instead of stopping the frame. A scene's runtime textures (a banner
// fetched over the network) come in through sync(), each under its own name.

#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/assets.h"
#include "engine/image/image.h"
#include "engine/render/internal/gl_objects.h"
#include "engine/visual/runtime_textures.h"

namespace sw {

class Log;

class TextureCache {
  public:
    TextureCache(std::vector<std::filesystem::path> folders, Log& log);

    // The GL texture of a name (white for none or a missing one).
    GLuint texture(const TextureRef& ref);
    // Pixel size; (0, 0) for a missing texture.
    glm::ivec2 size(const TextureRef& ref);
    // The mean colour of its texels, 0 to 1 (white for none or a missing one): what the
    // texture looks like from far enough away.
    glm::vec4 average(const TextureRef& ref);
    GLuint white() const { return white_.get(); }
    // Adds or replaces a texture made at run time.
    void put(const std::string& name, const Image& image);
    // Takes in a scene's runtime textures (null: none): uploads the new and the changed,
    // without mipmaps as they are drawn near their own size, and forgets those that went.
    void sync(const RuntimeTextures* textures);

  private:
    struct Entry {
        gl::Texture texture;
        glm::ivec2 size{0};
        glm::vec4 average{1.0f};
    };
    struct RuntimeEntry {
        Entry entry;
        std::uint64_t revision = 0;
        std::uint64_t seen = 0;  // the last sync that found it
    };
    Entry& entry(const std::string& name);
    const Entry* runtimeEntry(const std::string& name) const;
    static gl::Texture upload(const Image& image, bool mipmaps = true);
    static Entry makeEntry(const Image& image, bool mipmaps = true);

    std::vector<std::filesystem::path> folders_;
    Log& log_;
    gl::Texture white_;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::string, RuntimeEntry> runtime_;
    std::uint64_t syncs_ = 0;
};

}  // namespace sw
