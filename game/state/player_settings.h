#pragma once
// The player's options as the game uses them: each read from the store with its default
// (a key never written reads as the default, not as zero) and held to the values the
// options screen offers, so a damaged or hand-edited store reads as the nearest value
// allowed; a language the game does not have reads as Chinese. Readers read them when
// they use them, so a change on the options screen counts at once.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <span>
#include <string_view>

namespace sw {
class PrefStore;
}

namespace sw::game {

// A whole-number option: its key, its default and the values it may take, in order.
struct IntOption {
    std::string_view key;
    int fallback;
    std::span<const int> values;

    int read(const PrefStore& prefs) const;
    // The value `steps` places along the list from the stored one, held at its ends.
    int stepped(const PrefStore& prefs, int steps) const;
};

namespace options {
extern const IntOption kSound;  // "volume": 0 mutes every sound, 1 sounds
extern const IntOption kMusicVolume;
extern const IntOption kEffectsVolume;
extern const IntOption kInvertPitch;
extern const IntOption kPitchSensitivity;
extern const IntOption kRollSensitivity;
extern const IntOption kTiltSteering;
extern const IntOption kLeftHanded;
extern const IntOption kTextSize;
}  // namespace options

// What the player's options do to every sound: the music and effects levels, 0 to 1,
// both 0 while the sound is switched off.
struct SoundMix {
    float music = 1.0f;
    float effects = 1.0f;
};
SoundMix soundMix(const PrefStore& prefs);

// The steering the player asked for: factors on the written pitch and roll rates, whether
// the pitch answers the other way, and the tilt steering with the hold that steers straight.
struct Steering {
    float pitch = 1.0f;
    float roll = 1.0f;
    bool invertPitch = false;
    bool tilt = false;
    glm::vec2 level{0.0f, -0.8f};  // the acceleration's x and z that steer straight
};
Steering steering(const PrefStore& prefs);
// The device's hold now becomes the one that steers straight.
void recalibrateTilt(PrefStore& prefs, glm::vec3 acceleration);

enum class Language { Chinese, English };

// The language texts show in: the one --lang named for this run, else the stored choice.
Language language(const PrefStore& prefs);
// The stored choice; the options screen's choice ends the run's --lang.
Language storedLanguage(const PrefStore& prefs);
void chooseLanguage(PrefStore& prefs, Language language);
void setLanguageForRun(std::optional<Language> language);
// "zh" and "en", the spellings of the store and of --lang; null for any other text.
std::optional<Language> languageNamed(std::string_view name);
std::string_view nameOf(Language language);

}  // namespace sw::game
