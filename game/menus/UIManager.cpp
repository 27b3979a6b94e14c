#include "game/menus/UIManager.h"

#include "engine/core/scene_object.h"

namespace sw::game {

void UIManager::onCreate() {
    UiText* label = object().get<UiText>();
    // Children may not be switched on yet while their parent is being made.
    if (!label) label = object().getInChildren<UiText>(true);
    LoadingTest = label;
}

void UIManager::onFrame() {
    UiText* label = LoadingTest.get();
    if (!label) return;
    const SceneObject* panel = Loading.get();
    label->text = panel && panel->activeSelf() ? std::string(kLoadingText) : std::string();
}

void UIManager::describe(Fields<UIManager>& f) {
    f.add("Loading", &UIManager::Loading);
}

}  // namespace sw::game
