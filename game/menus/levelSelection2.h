#pragma once
// The peak-hits family's level-selection screen ("Level Selection 3").

#include "game/menus/level_selection_screen.h"

namespace sw::game {

class levelSelection2 : public LevelSelectionScreen {
  public:
    levelSelection2() : LevelSelectionScreen(kMissionFamilies[2]) {}
    static void describe(Fields<levelSelection2>& f) { describeFields(f); }
};

}  // namespace sw::game
