/*
 * Composes the texts for the two ways to fire and puts them on their labels each frame. The fire
 * button's text comes from the preferences alone, while the fire zone's follows the current
 * launcher of the player's WeaponSystem. Both go through setText, and either label may be absent
 * without stopping the other.
 */
#include "game/aids/WeaponReadout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/core/scene_object.h"
#include "game/aids/aid_switch.h"
#include "game/aids/aid_texts.h"
#include "game/flight/fixedCamera.h"
#include "game/state/keys.h"
#include "kit/launcher.h"
#include "kit/weapon_system.h"

namespace sw::game {

namespace {
// Pairs a launcher object's name with its word in the string table. A name must match exactly to
// be translated.
constexpr std::array<std::pair<std::string_view, TextId>, 3> kLauncherNames{{
    {names::kGunsLauncher, aid_texts::kGuns},
    {names::kRocketsLauncher, aid_texts::kRockets},
    {names::kCannonLauncher, aid_texts::kCannon},
}};

// A launcher the table does not know goes by its object's own name.
std::string nameOf(const kit::Launcher& launcher, Language language) {
    const std::string& own = launcher.object().name();
    for (const auto& [object, text] : kLauncherNames)
        if (own == object) return std::string(say(text, language));
    return own;
}

// Assigns only on a difference, so a label whose text still holds is left untouched.
void setText(TextLabel3D& label, std::string text) {
    if (label.text != text) label.text = std::move(text);
}
}  // namespace

std::string WeaponReadout::fireButtonText(bool missiles, int missilesLeft, Language language) {
    if (!missiles)
        return std::string(say(aid_texts::kGuns, language)) + " " +
               std::string(aid_texts::kEndless);
    // Keeps the figure within the rack whatever the preference holds: below zero reads 0, above
    // the rack reads full.
    const int left = std::clamp(missilesLeft, 0, fixedCamera::kRackSize);
    return std::string(say(aid_texts::kMissiles, language)) + " " + std::to_string(left) + "/" +
           std::to_string(fixedCamera::kRackSize);
}

std::string WeaponReadout::launcherText(const kit::Launcher& launcher, Language language) {
    std::string text = nameOf(launcher, language) + " ";
    // Tested first, so an endless launcher shows neither a count nor a reload.
    if (launcher.infiniteAmmo) return text + std::string(aid_texts::kEndless);
    // A reload shows only once the rounds are gone; with rounds left the count is shown instead.
    // Empty with no reload running reads as 0 of ammoMax.
    if (launcher.ammo <= 0 && launcher.reload > 0.0f) {
        // As the old overlay counts it: a reload with 0.37 left is 63% done.
        const int done = static_cast<int>(std::floor((1.0f - launcher.reload) * 100.0f));
        return text + std::string(say(aid_texts::kReloading, language)) + " " +
               std::to_string(done) + "%";
    }
    return text + std::to_string(std::max(launcher.ammo, 0)) + "/" +
           std::to_string(launcher.ammoMax);
}

void WeaponReadout::onAfterFrame() {
    auto* label = object().get<TextLabel3D>();
    TextLabel3D* zone = fireZone.get();
    const bool shown = aidShown(prefs(), keys::kAidWeaponReadoutOff);
    // Hiding does not end the pass: the texts are still updated, so they are current when the
    // labels return.
    showPart(label, shown);
    showPart(zone, shown);
    const Language in = language(prefs());
    if (label)
        setText(*label, fireButtonText(prefs().getInt(keys::kMissileStrikeOn) == 1,
                                       prefs().getInt(keys::kMissile), in));
    const SceneObject* aircraft = player_.get(scene());
    const auto* weapons = aircraft ? aircraft->get<kit::WeaponSystem>() : nullptr;
    const kit::Launcher* launcher = weapons ? weapons->current() : nullptr;
    // Without an aircraft, a weapon system or a current launcher the text is emptied, so no old
    // count stays up.
    if (zone) setText(*zone, launcher ? launcherText(*launcher, in) : std::string());
}

void WeaponReadout::describe(Fields<WeaponReadout>& f) {
    f.add("fireZone", &WeaponReadout::fireZone);
}

}  // namespace sw::game
