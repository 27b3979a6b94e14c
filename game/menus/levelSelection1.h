#pragma once
// The ground-attack family's level-selection screen ("Level Selection 2").

#include "game/menus/level_selection_screen.h"

namespace sw::game {

class levelSelection1 : public LevelSelectionScreen {
  public:
    levelSelection1() : LevelSelectionScreen(kMissionFamilies[1]) {}
    static void describe(Fields<levelSelection1>& f) { describeFields(f); }
};

}  // namespace sw::game
