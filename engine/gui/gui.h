#pragma once
// The immediate-mode GUI the scripts draw with from their onGuiPass hook: labels, buttons,
// boxes and textures placed in rectangles, styled by a skin. Nothing is kept between
// passes: a script calls button() every pass and acts on the pass in which it returns true.
//
// Coordinates: GUI rectangles are screen pixels with the origin at the TOP-left corner and
// y growing downwards, as immediate-mode GUIs lay out. (Touch and pointer positions in
// engine/input are measured from the BOTTOM-left; toGuiPoint() converts.)
//
// One GUI pass per frame: the engine (or the window front end) calls beginPass(), runs the
// scene's GUI hooks, then endPass(). The skin goes back to the standard one at each
// beginPass, so a script that wants its own skin sets it in every pass. Implementations:
// RecordingGui (headless and tests: keeps what was drawn, takes presses from tests and
// from the pointer) and the window front end's GUI on Dear ImGui.

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string_view>

#include "engine/core/assets.h"
#include "engine/input/input.h"

namespace sw {

struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;

    bool contains(glm::vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    glm::vec2 centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
    friend bool operator==(const GuiRect&, const GuiRect&) = default;
};

// A pointer position from engine/input (bottom-left origin) as a GUI point (top-left).
inline glm::vec2 toGuiPoint(glm::vec2 bottomLeft, glm::vec2 screenSize) {
    return {bottomLeft.x, screenSize.y - bottomLeft.y};
}

// Where a control's text sits inside its rectangle.
enum class GuiAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// The text's top-left corner for a block of textSize in `rect` shrunk by `padding`.
glm::vec2 alignText(GuiAlign align, const GuiRect& rect, glm::vec2 textSize, float padding);

// The look of one kind of control. Colours are (red, green, blue, alpha), 0 to 1; a
// background with alpha 0 is not drawn.
struct GuiStyle {
    int fontSize = 14;  // pixels
    GuiAlign alignment = GuiAlign::UpperLeft;
    glm::vec4 textColor{1.0f};
    glm::vec4 background{0.0f};
    glm::vec4 hoverBackground{0.0f};   // buttons: pointer over it
    glm::vec4 activeBackground{0.0f};  // buttons: held down
    float padding = 3.0f;
    bool wordWrap = false;
};

struct GuiSkin {
    GuiStyle label;
    GuiStyle button;
    GuiStyle box;
    // White text; grey buttons with centred text; translucent boxes with the text on top.
    static GuiSkin standard();
};

enum class GuiScaleMode {
    StretchToFill,  // the whole texture fills the rectangle
    ScaleToFit,     // the whole texture, aspect kept, centred in the rectangle
    ScaleAndCrop,   // fills the rectangle, aspect kept, the overflow cut off
};

class Gui {
  public:
    Gui();
    virtual ~Gui() = default;
    Gui(const Gui&) = delete;
    Gui& operator=(const Gui&) = delete;

    // The frame's input is for GUIs that read the pointer themselves (the recording GUI);
    // the screen size is the window's drawable size in pixels.
    void beginPass(const InputFrame& input);
    void endPass();
    bool inPass() const { return inPass_; }
    glm::vec2 screenSize() const { return screenSize_; }

    GuiSkin& skin() { return skin_; }
    void setSkin(const GuiSkin& skin) { skin_ = skin; }

    void label(const GuiRect& rect, std::string_view text) { label(rect, text, skin_.label); }
    void label(const GuiRect& rect, std::string_view text, const GuiStyle& style);
    // True in the pass in which the control was clicked (pressed and released over it).
    bool button(const GuiRect& rect, std::string_view text) {
        return button(rect, text, skin_.button);
    }
    bool button(const GuiRect& rect, std::string_view text, const GuiStyle& style);
    void box(const GuiRect& rect, std::string_view text = {}) { box(rect, text, skin_.box); }
    void box(const GuiRect& rect, std::string_view text, const GuiStyle& style);
    void texture(const GuiRect& rect, const TextureRef& texture,
                 GuiScaleMode mode = GuiScaleMode::StretchToFill, glm::vec4 tint = glm::vec4(1.0f));

    // A texture's size in pixels, (0, 0) while unknown; the front end tells where sizes
    // come from (its texture cache, or the content files headless).
    glm::ivec2 textureSize(const TextureRef& texture) const;
    using TextureSizeFn = std::function<glm::ivec2(const TextureRef&)>;
    void setTextureSizes(TextureSizeFn fn) { textureSizes_ = std::move(fn); }

  protected:
    virtual void passBegan(const InputFrame& /*input*/) {}
    virtual void passEnded() {}
    virtual void drawLabel(const GuiRect& rect, std::string_view text, const GuiStyle& style) = 0;
    virtual bool drawButton(const GuiRect& rect, std::string_view text, const GuiStyle& style) = 0;
    virtual void drawBox(const GuiRect& rect, std::string_view text, const GuiStyle& style) = 0;
    virtual void drawTexture(const GuiRect& rect, const TextureRef& texture, GuiScaleMode mode,
                             glm::vec4 tint) = 0;

  private:
    void checkInPass() const;

    GuiSkin skin_;
    glm::vec2 screenSize_{0.0f};
    TextureSizeFn textureSizes_;
    bool inPass_ = false;
};

// The part of a texture of texSize shown in `rect` under `mode`: the screen rectangle it
// covers and the texture coordinates (u0, v0, u1, v1) of that part, v0 at the top.
struct GuiTexturePlacement {
    GuiRect screen;
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
};
GuiTexturePlacement placeTexture(const GuiRect& rect, glm::ivec2 texSize, GuiScaleMode mode);

}  // namespace sw
