#include "game/menus/UIManager.h"

#include "engine/core/scene_object.h"
#include "game/text/strings.h"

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
    if (panel && panel->activeSelf())
        label->text = say(TextId::Loading, language(prefs()));
    else
        label->text.clear();
}

void UIManager::describe(Fields<UIManager>& f) {
    f.add("Loading", &UIManager::Loading);
}

}  // namespace sw::game
