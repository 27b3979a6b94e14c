#pragma once
// The game's string table: every text a player reads, in Chinese (the game's texts as
// written, the default) and in English. Scripts that write a text take it here by id.
// Scene files keep their Chinese texts as written and name no ids: their labels are
// matched by the text they show (findText), which either language's form finds, so a
// scene's labels can go from one language to the other and back.
// Debug log lines are not texts a player reads and stay as written.

#include <cstdint>
#include <span>
#include <string_view>

#include "game/state/player_settings.h"

namespace sw::game {

struct Text {
    std::string_view zh;
    std::string_view en;

    std::string_view in(Language language) const { return language == Language::English ? en : zh; }
};

// Texts scripts write, whole or as the fixed part of a text they make.
enum class TextId : std::uint16_t {
    // the options panel's values
    On,
    Off,
    Small,
    Normal,
    Large,
    Recalibrate,
    LanguageName,  // each language's own name for itself
    PageAids,      // the button that turns to the player aids' switches
    PageGeneral,   // ... and back to the other options
    // screens and the HUD
    Loading,         // while the next screen loads
    Seconds,         // after a number of seconds
    AltitudeBefore,  // before the altitude readout's number
    BriefingLine,    // before the target's name, typed by the briefing
    // the first flight's lessons
    LessonLever,
    LessonRunway,
    LessonClimb,
    LessonClimbLeftHanded,  // the steering quarter of the mirrored HUD
    LessonAim,
    LessonShoot,
    LessonMissile,
    // the main menu's word on the save
    SaveInUse,
    SaveCannotWrite,
    SavesFailing,
    SaveKeptAs,  // before the file's name
    // the player aids' words on the flight HUD (aids/aid_texts.h)
    AidTargetsLeft,
    AidSpeed,
    AidHeight,
    AidGuns,
    AidMissiles,
    AidRockets,
    AidCannon,
    AidReloading,
    Count,
};

const Text& text(TextId id);
inline std::string_view say(TextId id, Language language) {
    return text(id).in(language);
}

// The entry of the table (a script's text or a scene file's) whose Chinese or English
// form is exactly `shown`; null for any other text. No two entries share a form.
const Text* findText(std::string_view shown);
// `shown` in `language` when the table has it, else as it is (a number, a name).
std::string_view inLanguage(std::string_view shown, Language language);

// The scene files' texts, for the checks of the table itself (scripts' texts: text(id)).
std::span<const Text> sceneTexts();

}  // namespace sw::game
