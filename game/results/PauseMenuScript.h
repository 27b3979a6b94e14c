#pragma once
// The pause menu of every level, on the HUD camera's rig: the pause button opens the
// dialog and tells the host application (the phone's host stops game time too), the
// dialog's Resume, Restart and Main menu buttons close it, start the level over or leave
// it, and the camera-mode button cycles "cam" while the game runs. Buttons are told apart
// by the name (or, for the camera mode, the tag) of the collider the pointer is released
// over, seen through the HUD camera. Escape, or a phone's back key, presses pause while
// the game runs and resume while it is paused. When the player turns away (the window
// loses focus, the app goes to the background) a running mission pauses and game time
// stops on every platform, so nothing flies on unseen; it stays paused until Resume.
//
// The dialog's options button ("options-01") swaps the dialog for the options panel, whose
// Back (or Escape) brings the dialog back over the same flight; game time stands still
// while the options show and then runs as it did before.

#include <optional>
#include <string_view>

#include "engine/camera/camera.h"
#include "engine/camera/ray.h"
#include "engine/core/ref.h"
#include "engine/physics/raycast_hit.h"
#include "engine/runtime/behaviour.h"
#include "engine/visual/text_label_3d.h"
#include "game/menus/OptionsPanel.h"

namespace sw::game {

class PauseMenuScript : public Behaviour {
  public:
    static constexpr std::string_view kCameraTouched = "camera touched";

    ObjectRef batterylowIndicator;  // not read
    Ref<Camera> HudCamera;          // pointer rays go through it
    ObjectRef pausebutton;          // shown at the start
    ObjectRef pausedialog;          // hidden at the start
    // Not read: the buttons are recognised by name.
    ObjectRef mainMenuButton, restartButton, resumeButton;
    AudioClipRef adio;  // the click every button plays
    ObjectRef settingzz;
    Ref<TextLabel3D> score;  // the dialog's time label
    Ref<TextLabel3D> distance, speedometer;
    Ref<OptionsPanel> options;

    void onStart() override;
    void onFrame() override;

    // What a pointer release over `hit` does: six tests in turn.
    void buttonFunctions(const RaycastHit& hit);

    static void describe(Fields<PauseMenuScript>& f);

  private:
    bool paused() const;
    void cameraMode();
    void pause();
    void mainMenu();
    void restart();
    void resume();
    void openOptions();
    bool optionsOpen() const;
    void click();

    RaycastHit hit;  // the pointer ray's last hit
    Ray myRay;       // the last pointer ray
    std::optional<float> timeScaleBeforeOptions_;
};

}  // namespace sw::game
