#pragma once
// The player's options brought to whatever scene runs, so no scene file has to ask: once a
// frame after the scripts (an engine frame pass) the sound levels follow the volume options,
// and every text label of the scene follows the text size and the language. Labels keep
// the size their scene file or script wrote; the pass scales each from that written size,
// which it notes the first time a scene's texts leave it. Scene files are written in
// Chinese: in another language each label showing a text of the string table
// (text/strings.h) shows the table's form of it in that language, and back; scripts write
// theirs in the language themselves. In the written size and language the pass touches
// nothing, so the texts show exactly as written.

namespace sw {
class Engine;
}

namespace sw::game {

// Applies the options now (the first scene's sounds start at the player's levels) and
// then in every frame.
void addPlayerSettingsPass(Engine& engine);
// The volume options to the engine's sound levels now, for a screen whose change should be
// heard within the frame.
void applySoundMix(Engine& engine);

}  // namespace sw::game
