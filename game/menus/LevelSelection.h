#pragma once
// The gunship family's level-selection screen ("Level Selection 1").

#include "game/menus/level_selection_screen.h"

namespace sw::game {

class LevelSelection : public LevelSelectionScreen {
  public:
    LevelSelection() : LevelSelectionScreen(kMissionFamilies[0]) {}
    static void describe(Fields<LevelSelection>& f) { describeFields(f); }
};

}  // namespace sw::game
