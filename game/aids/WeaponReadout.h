#pragma once
// On the flight HUD: the weapons and their rounds, plainly. The HUD has two ways to fire:
// the fire button, which fires the guns ("机枪 ∞", they never run dry) or, once the
// missile button is pressed, the rack's missiles ("导弹 4/6"); and the fire zone in the
// lower right, which fires the aircraft's current launcher that the weapon slots choose
// ("火箭弹 6/8", or "火箭弹 装填 63%" while it reloads). This script sits on the fire
// button's label, beside that button, and fills `fireZone`, the label over the fire zone's
// marker; key "aidWeaponReadoutOff" hides both.

#include <string>

#include "engine/core/ref.h"
#include "engine/runtime/behaviour.h"
#include "engine/visual/text_label_3d.h"
#include "game/named_object.h"
#include "game/state/names.h"
#include "game/state/player_settings.h"

namespace sw::kit {
class Launcher;
}

namespace sw::game {

class WeaponReadout : public Behaviour {
  public:
    Ref<TextLabel3D> fireZone;

    void onAfterFrame() override;

    // The fire button's text: its weapon by the missile mode, and the missiles left.
    static std::string fireButtonText(bool missiles, int missilesLeft,
                                      Language language = Language::Chinese);
    // The fire zone's text for the launcher it fires.
    static std::string launcherText(const kit::Launcher& launcher,
                                    Language language = Language::Chinese);

    static void describe(Fields<WeaponReadout>& f);

  private:
    TaggedObject player_{tags::kPlayer};
};

}  // namespace sw::game
