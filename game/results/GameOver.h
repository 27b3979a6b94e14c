#pragma once
// The results screen ("Game Over") that follows every mission. At its start it shows the
// outcome the level left in "GameOver", unlocks the next level after a completed one,
// banks the mission's coins whatever the outcome and fills in the summary labels; then it
// waits for Restart, Main Menu, Next or an answer to the rating prompt, pressed with the
// pointer through the main camera.

#include "engine/camera/ray.h"
#include "engine/core/ref.h"
#include "engine/physics/raycast_hit.h"
#include "engine/runtime/behaviour.h"
#include "game/state/progression.h"

namespace sw::game {

class GameOver : public Behaviour {
  public:
    AudioClipRef adio;  // every button's click
    ObjectRef crash, timeUp, levelComplete;
    ObjectRef buttons;  // the scene's group of buttons; the script leaves it alone
    ObjectRef restartButton, mainMenuButton, nextButton;
    ObjectRef loading;
    ObjectRef earningTxt, totalEarningTxt, coinTxt, levelTxt;
    ObjectRef dialog, dialogYesButton, dialogNoButton;  // the rating prompt
    AudioClipRef levelCompleteClip;
    AudioClipRef gameOverClip;  // a clip a scene may fill; never played
    AudioClipRef gameoverclip;
    AudioClipRef levelclearclip;  // a clip a scene may fill; never played
    int totalEarning = 0;         // the balance once this visit's coins are in

    void onStart() override;
    void onFrame() override;
    void OnClickButton(const RaycastHit& hit);

    static void describe(Fields<GameOver>& f);

  private:
    void showOutcome();
    void bankCoins();
    void fillLabels();
    void play(const AudioClipRef& clip);
    void leaveFor(const ResultsChoice& choice);
    void moveDialogTo(float y, int easeType);

    RaycastHit hit;
    Ray myRay;
    bool leaving_ = false;
};

}  // namespace sw::game
