/*
 * Applies the progression rules as functions over the preference store and keeps no state of its
 * own. Choosing a mission type sets one family's flag, a level button writes that family's level
 * counter, and the results functions find the family again through its flag. unlockAfterMission
 * has to run before nextMission, which raises the very counter the unlock test compares.
 */
#include "game/state/progression.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/state/keys.h"
#include "game/state/names.h"

namespace sw::game {

const std::array<MissionFamily, 3> kMissionFamilies = {{
    {1, keys::kGunship, scenes::kLevelSelection1, keys::kLevel, keys::kUnlockedLevel},
    {2, keys::kGroundattack, scenes::kLevelSelection2, keys::kLevel1, keys::kUnlockedLevel1},
    {3, keys::kPeakhits, scenes::kLevelSelection3, keys::kLevel2, keys::kUnlockedLevel2},
}};

const MissionFamily& firstFamily() {
    return kMissionFamilies[0];
}

std::string levelSceneName(const MissionFamily& family, int level) {
    return fmt::format("{}{}", family.levelCounter, level);
}

const MissionFamily* currentFamily(const PrefStore& prefs) {
    for (const MissionFamily& f : kMissionFamilies)
        if (prefs.getInt(f.flag) == 1) return &f;
    return nullptr;
}

std::optional<std::string> chooseMissionType(PrefStore& prefs, int carouselPosition) {
    prefs.setInt(keys::kVehicle123, carouselPosition + 1);
    const int type = prefs.getInt(keys::kVehicle123);
    for (const MissionFamily& chosen : kMissionFamilies) {
        if (chosen.missionType != type) continue;
        // Comparing addresses leaves exactly one flag at 1, so currentFamily cannot stop at an
        // earlier choice. The loop variable has to stay a reference for this.
        for (const MissionFamily& f : kMissionFamilies) prefs.setInt(f.flag, &f == &chosen ? 1 : 0);
        return std::string(chosen.selectionScene);
    }
    // A type outside the table ends here: position 3 stores 4 and leaves the three flags as they
    // were.
    return std::nullopt;
}

int startLevelSelection(PrefStore& prefs, const MissionFamily& family) {
    // Only a 0 is raised, so progress already made is kept.
    if (prefs.getInt(family.unlockCounter) == 0) prefs.setInt(family.unlockCounter, 1);
    return prefs.getInt(family.unlockCounter);
}

LevelChoice nextLevelButton(const MissionFamily& family, int chosen, int unlocked) {
    // With 3 levels unlocked, level 3 gives its scene and level 4 the locked dialog.
    if (chosen <= unlocked) return {levelSceneName(family, chosen), false};
    return {std::nullopt, true};
}

LevelChoice touchLevelButton(PrefStore& prefs, Log& log, const MissionFamily& family, int n,
                             int unlocked) {
    prefs.setInt(family.levelCounter, 1);
    prefs.setInt(family.levelCounter, n);
    log.write(fmt::format("Level Number {} is Clicked ", n));
    return nextLevelButton(family, n, unlocked);
}

void unlockAfterMission(PrefStore& prefs) {
    if (prefs.getString(keys::kGameOver) != outcome::kLevelComplete) return;
    const MissionFamily* family = currentFamily(prefs);
    if (!family) return;
    const int unlocked = prefs.getInt(family->unlockCounter);
    // Replaying level 2 with 5 unlocked adds nothing; finishing level 5 raises the counter to 6. A
    // second call for the same mission then finds 6 against 5 and changes nothing.
    if (unlocked == prefs.getInt(family->levelCounter))
        prefs.setInt(family->unlockCounter, unlocked + 1);
}

ResultsChoice nextMission(PrefStore& prefs) {
    // The limit reads the first family's counter whatever family is being played.
    if (prefs.getInt(keys::kLevel) > 4) return {};
    ResultsChoice choice{true, std::nullopt};
    const MissionFamily* family = currentFamily(prefs);
    if (!family) return choice;
    const int next = prefs.getInt(family->levelCounter) + 1;
    prefs.setInt(family->levelCounter, next);
    choice.sceneToLoad = levelSceneName(*family, next);
    return choice;
}

ResultsChoice restartMission(const PrefStore& prefs) {
    const MissionFamily* family = currentFamily(prefs);
    if (!family) family = &firstFamily();
    return {true, levelSceneName(*family, prefs.getInt(family->levelCounter))};
}

}  // namespace sw::game
