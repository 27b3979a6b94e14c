#pragma once
// The renderer: draws a scene through OpenGL 3.3 core or OpenGL ES 3.0 (same shaders),
// one view after another in depth order, each with its clear and its layer mask (so the
// HUD camera draws over the flight view), then the scene's screen text over everything.
// Per view: the sky, opaque lit meshes (one sun, ambient, distance fog), then sprites,
// billboarded particles, 3D text and see-through meshes from back to front (a higher
// sprite `order` later). It reads the scene's components and never writes them.
//
// A render scale below one draws the leading perspective views (the world) into an
// offscreen picture that many times the window's size, stretched over the window before the
// orthographic views (the HUD) and the screen text go on at full resolution.
//
// Everything it makes lives in owner types; destroy it while its context is current.

#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/image/image.h"
#include "engine/render/frame_stats.h"
#include "engine/render/gl_api.h"
#include "engine/render/overlay.h"
#include "engine/render/render_view.h"

namespace sw {

class Log;
class Scene;
class GlyphAtlas;
class MeshCache;
class TextureCache;
class FontSet;

struct RendererConfig {
    std::vector<std::filesystem::path> meshFolders;
    std::vector<std::filesystem::path> textureFolders;
    std::string fontFamily = "Noto Sans CJK SC";
    // The typeface, found and opened beforehand (it takes milliseconds, which a caller may
    // spend on another thread); null: the renderer opens `fontFamily` itself.
    std::shared_ptr<FontSet> fonts;
    // Where linked programs are kept between runs (program_cache.h); empty: nowhere.
    std::filesystem::path programCache;
};

// Where the game keeps its linked programs: $XDG_CACHE_HOME/strikewing/programs, or under
// ~/.cache; empty when neither is known.
std::filesystem::path programCacheFolder();

class Renderer {
  public:
    Renderer(GlApi api, RendererConfig config, Log& log);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool ok() const { return ok_; }
    GlApi api() const { return api_; }

    // Starts a frame on the default framebuffer of this size (pixels) and zeroes the stats.
    void beginFrame(glm::ivec2 drawableSize);
    // The world views' share of the window's resolution, 0.25 to 1 (1: straight to the window).
    void setRenderScale(float scale);
    float renderScale() const { return renderScale_; }
    // Draws the scene through these views, sorted by depth, then the screen text.
    void drawScene(const Scene& scene, const std::vector<RenderView>& views);
    const FrameStats& stats() const { return stats_; }
    FrameStats& stats() { return stats_; }

    // Lays a GUI's triangles over the frame drawn (overlay.h); the display, in the units of
    // their positions, covers the whole drawable.
    void drawOverlay(glm::vec2 displaySize, std::span<const OverlayList> lists);
    // The texture for overlay runs drawn with coverage, made from these 8-bit pixels (rows
    // top first) and made again by the next call.
    GLuint setOverlayCoverage(glm::ivec2 size, std::span<const std::uint8_t> pixels);

    // The default framebuffer as an image, top row first, alpha opaque.
    Image readPixels() const;

    TextureCache& textures() { return *textures_; }
    MeshCache& meshes() { return *meshes_; }
    GlyphAtlas& glyphs() { return *atlas_; }
    FontSet& fonts() { return *fonts_; }

  private:
    struct Impl;
    GlApi api_;
    Log& log_;
    bool ok_ = false;
    bool glErrorLogged_ = false;
    glm::ivec2 drawable_{1, 1};
    float renderScale_ = 1.0f;
    FrameStats stats_;
    std::shared_ptr<FontSet> fonts_;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<MeshCache> meshes_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sw
