/*
 * Keeps each control of a GUI pass as a record and decides which buttons count as pressed.
 * passBegan turns the queued presses and the frame's pointer into this pass's input, the draw
 * methods append records while buttons use that input up, and passEnded publishes the list. The
 * lookups read the published list, so during a pass they still show the pass before.
 */
#include "engine/gui/recording_gui.h"

#include <algorithm>

namespace sw {

// The result points into last_, so it is good only until the next passEnded replaces that list.
const GuiRecord* RecordingGui::find(std::string_view text) const {
    auto it = std::find_if(last_.begin(), last_.end(),
                           [&](const GuiRecord& r) { return r.text == text; });
    return it == last_.end() ? nullptr : &*it;
}

const GuiRecord* RecordingGui::find(GuiControl control, std::string_view text) const {
    auto it = std::find_if(last_.begin(), last_.end(), [&](const GuiRecord& r) {
        return r.control == control && r.text == text;
    });
    return it == last_.end() ? nullptr : &*it;
}

std::vector<std::string> RecordingGui::labelTexts() const {
    std::vector<std::string> texts;
    for (const GuiRecord& r : last_)
        if (r.control == GuiControl::Label) texts.push_back(r.text);
    return texts;
}

void RecordingGui::press(std::string_view text) {
    pending_.push_back(Press{std::string(text), std::nullopt});
}

void RecordingGui::pressAt(glm::vec2 guiPoint) {
    pending_.push_back(Press{{}, guiPoint});
}

void RecordingGui::passBegan(const InputFrame& input) {
    current_.clear();
    // A press queued from here on, even in the middle of this pass, waits for the next one. The
    // clear that follows matters because a moved-from vector has no promised contents.
    active_ = std::move(pending_);
    pending_.clear();

    const PointerState& p = input.pointer;
    // With a screen 600 high, a pointer at y 100 from the bottom becomes GUI y 500, which can be
    // compared with the controls' rectangles.
    const glm::vec2 at = toGuiPoint(p.position, input.screenSize);
    click_.reset();
    // The order matters: noting the press before looking at the release lets a tap that goes down
    // and up within one frame still click. The starting point is dropped last, once the release
    // has used it.
    if (p.pressed) pointerDown_ = at;
    if (p.released && pointerDown_) click_ = Click{*pointerDown_, at};
    if (!p.held) pointerDown_.reset();
}

void RecordingGui::passEnded() {
    // Counts queued presses only; a pointer click that hits no button is not a miss.
    missed_ = static_cast<std::size_t>(
        std::count_if(active_.begin(), active_.end(), [](const Press& p) { return !p.taken; }));
    active_.clear();
    last_ = std::move(current_);
    current_.clear();
    ++passes_;
}

GuiRecord& RecordingGui::record(GuiControl control, const GuiRect& rect, std::string_view text,
                                const GuiStyle& style) {
    // The reference lasts until the next record is appended, which may move the vector's storage.
    GuiRecord& r = current_.emplace_back();
    r.control = control;
    r.rect = rect;
    r.text = std::string(text);
    r.style = style;
    return r;
}

void RecordingGui::drawLabel(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
    record(GuiControl::Label, rect, text, style);
}

bool RecordingGui::drawButton(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
    GuiRecord& r = record(GuiControl::Button, rect, text, style);
    // Presses are tried in the order they were asked for, and a button takes at most one. Two
    // presses of "OK" therefore need two such buttons in the pass, or the second is missed.
    for (Press& p : active_) {
        if (p.taken) continue;
        const bool hit = p.point ? rect.contains(*p.point) : p.text == text;
        if (hit) {
            p.taken = true;
            r.pressed = true;
            break;
        }
    }
    // Both ends must lie inside: for a button spanning x 0 to 100, a drag from x 10 to x 200 is no
    // click. Where buttons overlap, the first one drawn takes it.
    if (click_ && !click_->taken && rect.contains(click_->from) && rect.contains(click_->to)) {
        click_->taken = true;
        r.pressed = true;
    }
    return r.pressed;
}

void RecordingGui::drawBox(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
    record(GuiControl::Box, rect, text, style);
}

void RecordingGui::drawTexture(const GuiRect& rect, const TextureRef& texture, GuiScaleMode,
                               glm::vec4) {
    GuiRecord& r = record(GuiControl::Texture, rect, {}, GuiStyle{});
    r.texture = texture;
}

}  // namespace sw
