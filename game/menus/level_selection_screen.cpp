#include "game/menus/level_selection_screen.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/scene_directory.h"
#include "engine/interaction/pointer.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/tween/tween.h"
#include "game/flight/ObjectRotation.h"
#include "game/state/keys.h"
#include "game/state/names.h"

namespace sw::game {

namespace {

void show(const ObjectRef& object, bool shown) {
    if (SceneObject* o = object.get()) o->setActive(shown);
}

bool is(const ObjectRef& button, const SceneObject* struck) {
    return button.get() == struck;
}

}  // namespace

void LevelSelectionScreen::onStart() {
    prefs().setInt(keys::kRacer, 0);
    // Levels whose scene is not in the game yet stay locked whatever the counter says, so
    // a touch opens the lock dialog instead of leaving the player on a "loading" screen
    // that never goes; the counter itself is kept as the results screen wrote it.
    unlockLevelNum = std::min(startLevelSelection(prefs(), family_), levelsInTheGame());
    pageNo = 1;
    levelNum = 1;
    unlockLevels(unlockLevelNum);
}

void LevelSelectionScreen::onFrame() {
    if (const Camera* camera = mainCamera(scene())) {
        const CameraPointer pointer = pointerThrough(*camera);
        myRay = pointer.ray;
        hit = pointer.hit.value_or(RaycastHit{});
        if (pointer.hit && pointer.released) buttonUpFunction(hit);
    }
    setButtons();
}

void LevelSelectionScreen::setButtons() {
    if (pageNo != 1 && pageNo != 2) return;
    show(page1, pageNo == 1);
    show(page2, pageNo == 2);
    show(leftButton, pageNo == 2);
    show(rightButton, pageNo == 1);
}

void LevelSelectionScreen::unlockLevels(int num) {
    const int count = std::min(num, static_cast<int>(Levels.size()));
    for (int i = 0; i < count; ++i) {
        const SceneObject* level = Levels[static_cast<std::size_t>(i)].get();
        if (!level) continue;
        if (SceneObject* lock = level->child(0)) lock->setActive(false);
        if (const SceneObject* spinner = level->child(1))
            if (auto* spin = spinner->get<ObjectRotation>()) spin->setEnabled(true);
    }
}

void LevelSelectionScreen::buttonUpFunction(const RaycastHit& mhit) {
    const SceneObject* struck = mhit.object.get();
    if (!struck) return;
    // The scan goes on past a match, as a level listed twice answers twice.
    for (std::size_t i = 0; i < Levels.size(); ++i) {
        if (!is(Levels[i], struck)) continue;
        levelNum = static_cast<int>(i) + 1;
        play(touchLevelButton(prefs(), engine().log(), family_, levelNum, unlockLevelNum));
    }
    if (is(leftButton, struck)) pageNo = 1;
    if (is(rightButton, struck)) pageNo = 2;
    if (is(lockDialogOkButton, struck))
        tween(lockDialog, {.y = -6.0f, .easeType = "easeOutBack", .loopType = 0, .time = 1.0f});
    if (is(backButton, struck)) {
        show(loading, true);
        engine().loadScene(scenes::kVehicleSelection1);
    }
    if (is(nextButton, struck)) play(nextLevelButton(family_, levelNum, unlockLevelNum));
}

void LevelSelectionScreen::openLockDialog() {
    tween(lockDialog, {.y = -0.4f, .easeType = "easeInBack", .loopType = 0, .time = 1.0f});
}

void LevelSelectionScreen::play(const LevelChoice& choice) {
    if (choice.sceneToLoad) {
        show(loading, true);
        engine().loadScene(*choice.sceneToLoad);
    } else if (choice.showLockedDialog) {
        openLockDialog();
    }
}

// How many of the screen's levels, from the first on, have their scene in the game.
int LevelSelectionScreen::levelsInTheGame() const {
    const SceneDirectory& directory = engine().scenes();
    int n = 0;
    while (n < static_cast<int>(Levels.size()) &&
           directory.position(levelSceneName(family_, n + 1)))
        ++n;
    return n;
}

}  // namespace sw::game
