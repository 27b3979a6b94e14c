#pragma once
// The loading label: reads "加载中......" (in the player's language) while the `Loading`
// panel is switched on by its own flag (whatever its parents), and nothing otherwise. The label is
// the first screen text on the script's object or its children, found when the object is made.

#include "engine/core/ref.h"
#include "engine/runtime/behaviour.h"
#include "engine/visual/ui_text.h"

namespace sw::game {

class UIManager : public Behaviour {
  public:
    ObjectRef Loading;
    Ref<UiText> LoadingTest;

    void onCreate() override;
    void onFrame() override;

    static void describe(Fields<UIManager>& f);
};

}  // namespace sw::game
