#pragma once
// The options panel: one template (resources/options_panel.json) that the options screen
// shows on its own and every level's rig keeps behind its pause dialog. It lists the
// player's options in rows, each a caption, a value and, for those with steps, a "−" and a
// "+" beside it; tapping a switch's value (sound, invert pitch, tilt steering, left-handed,
// the language, each player aid) flips it, "Tilt level" takes the device's hold as level.
// The aids' switches are a page of their own: the title bar's "Page" button turns to it
// and back; the panel opens on the other options. Every change is
// written to the store at once, where everything that uses it reads it (player_settings.h).
// Its own clicks follow the sound switch through the sound levels, as it shows the switch:
// on until the player first turns it off.
//
// The script and its click's source sit on the template's root; what shows is its child
// "Panel", which open() shows and back() hides. Back (the title bar's button, and Escape
// where escapeGoesBack) leaves by returnScene when one is named (the options screen goes
// back to the menu); otherwise it hides the panel and shows returnTo again (the pause
// dialog, over the level, which never went away). The panel keeps within its camera's
// view: where that is narrower than `width`, it shrinks to fit. Presses are read like the
// pause menu's: the pointer released over a control's collider, seen through `camera`.

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>

#include "engine/camera/camera.h"
#include "engine/core/ref.h"
#include "engine/runtime/behaviour.h"

namespace sw::game {

struct OptionRow;
// The panel's two pages of rows: most options, and the switches of the player aids.
enum class OptionPage { General, Aids };

class OptionsPanel : public Behaviour {
  public:
    Ref<Camera> camera;
    std::string returnScene;
    ObjectRef returnTo;
    bool escapeGoesBack = false;
    AudioClipRef adio;    // the click of every control
    float width = 16.0f;  // the panel's width in view units
    float middle = 0.0f;  // the height in the panel it shrinks towards, which stays put

    void onStart() override;
    void onFrame() override;

    bool isOpen() const;
    void open();
    void back();

    static void describe(Fields<OptionsPanel>& f);

  private:
    SceneObject* rowObject(const OptionRow& row) const;
    void showPage(OptionPage page);
    void tapped(const SceneObject& control);
    void change(const OptionRow& row, const std::string& control);
    void showValues();
    void fitToView();
    void click();
    SceneObject* panel() const;

    glm::vec2 fittedFor_{0.0f, 0.0f};  // the screen size the panel was last fitted to
    std::optional<glm::vec3> placed_;  // where the scene placed it, before any fitting
    // The release that opened the panel is not a tap on what now lies under it.
    std::uint64_t openedInFrame_ = 0;
    bool opened_ = false;
    OptionPage page_ = OptionPage::General;
};

}  // namespace sw::game
