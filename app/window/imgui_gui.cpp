#include "app/window/imgui_gui.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <fmt/format.h>
#include <imgui.h>
#include <imgui_freetype.h>

#include <cstddef>
#include <cstdlib>
#include <thread>

#include "app/window/gl_window.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/render/text_layout.h"
#include "engine/render/texture_cache.h"

namespace sw::app {

namespace {

constexpr float kBakePixels = 32.0f;  // controls of other sizes scale this bake
constexpr const char* kSeedText =
    "你要摧毁的敌人的名字叫  :  高度 加载中...... 秒 钱不够！！ "
    "插屏隐私政策更多精彩联系客服选完飞机后的关卡暂停时候调用接口结束加钱";

// The GUI's heap, but for the font: the atlas owns the font data it is given, so it reads
// the read-only mapping in place (data it does not own it copies, all 20 MB of it), and
// freeing it is left to the mapping.
void* guiAllocate(std::size_t size, void*) {
    return std::malloc(size);
}
void guiFree(void* p, void* font) {
    if (p != font) std::free(p);
}

// ImGui's vertices and indices go to the renderer as they are: the same layout.
static_assert(sizeof(ImDrawIdx) == sizeof(std::uint16_t));
static_assert(sizeof(ImDrawVert) == sizeof(OverlayVertex));
static_assert(offsetof(ImDrawVert, pos) == offsetof(OverlayVertex, position));
static_assert(offsetof(ImDrawVert, uv) == offsetof(OverlayVertex, uv));
static_assert(offsetof(ImDrawVert, col) == offsetof(OverlayVertex, colour));

ImU32 toImColour(glm::vec4 c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

}  // namespace

ImGuiGui::ImGuiGui(GlWindow& window, Renderer& renderer, const std::string& fontFile, int fontIndex,
                   Log& log)
    : window_(window),
      renderer_(renderer),
      textures_(renderer.textures()),
      log_(log),
      fontData_(fontFile),
      fontIndex_(fontIndex) {
    IMGUI_CHECKVERSION();
    ImGui::GetAllocatorFunctions(&priorAllocate_, &priorFree_, &priorAllocatorData_);
    ImGui::SetAllocatorFunctions(guiAllocate, guiFree, const_cast<std::byte*>(fontData_.data()));
    ok_ = renderer.ok();
    if (fontData_.empty())
        log_.write(
            fmt::format("GUI: font '{}' unreadable; GUI text uses the built-in face", fontFile));
    for (char32_t c = 0x20; c < 0x7F; ++c) characters_.insert(c);
    for (char32_t c : decodeUtf8(kSeedText)) characters_.insert(c);
    // The first atlas is baked while the first frame's scene is drawn.
    atlas_ = IM_NEW(ImFontAtlas);
    firstBake_ = std::jthread([this] { bakeAtlas(); });
}

ImGuiGui::~ImGuiGui() {
    if (firstBake_.joinable()) firstBake_.join();
    if (context_) {
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext(context_);
    }
    IM_DELETE(atlas_);
    ImGui::SetAllocatorFunctions(priorAllocate_, priorFree_, priorAllocatorData_);
}

void ImGuiGui::startContext() {
    if (context_) return;
    firstBake_.join();
    context_ = ImGui::CreateContext(atlas_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui_ImplSDL2_InitForOpenGL(window_.sdl(), window_.context());
    uploadAtlas();
}

void ImGuiGui::processEvent(const void* sdlEvent) {
    const auto& e = *static_cast<const SDL_Event*>(sdlEvent);
    startContext();
    ImGui_ImplSDL2_ProcessEvent(&e);
    if (e.type == SDL_MOUSEMOTION)
        mouse_ = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
    if ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) &&
        e.button.button == SDL_BUTTON_LEFT) {
        mouse_ = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
        mouseHeld_ = e.type == SDL_MOUSEBUTTONDOWN;
        mousePressed_ = mousePressed_ || mouseHeld_;
    }
}

void ImGuiGui::bakeAtlas() {
    atlas_->Clear();
    atlas_->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    // Ranges are (first, last) pairs of runs of consecutive characters, zero-terminated.
    ranges_.clear();
    for (auto it = characters_.begin(); it != characters_.end();) {
        std::uint32_t first = *it, last = first;
        while (++it != characters_.end() && *it == last + 1) last = *it;
        if (first > 0xFFFF) break;  // this ImGui build holds 16-bit characters only
        ranges_.push_back(static_cast<std::uint16_t>(first));
        ranges_.push_back(static_cast<std::uint16_t>(std::min<std::uint32_t>(last, 0xFFFF)));
    }
    ranges_.push_back(0);
    font_ = nullptr;
    if (!fontData_.empty()) {
        ImFontConfig cfg;
        cfg.FontDataOwnedByAtlas = true;  // see guiFree
        cfg.FontNo = fontIndex_;
        cfg.OversampleH = cfg.OversampleV = 1;
        // The atlas only reads the data (the mapping is read-only).
        font_ = atlas_->AddFontFromMemoryTTF(const_cast<std::byte*>(fontData_.data()),
                                             static_cast<int>(fontData_.size()), kBakePixels, &cfg,
                                             reinterpret_cast<const ImWchar*>(ranges_.data()));
    }
    if (!font_) font_ = atlas_->AddFontDefault();
    atlas_->Build();
    font_->FallbackChar = ' ';  // a character not baked yet shows blank for one frame
}

void ImGuiGui::uploadAtlas() {
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    atlas_->GetTexDataAsAlpha8(&pixels, &width, &height);
    const GLuint texture = renderer_.setOverlayCoverage(
        {width, height},
        {pixels, static_cast<std::size_t>(width) * static_cast<std::size_t>(height)});
    atlas_->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture)));
    // The texture has the pixels, and only the next build reads the font again: both go
    // from memory until then.
    atlas_->ClearTexData();
    fontData_.release();
    fontStale_ = false;
}

void ImGuiGui::noteCharacters(std::string_view text) {
    for (char32_t c : decodeUtf8(text))
        if (c >= 0x20 && c <= 0xFFFF && characters_.insert(c).second) fontStale_ = true;
}

void ImGuiGui::passBegan(const InputFrame&) {
    stats_ = {};
    if (!ok_) return;
    startContext();
    if (fontStale_) {
        bakeAtlas();
        uploadAtlas();
    }
    ImGui_ImplSDL2_NewFrame();
    // The packaged backend polls SDL's mouse state and drops the pointer while SDL reports
    // no mouse focus (the offscreen driver, some touch screens); the events it was handed
    // say the same, so the pointer comes from them. A press shorter than a frame still
    // shows as held for one pass.
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2(mouse_.x, mouse_.y);
    io.MouseDown[0] = mouseHeld_ || mousePressed_;
    mousePressed_ = false;
    ImGui::NewFrame();
    const glm::ivec2 drawable = window_.drawableSize(), points = window_.windowSize();
    pointsPerPixel_ =
        drawable.x > 0 ? static_cast<float>(points.x) / static_cast<float>(drawable.x) : 1.0f;
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::Begin("##gui", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                     ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoNav |
                     ImGuiWindowFlags_NoFocusOnAppearing);
    ImGui::PopStyleVar(2);
}

void ImGuiGui::passEnded() {
    if (!ok_) return;
    ImGui::End();
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    for (int i = 0; i < data->CmdListsCount; ++i) {
        const ImDrawList* list = data->CmdLists[i];
        stats_.draws += static_cast<std::uint32_t>(list->CmdBuffer.Size);
        stats_.vertices += static_cast<std::uint64_t>(list->VtxBuffer.Size);
    }
    if (data->TotalVtxCount > 0) stats_.layers = 1;
    drawOverlay(*data);
}

void ImGuiGui::drawOverlay(const ImDrawData& data) {
    runs_.clear();
    lists_.clear();
    const GLuint font = static_cast<GLuint>(reinterpret_cast<std::intptr_t>(atlas_->TexID));
    auto drawn = [](const ImDrawCmd& cmd) { return !cmd.UserCallback && cmd.ElemCount > 0; };
    // Runs first, all of them: the lists' spans point into runs_ once it stops growing.
    for (int i = 0; i < data.CmdListsCount; ++i)
        for (const ImDrawCmd& cmd : data.CmdLists[i]->CmdBuffer) {
            if (!drawn(cmd)) continue;
            const auto texture =
                static_cast<GLuint>(reinterpret_cast<std::intptr_t>(cmd.TextureId));
            runs_.push_back({texture,
                             texture == font,
                             {cmd.ClipRect.x, cmd.ClipRect.y, cmd.ClipRect.z, cmd.ClipRect.w},
                             cmd.IdxOffset,
                             cmd.ElemCount});
        }
    std::size_t first = 0;
    for (int i = 0; i < data.CmdListsCount; ++i) {
        const ImDrawList& list = *data.CmdLists[i];
        std::size_t count = 0;
        for (const ImDrawCmd& cmd : list.CmdBuffer) count += drawn(cmd);
        lists_.push_back({{reinterpret_cast<const OverlayVertex*>(list.VtxBuffer.Data),
                           static_cast<std::size_t>(list.VtxBuffer.Size)},
                          {list.IdxBuffer.Data, static_cast<std::size_t>(list.IdxBuffer.Size)},
                          std::span<const OverlayRun>(runs_).subspan(first, count)});
        first += count;
    }
    renderer_.drawOverlay({data.DisplaySize.x, data.DisplaySize.y}, lists_);
}

void ImGuiGui::fill(const GuiRect& r, glm::vec4 colour) {
    if (colour.a <= 0.0f) return;
    const float k = pointsPerPixel_;
    ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(r.x * k, r.y * k),
                                              ImVec2((r.x + r.width) * k, (r.y + r.height) * k),
                                              toImColour(colour), 3.0f * k);
}

void ImGuiGui::drawText(const GuiRect& r, std::string_view text, const GuiStyle& style) {
    if (text.empty() || !font_) return;
    noteCharacters(text);
    const float k = pointsPerPixel_;
    const float size = static_cast<float>(style.fontSize) * k;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    const float wrap = style.wordWrap ? std::max(1.0f, (r.width - 2 * style.padding) * k) : 0.0f;
    const ImVec2 measured = font_->CalcTextSizeA(size, FLT_MAX, wrap, begin, end);
    const glm::vec2 at = alignText(style.alignment, {r.x * k, r.y * k, r.width * k, r.height * k},
                                   {measured.x, measured.y}, style.padding * k);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->PushClipRect(ImVec2(r.x * k, r.y * k), ImVec2((r.x + r.width) * k, (r.y + r.height) * k),
                       true);
    draw->AddText(font_, size, ImVec2(at.x, at.y), toImColour(style.textColor), begin, end, wrap);
    draw->PopClipRect();
}

void ImGuiGui::drawLabel(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
    if (!ok_) return;
    fill(rect, style.background);
    drawText(rect, text, style);
}

bool ImGuiGui::drawButton(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
    if (!ok_) return false;
    const float k = pointsPerPixel_;
    ImGui::SetCursorScreenPos(ImVec2(rect.x * k, rect.y * k));
    // Identity by text and place, so a control keeps its press while others come and go.
    // An empty view may have no characters at all, which ImGui would read as a C string.
    const char* id = text.empty() ? "" : text.data();
    ImGui::PushID(id, id + text.size());
    ImGui::PushID(static_cast<int>(rect.x) * 7919 + static_cast<int>(rect.y));
    const bool clicked = ImGui::InvisibleButton(
        "##b", ImVec2(std::max(rect.width * k, 1.0f), std::max(rect.height * k, 1.0f)));
    const bool held = ImGui::IsItemActive(), over = ImGui::IsItemHovered();
    ImGui::PopID();
    ImGui::PopID();
    fill(rect, held ? style.activeBackground : over ? style.hoverBackground : style.background);
    drawText(rect, text, style);
    return clicked;
}

void ImGuiGui::drawBox(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
    if (!ok_) return;
    fill(rect, style.background);
    drawText(rect, text, style);
}

void ImGuiGui::drawTexture(const GuiRect& rect, const TextureRef& texture, GuiScaleMode mode,
                           glm::vec4 tint) {
    if (!ok_ || !texture) return;
    const GuiTexturePlacement p = placeTexture(rect, textures_.size(texture), mode);
    const float k = pointsPerPixel_;
    const GLuint id = textures_.texture(texture);
    ImGui::GetWindowDrawList()->AddImage(
        reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(id)),
        ImVec2(p.screen.x * k, p.screen.y * k),
        ImVec2((p.screen.x + p.screen.width) * k, (p.screen.y + p.screen.height) * k),
        ImVec2(p.uv.x, p.uv.y), ImVec2(p.uv.z, p.uv.w), toImColour(tint));
}

}  // namespace sw::app
