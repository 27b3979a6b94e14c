#pragma once
// Textures by asset name, loaded from PNG files the first time they are drawn: the
// generated content (content-generated/textures/<name>.png) and any further folder. A
// name no folder has is logged once and draws as plain white, so a missing icon shows
// as a tinted patch instead of stopping the frame. Between scenes, those the next scene
// neither names nor uses are let go (letGoOfOthers). A scene's runtime textures (a banner
// fetched over the network) come in through sync(), each under its own name.

#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/assets.h"
#include "engine/image/image.h"
#include "engine/render/internal/gl_objects.h"
#include "engine/render/internal/opaque_core.h"
#include "engine/visual/runtime_textures.h"

namespace sw {

class Log;

// A texture's image with its mip levels, its mean colour and its opaque core: everything
// but the upload, so it can be made on another thread.
struct TexturePixels {
    std::vector<Image> levels;  // the image, then each level half the one before
    bool mipmapped = true;      // false: drawn near its own size, the image alone
    glm::vec4 average{1.0f};
    OpaqueCore core;  // of each level
};

class TextureCache {
  public:
    TextureCache(std::vector<std::filesystem::path> folders, Log& log);

    // The texture of that name from the first of `folders` that has a usable one, read
    // and made ready to upload; on any thread. None when no folder has it (`error` empty)
    // or every file that there was is unusable (`error` says why the first one was).
    static std::optional<TexturePixels> read(const std::vector<std::filesystem::path>& folders,
                                             const std::string& name, std::string& error);
    // Takes in a texture read ahead (read() over folders()) as if it had been drawn.
    void adopt(const std::string& name, const TexturePixels& pixels);
    const std::vector<std::filesystem::path>& folders() const { return folders_; }

    // The GL texture of a name (white for none or a missing one).
    GLuint texture(const TextureRef& ref);
    // Pixel size; (0, 0) for a missing texture.
    glm::ivec2 size(const TextureRef& ref);
    // The mean colour of its texels, 0 to 1 (white for none or a missing one): what the
    // texture looks like from far enough away.
    glm::vec4 average(const TextureRef& ref);
    // Where a sprite of an opaque colour may draw it unblended, per mip level (white: all
    // of it; a missing texture draws white).
    const OpaqueCore& opaqueCore(const TextureRef& ref);
    GLuint white() const { return white_.get(); }
    // Adds or replaces a texture made at run time.
    void put(const std::string& name, const Image& image);
    // Starts noting which textures are drawn or measured, for letGoOfOthers().
    void startNotingUse();
    // Lets go of the textures read from files that nothing drew or measured since
    // startNotingUse() and that are not among `named` (what a new scene names), to be read
    // again if drawn; those made by put() and the missing (drawn white, already logged)
    // stay. Returns how many went.
    std::size_t letGoOfOthers(const std::unordered_set<std::string>& named);
    // Whether a texture of this name is read and uploaded now.
    bool loaded(const std::string& name) const;
    // Takes in a scene's runtime textures (null: none): uploads the new and the changed,
    // without mipmaps as they are drawn near their own size, and forgets those that went.
    void sync(const RuntimeTextures* textures);

  private:
    struct Entry {
        gl::Texture texture;
        glm::ivec2 size{0};
        glm::vec4 average{1.0f};
        OpaqueCore core;
        bool fromFile = false;
        std::uint64_t usedIn = 0;  // the last noting that saw it used
    };
    struct RuntimeEntry {
        Entry entry;
        std::uint64_t revision = 0;
        std::uint64_t seen = 0;  // the last sync that found it
    };
    Entry& entry(const std::string& name);
    const Entry* runtimeEntry(const std::string& name) const;
    static TexturePixels prepare(Image image, bool mipmaps);
    static gl::Texture upload(const TexturePixels& pixels);
    static Entry makeEntry(const TexturePixels& pixels);
    // An entry of a texture read from a file, used in the current noting.
    Entry fileEntry(const TexturePixels& pixels) const;

    std::vector<std::filesystem::path> folders_;
    Log& log_;
    gl::Texture white_;
    OpaqueCore whiteCore_;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::string, RuntimeEntry> runtime_;
    std::uint64_t syncs_ = 0;
    std::uint64_t noting_ = 0;
};

}  // namespace sw
