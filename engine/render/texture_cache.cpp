/*
 * Keeps two maps of textures by name: one for pictures read from files or given to put(), filled
 * on demand, and one mirroring a scene's runtime textures, which is searched first. Pixels are
 * prepared on the CPU and then uploaded, so only the second half needs the GL context. A name that
 * yields no texture still gets an entry, and lookups answer for it with the shared white texel.
 * Two counters, one for syncs and one for notings, stamp entries so that stale ones can be found
 * without resetting any flags.
 */
#include "engine/render/texture_cache.h"

#include <fmt/format.h>

#include <glm/vec4.hpp>

#include "engine/core/log.h"
#include "engine/render/internal/mip_chain.h"

namespace sw {

TextureCache::TextureCache(std::vector<std::filesystem::path> folders, Log& log)
    : folders_(std::move(folders)), log_(log) {
    Image white;
    white.width = white.height = 1;
    white.rgba = {255, 255, 255, 255};
    const TexturePixels pixels = prepare(std::move(white), true);
    white_ = upload(pixels);
    whiteCore_ = pixels.core;
}

// Touches no GL and no members. An image without texels keeps the default white average; otherwise
// the sum is divided by 255 per texel, so two texels with red 255 and 0 average 0.5.
TexturePixels TextureCache::prepare(Image image, bool mipmaps) {
    TexturePixels p;
    p.mipmapped = mipmaps;
    glm::dvec4 sum(0.0);
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4)
        sum += glm::dvec4(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]);
    const double texels = static_cast<double>(image.rgba.size() / 4);
    if (texels > 0) p.average = glm::vec4(sum / (texels * 255.0));
    p.levels.push_back(std::move(image));
    // Runs until both sides are 1, as GL treats a texture with a mipmap filter as incomplete if
    // the chain stops earlier.
    while (mipmaps && (p.levels.back().width > 1 || p.levels.back().height > 1)) {
        Image level = halfSize(p.levels.back());
        p.levels.push_back(std::move(level));
    }
    for (const Image& level : p.levels) p.core.levels.push_back(opaqueArea(level));
    return p;
}

// Leaves the new texture bound to the active unit, so a caller in the middle of drawing must bind
// its own again.
gl::Texture TextureCache::upload(const TexturePixels& pixels) {
    gl::Texture t = gl::makeTexture();
    glBindTexture(GL_TEXTURE_2D, t.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (std::size_t i = 0; i < pixels.levels.size(); ++i) {
        const Image& level = pixels.levels[i];
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), GL_RGBA8, level.width, level.height, 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, level.rgba.data());
    }
    // Bilinear within the nearest mip level: trilinear filtering doubles the texel reads,
    // which a software rasteriser pays for on every HUD pixel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    pixels.mipmapped ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Whole at its one level under a sampler that filters between mip levels too (the
    // renderer's for meshes).
    if (!pixels.mipmapped) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    return t;
}

// Needs at least one level, which prepare() guarantees. The entry is not marked as coming from a
// file, which is what keeps put() textures out of letGoOfOthers().
TextureCache::Entry TextureCache::makeEntry(const TexturePixels& pixels) {
    Entry e;
    e.texture = upload(pixels);
    e.size = {pixels.levels[0].width, pixels.levels[0].height};
    e.average = pixels.average;
    e.core = pixels.core;
    return e;
}

std::optional<TexturePixels> TextureCache::read(const std::vector<std::filesystem::path>& folders,
                                                const std::string& name, std::string& error) {
    error.clear();
    for (const auto& folder : folders) {
        std::filesystem::path file = folder / name;
        // Appends rather than replaces, so "ship.v2" becomes "ship.v2.png".
        if (file.extension() != ".png") file += ".png";
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) continue;
        std::string why;
        if (std::optional<Image> image = loadImageFile(file, ImageLimits{}, why))
            return prepare(std::move(*image), true);
        // A broken file doesn't end the search. A later folder may still succeed with `error`
        // already set, so callers must test the result, not the message.
        if (error.empty()) error = why;
    }
    return std::nullopt;
}

TextureCache::Entry TextureCache::fileEntry(const TexturePixels& pixels) const {
    Entry e = makeEntry(pixels);
    e.fromFile = true;
    e.usedIn = noting_;
    return e;
}

// Loads on first use and stamps every use with the current noting. The reference survives later
// insertions, but not the removal of its entry.
TextureCache::Entry& TextureCache::entry(const std::string& name) {
    if (auto it = entries_.find(name); it != entries_.end()) {
        it->second.usedIn = noting_;
        return it->second;
    }
    std::string error;
    if (const std::optional<TexturePixels> pixels = read(folders_, name, error))
        return entries_.emplace(name, fileEntry(*pixels)).first->second;
    log_.write(error.empty()
                   ? fmt::format("Renderer: no texture named '{}'; drawn white", name)
                   : fmt::format("Renderer: texture '{}' unusable: {}; drawn white", name, error));
    // Storing the failure keeps later frames from searching the folders and logging again.
    Entry missing;
    missing.usedIn = noting_;
    return entries_.emplace(name, std::move(missing)).first->second;
}

// Replaces whatever the name held, including a remembered failure; a GL name handed out earlier
// for it must not be used afterwards.
void TextureCache::adopt(const std::string& name, const TexturePixels& pixels) {
    entries_.insert_or_assign(name, fileEntry(pixels));
}

const TextureCache::Entry* TextureCache::runtimeEntry(const std::string& name) const {
    const auto it = runtime_.find(name);
    return it == runtime_.end() ? nullptr : &it->second.entry;
}

// A runtime entry hides a file of the same name even while it has no pixels; it then draws white.
GLuint TextureCache::texture(const TextureRef& ref) {
    if (!ref) return white_.get();
    const Entry* runtime = runtimeEntry(ref.name);
    const Entry& e = runtime ? *runtime : entry(ref.name);
    return e.texture ? e.texture.get() : white_.get();
}

glm::ivec2 TextureCache::size(const TextureRef& ref) {
    if (!ref) return glm::ivec2(0);
    const Entry* runtime = runtimeEntry(ref.name);
    return runtime ? runtime->size : entry(ref.name).size;
}

// Must choose as texture() does: a core that belonged to another picture would let see-through
// texels be drawn unblended.
const OpaqueCore& TextureCache::opaqueCore(const TextureRef& ref) {
    if (!ref) return whiteCore_;
    const Entry* runtime = runtimeEntry(ref.name);
    const Entry& e = runtime ? *runtime : entry(ref.name);
    return e.texture ? e.core : whiteCore_;
}

glm::vec4 TextureCache::average(const TextureRef& ref) {
    if (!ref) return glm::vec4(1.0f);
    const Entry* runtime = runtimeEntry(ref.name);
    return runtime ? runtime->average : entry(ref.name).average;
}

void TextureCache::put(const std::string& name, const Image& image) {
    entries_.insert_or_assign(name, makeEntry(prepare(image, true)));
}

// Raising the counter makes every earlier stamp old at once.
void TextureCache::startNotingUse() {
    ++noting_;
}

std::size_t TextureCache::letGoOfOthers(const std::unordered_set<std::string>& named) {
    return std::erase_if(entries_, [&](const auto& kv) {
        const Entry& e = kv.second;
        // With noting_ at 3, a file texture last used in 2 goes unless it is named, while one used
        // in 3 stays.
        return e.fromFile && e.usedIn != noting_ && !named.contains(kv.first);
    });
}

bool TextureCache::loaded(const std::string& name) const {
    const auto it = entries_.find(name);
    return it != entries_.end() && it->second.texture;
}

// Marks each texture the scene still has with this sync's number, then drops the entries without
// it; with null nothing is marked, so all go.
void TextureCache::sync(const RuntimeTextures* textures) {
    const std::uint64_t now = ++syncs_;
    if (textures)
        textures->forEach([&](const std::string& name, const Image& image, std::uint64_t revision) {
            RuntimeEntry& r = runtime_[name];
            // Marked before the revision test, or unchanged textures would be dropped below.
            r.seen = now;
            if (r.revision == revision) return;
            r.revision = revision;
            if (image.rgba.empty()) {
                // Frees the old picture but keeps the stated size, so it can be measured while it
                // draws white.
                r.entry = Entry{};
                r.entry.size = {image.width, image.height};
            } else {
                r.entry = makeEntry(prepare(image, false));
            }
        });
    std::erase_if(runtime_, [&](const auto& kv) { return kv.second.seen != now; });
}

}  // namespace sw
