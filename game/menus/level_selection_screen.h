#pragma once
// A mission family's level-selection screen: its levels as buttons on two pages, the
// unlocked ones without their lock and spinning, a touch on an unlocked level (or on the
// play button, for the level chosen last) loading that level, and a lock dialog sliding in
// for a locked one. The three screens (LevelSelection, levelSelection1, levelSelection2)
// are this one script with their family's counters; the rules of choosing are in
// game/state/progression.h.

#include <vector>

#include "engine/camera/ray.h"
#include "engine/core/ref.h"
#include "engine/physics/raycast_hit.h"
#include "engine/runtime/behaviour.h"
#include "game/state/progression.h"

namespace sw::game {

class LevelSelectionScreen : public Behaviour {
  public:
    ObjectRef leftButton, rightButton;  // page controls: left shows page 1, right page 2
    ObjectRef page1, page2;
    std::vector<ObjectRef> Levels;  // entry i is level i + 1: child 0 its lock, child 1 spins
    ObjectRef backButton;
    ObjectRef nextButton;  // plays the level chosen last
    ObjectRef loading;     // shown just before a scene load
    int pageNo = 1;
    int levelNum = 1;
    ObjectRef lockDialog;
    ObjectRef lockDialogOkButton;

    void onStart() override;
    void onFrame() override;
    void setButtons();

  protected:
    explicit LevelSelectionScreen(const MissionFamily& family) : family_(family) {}

    template <class Script>
    static void describeFields(Fields<Script>& f);

  private:
    void unlockLevels(int num);
    void buttonUpFunction(const RaycastHit& mhit);
    void openLockDialog();
    void play(const LevelChoice& choice);
    int levelsInTheGame() const;

    const MissionFamily& family_;
    RaycastHit hit;
    Ray myRay;
    int unlockLevelNum = 0;
};

// Each screen lists these for its scene file; the members are the base's, so their type
// is named for the field table.
template <class Script>
void LevelSelectionScreen::describeFields(Fields<Script>& f) {
    f.template add<ObjectRef>("leftButton", &Script::leftButton)
        .template add<ObjectRef>("rightButton", &Script::rightButton)
        .template add<ObjectRef>("page1", &Script::page1)
        .template add<ObjectRef>("page2", &Script::page2)
        .template add<std::vector<ObjectRef>>("Levels", &Script::Levels)
        .template add<ObjectRef>("backButton", &Script::backButton)
        .template add<ObjectRef>("nextButton", &Script::nextButton)
        .template add<ObjectRef>("loading", &Script::loading)
        .template add<int>("pageNo", &Script::pageNo)
        .template add<int>("levelNum", &Script::levelNum)
        .template add<ObjectRef>("lockDialog", &Script::lockDialog)
        .template add<ObjectRef>("lockDialogOkButton", &Script::lockDialogOkButton);
}

}  // namespace sw::game
