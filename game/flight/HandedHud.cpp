/*
 * Compares the left-handed option with the layout now showing and flips the anchored controls
 * below its object when the two differ. The check runs at the start and on each frame, and
 * mirrored_ remembers which way round the controls stand.
 */
#include "game/flight/HandedHud.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/visual/screen_anchor.h"
#include "engine/visual/text_label_3d.h"
#include "game/state/player_settings.h"

namespace sw::game {

namespace {

// An anchor's or alignment's name seen in a mirror: "upperLeft" is "upperRight", "left"
// is "right"; the middle stays.
std::string mirroredSide(std::string_view name) {
    // Only the end of the name is compared, and the first match returns, so a side just swapped is
    // not swapped back.
    constexpr std::pair<std::string_view, std::string_view> kSwaps[] = {
        {"Left", "Right"}, {"Right", "Left"}, {"left", "right"}, {"right", "left"}};
    for (const auto& [from, to] : kSwaps)
        if (name.size() >= from.size() && name.substr(name.size() - from.size()) == from)
            return std::string(name.substr(0, name.size() - from.size())) + std::string(to);
    return std::string(name);
}

}  // namespace

void HandedHud::onStart() {
    follow();
}

void HandedHud::onFrame() {
    follow();
}

void HandedHud::follow() {
    const bool leftHanded = options::kLeftHanded.read(prefs()) == 1;
    // mirror() flips whatever it finds, so without this test the layout would change sides on each
    // frame.
    if (leftHanded == mirrored_) return;
    mirror();
    mirrored_ = leftHanded;
}

// Mirroring twice gives the written layout back, so one step serves both ways.
void HandedHud::mirror() {
    std::vector<ScreenAnchor*> anchored;
    object().getAllInChildren(anchored, true);
    for (ScreenAnchor* a : anchored) {
        SceneObject& control = a->object();
        a->anchor = mirroredSide(a->anchor);
        a->offset.x = -a->offset.x;
        // Without horizontal set, the sideways place is also flipped in the control's own local x:
        // 3 becomes -3.
        if (!a->horizontal) {
            glm::vec3 p = control.localPosition();
            p.x = -p.x;
            control.setLocalPosition(p);
        }
        if (auto* label = control.get<TextLabel3D>()) {
            label->anchor = mirroredSide(label->anchor);
            label->alignment = mirroredSide(label->alignment);
        }
        // Comes last, so the control is placed by the flipped anchor and offset.
        a->place();
    }
}

void HandedHud::describe(Fields<HandedHud>&) {}

}  // namespace sw::game
