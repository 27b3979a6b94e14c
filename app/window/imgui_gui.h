#pragma once
// The window's GUI: the scripts' GUI calls laid out with Dear ImGui (its SDL2 platform
// backend from libimgui-dev) and drawn by the renderer over the rendered frame, with the
// program its sprites and text use: ImGui's own OpenGL backend built a shader program of
// its own at the first frame, 10 to 13 ms of the start on a software rasteriser. One face, Noto
// Sans CJK, serves Latin and Chinese text; its atlas holds ASCII and the game's Chinese
// texts from the start and takes any further character a control shows at the next
// frame (the frame that first shows it draws a blank there).
//
// GUI rectangles and font sizes are in drawable pixels (gui.h); ImGui works in window
// points, so they are scaled by window size / drawable size on a HiDPI screen.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/window/mapped_file.h"
#include "engine/gui/gui.h"
#include "engine/render/frame_stats.h"
#include "engine/render/overlay.h"

struct ImFont;
struct ImFontAtlas;
struct ImGuiContext;
struct ImDrawData;
using ImGuiMemAllocFunc = void* (*)(std::size_t, void*);
using ImGuiMemFreeFunc = void (*)(void*, void*);

namespace sw {
class Log;
class Renderer;
class TextureCache;
}  // namespace sw

namespace sw::app {

class GlWindow;

class ImGuiGui : public Gui {
  public:
    ImGuiGui(GlWindow& window, Renderer& renderer, const std::string& fontFile, int fontIndex,
             Log& log);
    ~ImGuiGui() override;

    // Feeds one SDL event (an SDL_Event) to ImGui.
    void processEvent(const void* sdlEvent);
    // Draws and vertices of the last pass's GUI.
    const FrameStats& stats() const { return stats_; }

  protected:
    void passBegan(const InputFrame& input) override;
    void passEnded() override;
    void drawLabel(const GuiRect& rect, std::string_view text, const GuiStyle& style) override;
    bool drawButton(const GuiRect& rect, std::string_view text, const GuiStyle& style) override;
    void drawBox(const GuiRect& rect, std::string_view text, const GuiStyle& style) override;
    void drawTexture(const GuiRect& rect, const TextureRef& texture, GuiScaleMode mode,
                     glm::vec4 tint) override;

  private:
    // The GUI library's context, made when the first atlas is baked: a context counts the
    // allocations of every thread in one plain integer, so none exists while a thread bakes.
    void startContext();
    // Builds the atlas of characters_ from the font: CPU work, no context needed.
    void bakeAtlas();
    // Hands the atlas's pixels to the renderer as the overlay's coverage and lets them go.
    void uploadAtlas();
    void drawOverlay(const ImDrawData& data);
    void noteCharacters(std::string_view text);
    void drawText(const GuiRect& rect, std::string_view text, const GuiStyle& style);
    void fill(const GuiRect& rect, glm::vec4 colour);

    GlWindow& window_;
    Renderer& renderer_;
    TextureCache& textures_;
    Log& log_;
    MappedFile fontData_;
    // The allocator ImGui had before this GUI set its own (see guiFree), put back at the end.
    ImGuiMemAllocFunc priorAllocate_ = nullptr;
    ImGuiMemFreeFunc priorFree_ = nullptr;
    void* priorAllocatorData_ = nullptr;
    int fontIndex_ = 0;
    ImFontAtlas* atlas_ = nullptr;  // the context's, which does not own it
    ImGuiContext* context_ = nullptr;
    std::jthread firstBake_;
    ImFont* font_ = nullptr;
    std::set<std::uint32_t> characters_;  // in the atlas, or wanted there
    std::vector<std::uint16_t> ranges_;   // kept while the atlas is built
    bool fontStale_ = true;
    float pointsPerPixel_ = 1.0f;
    // The pointer as the events told it (window points): see passBegan.
    glm::vec2 mouse_{-1.0e9f};
    bool mouseHeld_ = false;
    bool mousePressed_ = false;  // went down since the last pass
    FrameStats stats_;
    // The last pass's draw data as the renderer takes it, kept to spare the heap.
    std::vector<OverlayRun> runs_;
    std::vector<OverlayList> lists_;
    bool ok_ = false;
};

}  // namespace sw::app
