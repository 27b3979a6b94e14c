#pragma once
// Mission families and level progression. A mission type picks one of three families;
// each has its level-selection scene, a level counter and an unlock counter, and level
// scenes named by the counter key followed by the level number (level 3 of the second
// family is "Level13"). The screens apply these rules; they only read and write the store
// and say which scene to load.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace sw {
class PrefStore;
class Log;
}  // namespace sw

namespace sw::game {

struct MissionFamily {
    int missionType;                  // "Vehicle123" value that selects it
    std::string_view flag;            // "gunship", "groundattack", "peakhits"
    std::string_view selectionScene;  // "Level Selection 1".. "3"
    std::string_view levelCounter;    // "Level", "Level1", "Level2"
    std::string_view unlockCounter;   // "UnlockedLevel", "UnlockedLevel1", "UnlockedLevel2"
};

extern const std::array<MissionFamily, 3> kMissionFamilies;
const MissionFamily& firstFamily();

// The family's level counter key followed by the level number in decimal.
std::string levelSceneName(const MissionFamily& family, int level);

// The first family (in order first, second, third) whose flag reads 1, or none.
const MissionFamily* currentFamily(const PrefStore& prefs);

// Confirming the mission type at carousel position p (from 0): writes "Vehicle123" = p + 1,
// then for types 1..3 the three flags (in order) and gives the family's selection scene.
std::optional<std::string> chooseMissionType(PrefStore& prefs, int carouselPosition);

// --- a level-selection scene of one family
struct LevelChoice {
    std::optional<std::string> sceneToLoad;  // empty: the level is locked
    bool showLockedDialog = false;
};
// At scene start: raises a 0 unlock counter to 1 and returns the unlock counter.
int startLevelSelection(PrefStore& prefs, const MissionFamily& family);
// A touch on level button n (the counter is written, 1 then n, also for a locked level).
LevelChoice touchLevelButton(PrefStore& prefs, Log& log, const MissionFamily& family, int n,
                             int unlocked);
// The screen's next button with level `chosen` selected.
LevelChoice nextLevelButton(const MissionFamily& family, int chosen, int unlocked);

// --- the results scene
// At its start: on "LevelComplete", +1 to the current family's unlock counter when the
// completed level was the highest unlocked one.
void unlockAfterMission(PrefStore& prefs);

struct ResultsChoice {
    bool showLoadingPanel = false;
    std::optional<std::string> sceneToLoad;
};
// Next: nothing past level 4 of the first family's counter; otherwise the loading panel,
// and with a current family its counter + 1 and that level's scene.
ResultsChoice nextMission(PrefStore& prefs);
// Restart: the loading panel and the level just played (first family when none is set).
ResultsChoice restartMission(const PrefStore& prefs);

}  // namespace sw::game
