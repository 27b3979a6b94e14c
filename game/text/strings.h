#pragma once
// The game's string table: every text a player reads, in Chinese (the game's texts as
// written, the default) and in English. Scripts that write a text take it here by id.
// Scene files keep their Chinese texts as written and name no ids: their labels are
// matched by the text they show (findText), which either language's form finds, so a
// scene's labels can go from one language to the other and back.
// Debug log lines are not texts a player reads and stay as written.

#include <cstdint>
#include <string_view>

#include "game/state/player_settings.h"

namespace sw::game {

struct Text {
    std::string_view zh;
    std::string_view en;

    std::string_view in(Language language) const { return language == Language::English ? en : zh; }
};

// Texts scripts write.
enum class TextId : std::uint16_t {
    // the options panel's values
    On,
    Off,
    Small,
    Normal,
    Large,
    Recalibrate,
    LanguageName,  // each language's own name for itself
    Count,
};

const Text& text(TextId id);
inline std::string_view say(TextId id, Language language) {
    return text(id).in(language);
}

// The entry of the table (a script's text or a scene file's) whose Chinese or English
// form is exactly `shown`; null for any other text.
const Text* findText(std::string_view shown);

}  // namespace sw::game
