/*
 * Turns raw entries of the preference store into values the game can use directly: snapped list
 * values, factors, levels from 0 to 1 and a language. The stepped options share one table of
 * IntOption constants, and steering and the volume levels read through it, so a value off its list
 * does not reach them. The language has a second source, a variable of this process that outranks
 * the store until a choice is made. Nothing read from the store is kept between calls.
 */
#include "game/state/player_settings.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/prefs/prefs.h"
#include "game/state/keys.h"

namespace sw::game {

namespace {

// An IntOption holds only a span, so these lists have to live as long as the options below; each
// also has to be non-empty and ascending.
constexpr std::array kSwitch{0, 1};
constexpr std::array kTenths{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr std::array kSensitivities{50,  60,  70,  80,  90,  100, 110, 120,
                                    130, 140, 150, 160, 170, 180, 190, 200};
constexpr std::array kTextSizes{85, 100, 120};

// The index in `values` of the allowed value nearest to `value` (the lower of two as near).
std::size_t nearestIndex(std::span<const int> values, int value) {
    std::size_t best = 0;
    // The strict comparison keeps the earlier entry on a tie: 110 is 10 away from both 100 and 120
    // in kTextSizes and gives 100.
    for (std::size_t i = 1; i < values.size(); ++i)
        if (std::abs(values[i] - value) < std::abs(values[best] - value)) best = i;
    return best;
}

std::optional<Language> runLanguage;

}  // namespace

namespace options {
const IntOption kSound{keys::kVolume, 1, kSwitch};
const IntOption kMusicVolume{keys::kMusicVolume, 10, kTenths};
const IntOption kEffectsVolume{keys::kEffectsVolume, 10, kTenths};
const IntOption kInvertPitch{keys::kInvertPitch, 0, kSwitch};
const IntOption kPitchSensitivity{keys::kPitchSensitivity, 100, kSensitivities};
const IntOption kRollSensitivity{keys::kRollSensitivity, 100, kSensitivities};
const IntOption kTiltSteering{keys::kTiltSteering, 0, kSwitch};
const IntOption kLeftHanded{keys::kLeftHanded, 0, kSwitch};
const IntOption kTextSize{keys::kTextSize, 100, kTextSizes};
}  // namespace options

int IntOption::read(const PrefStore& prefs) const {
    return values[nearestIndex(values, prefs.getInt(key, fallback))];
}

// Works in signed ints so that stepping back from index 0 clamps instead of wrapping: text size
// 100 is index 1, and 5 steps up stop at index 2, which is 120. The store is not written.
int IntOption::stepped(const PrefStore& prefs, int steps) const {
    const int at = static_cast<int>(nearestIndex(values, prefs.getInt(key, fallback)));
    const int last = static_cast<int>(values.size()) - 1;
    return values[static_cast<std::size_t>(std::clamp(at + steps, 0, last))];
}

SoundMix soundMix(const PrefStore& prefs) {
    // Only 0 switches the sound off: the menus' own switch leaves other values alone.
    if (prefs.getInt(keys::kVolume, 1) == 0) return {0.0f, 0.0f};
    return {static_cast<float>(options::kMusicVolume.read(prefs)) / 10.0f,
            static_cast<float>(options::kEffectsVolume.read(prefs)) / 10.0f};
}

Steering steering(const PrefStore& prefs) {
    Steering s;
    s.pitch = static_cast<float>(options::kPitchSensitivity.read(prefs)) / 100.0f;
    s.invertPitch = options::kInvertPitch.read(prefs) == 1;
    s.roll = static_cast<float>(options::kRollSensitivity.read(prefs)) / 100.0f;
    s.tilt = options::kTiltSteering.read(prefs) == 1;
    // A default Steering supplies the fallbacks, so the default hold is written only in the
    // struct.
    const Steering written;
    // A hold beyond what a device can report is not one the player calibrated.
    const auto axis = [&](std::string_view key, float fallback) {
        const float v = prefs.getFloat(key, fallback);
        // A NaN fails both comparisons and so also gives the fallback.
        return v >= -2.0f && v <= 2.0f ? v : fallback;
    };
    // The y of level carries the device's z.
    s.level = {axis(keys::kTiltLevelX, written.level.x), axis(keys::kTiltLevelZ, written.level.y)};
    return s;
}

void recalibrateTilt(PrefStore& prefs, glm::vec3 acceleration) {
    prefs.setFloat(keys::kTiltLevelX, acceleration.x);
    prefs.setFloat(keys::kTiltLevelZ, acceleration.z);
}

std::optional<Language> languageNamed(std::string_view name) {
    if (name == "zh") return Language::Chinese;
    if (name == "en") return Language::English;
    return std::nullopt;
}

std::string_view nameOf(Language language) {
    return language == Language::English ? "en" : "zh";
}

Language storedLanguage(const PrefStore& prefs) {
    return languageNamed(prefs.getString(keys::kLanguage)).value_or(Language::Chinese);
}

Language language(const PrefStore& prefs) {
    return runLanguage ? *runLanguage : storedLanguage(prefs);
}

void chooseLanguage(PrefStore& prefs, Language language) {
    // Without this reset language() would go on returning the run's language and hide the new
    // choice.
    runLanguage.reset();
    prefs.setString(keys::kLanguage, nameOf(language));
}

void setLanguageForRun(std::optional<Language> language) {
    runLanguage = language;
}

}  // namespace sw::game
