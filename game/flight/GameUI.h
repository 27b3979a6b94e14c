#pragma once
// The old combat overlay, drawn in the GUI pass over a level: while playing, the kills,
// the score, the armour left, the current weapon's icon with its rounds or reload
// progress, and the controls hint; Escape pauses the game under a logo with Resume and
// Main menu; the game manager switches it to its game-over screen, whose Restart plays the
// level again. Mode: 0 playing, 1 game over, 2 paused; any other value draws nothing.

#include <optional>

#include "engine/core/assets.h"
#include "engine/core/ref.h"
#include "engine/gui/gui.h"
#include "engine/runtime/behaviour.h"
#include "kit/weapon_system.h"

namespace sw::game {

class GameManager;
class PlayerController;

class GameUI : public Behaviour {
  public:
    static constexpr int kPlaying = 0;
    static constexpr int kGameOver = 1;
    static constexpr int kPaused = 2;

    std::optional<GuiSkin> skin;  // set by code: skins have no form in scene files
    TextureRef Logo;
    int Mode = kPlaying;
    Ref<GameManager> game;
    Ref<PlayerController> play;
    Ref<kit::WeaponSystem> weapon;

    void onStart() override;
    void onGuiPass() override;

    static void describe(Fields<GameUI>& f);

  private:
    void findPilot();
    void drawPlaying(Gui& gui, int w, int h);
    void drawWeapon(Gui& gui, int w, int h);
    // The pause and game-over screens: a title over the logo and two buttons; says which
    // button was pressed in this pass.
    enum class MenuChoice { None, First, MainMenu };
    MenuChoice drawMenu(Gui& gui, int w, int h, const char* title, const char* first);
};

}  // namespace sw::game
