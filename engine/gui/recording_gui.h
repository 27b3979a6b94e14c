#pragma once
// The GUI of headless runs and tests: it draws nothing and keeps, per pass, every control
// drawn (kind, rectangle, text, texture, style) so tests can read labels, and it lets a
// test press a button by its text or by a point. Presses also come from the frame's
// pointer, as on screen: a button is clicked when the pointer went down and came up
// inside it, so replay scripts can click GUI buttons too.
//
// A press asked for by a test applies to the next pass: there, the first button drawn with
// that text (or containing that point) returns true and takes the press. A press that no
// button of that pass takes is dropped and counted in missedPresses().

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/gui.h"

namespace sw {

enum class GuiControl { Label, Button, Box, Texture };

struct GuiRecord {
    GuiControl control = GuiControl::Label;
    GuiRect rect;
    std::string text;
    TextureRef texture;
    GuiStyle style;
    bool pressed = false;  // a button that returned true
};

class RecordingGui : public Gui {
  public:
    // The controls of the last finished pass, in drawing order.
    const std::vector<GuiRecord>& lastPass() const { return last_; }
    std::uint64_t passCount() const { return passes_; }
    // The first control of the last pass with this text (of this kind), or null.
    const GuiRecord* find(std::string_view text) const;
    const GuiRecord* find(GuiControl control, std::string_view text) const;
    // The texts of the last pass's labels, in drawing order.
    std::vector<std::string> labelTexts() const;

    void press(std::string_view text);
    // A point in GUI coordinates (top-left origin).
    void pressAt(glm::vec2 guiPoint);
    void press(const GuiRect& rect) { pressAt(rect.centre()); }
    // Test presses of the last pass that no button took.
    std::size_t missedPresses() const { return missed_; }

  protected:
    void passBegan(const InputFrame& input) override;
    void passEnded() override;
    void drawLabel(const GuiRect& rect, std::string_view text, const GuiStyle& style) override;
    bool drawButton(const GuiRect& rect, std::string_view text, const GuiStyle& style) override;
    void drawBox(const GuiRect& rect, std::string_view text, const GuiStyle& style) override;
    void drawTexture(const GuiRect& rect, const TextureRef& texture, GuiScaleMode mode,
                     glm::vec4 tint) override;

  private:
    struct Press {
        std::string text;
        std::optional<glm::vec2> point;
        bool taken = false;
    };
    GuiRecord& record(GuiControl control, const GuiRect& rect, std::string_view text,
                      const GuiStyle& style);

    std::vector<GuiRecord> current_;
    std::vector<GuiRecord> last_;
    std::vector<Press> pending_;  // for the next pass
    std::vector<Press> active_;   // for this pass
    std::size_t missed_ = 0;
    std::uint64_t passes_ = 0;
    // The pointer's click of this pass: where it went down and where it came up.
    struct Click {
        glm::vec2 from{0.0f};
        glm::vec2 to{0.0f};
        bool taken = false;
    };
    std::optional<glm::vec2> pointerDown_;
    std::optional<Click> click_;
};

}  // namespace sw
