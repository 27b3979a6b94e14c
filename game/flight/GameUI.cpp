/*
 * Draws an overlay whose GUI pass both paints the screen and reads its buttons. onGuiPass() picks
 * the screen from Mode, and drawMenu() only reports a choice, leaving its caller to act on it.
 * Drawing the playing screen sets the pilot's Active flag and drawing a menu clears it, so the
 * aircraft takes no player input under a menu. The manager, pilot and weapon system are references
 * found at the start.
 */
#include "game/flight/GameUI.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "game/flight/DamageManager.h"
#include "game/flight/GameManager.h"
#include "game/flight/PlayerController.h"
#include "game/state/names.h"

namespace sw::game {

namespace {
// The layout is worked out in whole pixels and converted last, so half of an odd width rounds
// down: 1281 / 2 gives 640.
GuiRect rect(int x, int y, int width, int height) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
            static_cast<float>(height)};
}
}  // namespace

void GameUI::onStart() {
    game = scene().findOfType<GameManager>();
    findPilot();
}

void GameUI::findPilot() {
    play = scene().findOfType<PlayerController>();
    // The weapon system is taken from the pilot's own object, so the two references are refreshed
    // together.
    weapon = play ? play->object().get<kit::WeaponSystem>() : nullptr;
}

void GameUI::onGuiPass() {
    Gui& gui = engine().gui();
    if (skin) gui.setSkin(*skin);
    const int w = static_cast<int>(gui.screenSize().x);
    const int h = static_cast<int>(gui.screenSize().y);
    if (Mode == kPlaying) {
        drawPlaying(gui, w, h);
    } else if (Mode == kPaused) {
        // Set again on each paused pass. Either button puts the scale back to 1 before anything
        // else happens, so the main menu is not loaded with time still stopped.
        clock().setTimeScale(0.0f);
        const MenuChoice choice = drawMenu(gui, w, h, "Pause", "Resume");
        if (choice != MenuChoice::None) {
            clock().setTimeScale(1.0f);
            Mode = kPlaying;
        }
        if (choice == MenuChoice::MainMenu) engine().loadScene(scenes::kMainmenu);
    } else if (Mode == kGameOver) {
        // The time scale stays as the end of the game left it.
        const MenuChoice choice = drawMenu(gui, w, h, "Game Over", "Restart");
        // Loading the current scene by its own name is what restarts the level.
        if (choice == MenuChoice::First) engine().loadScene(scene().name());
        if (choice == MenuChoice::MainMenu) engine().loadScene(scenes::kMainmenu);
    }
}

void GameUI::drawPlaying(Gui& gui, int w, int h) {
    // Shown from the next pass on: this one still draws the playing screen.
    if (input().pressed(Key::Escape)) Mode = kPaused;
    PlayerController* pilot = play.get();
    // A missing pilot is looked up again, and drawing resumes on the next pass. Escape is read
    // above this, so pausing works without a pilot.
    if (!pilot) {
        findPilot();
        return;
    }
    // Gives back the control that drawMenu() took away, once the game is resumed.
    pilot->Active = true;
    const GameManager* manager = game.get();
    if (!manager) return;

    GuiStyle& label = gui.skin().label;
    // This is a reference to the skin's own label style, so a setting lasts until it is changed;
    // each group of labels sets the alignment it needs.
    label.alignment = GuiAlign::UpperLeft;
    label.fontSize = 30;
    gui.label(rect(20, 20, 200, 50), fmt::format("Kills {}", manager->Killed));
    gui.label(rect(20, 60, 200, 50), fmt::format("Score {}", manager->Score));
    label.alignment = GuiAlign::UpperRight;
    if (const auto* damage = pilot->object().get<DamageManager>())
        gui.label(rect(w - 220, 20, 200, 50), fmt::format("ARMOR {}", damage->HP));
    label.fontSize = 16;
    drawWeapon(gui, w, h);
    // Set again because drawWeapon() may have left the alignment on the right.
    label.alignment = GuiAlign::UpperLeft;
    gui.label(rect(20, h - 50, 250, 30), "R Mouse : Switch Guns C : Change Camera");
}

void GameUI::drawWeapon(Gui& gui, int w, int h) {
    const kit::WeaponSystem* weapons = weapon.get();
    const kit::Launcher* launcher = weapons ? weapons->current() : nullptr;
    if (!launcher) return;
    if (launcher->icon) gui.texture(rect(w - 100, h - 100, 80, 80), launcher->icon);
    // Endless ammunition shows the icon alone, with no count.
    if (launcher->infiniteAmmo) return;
    gui.skin().label.alignment = GuiAlign::UpperRight;
    const GuiRect at = rect(w - 230, h - 120, 200, 30);
    // reload is the fraction still to go, so 0.25 left reads 75%. An empty launcher that is not
    // reloading shows 0.
    if (launcher->ammo <= 0 && launcher->reload > 0.0f) {
        // In float, as the launcher keeps it: a reload of 0.37 left reads 63, not 62.
        const float done = std::floor((1.0f - launcher->reload) * 100.0f);
        gui.label(at, fmt::format("Reloading {}%", static_cast<int>(done)));
    } else {
        gui.label(at, std::to_string(launcher->ammo));
    }
}

GameUI::MenuChoice GameUI::drawMenu(Gui& gui, int w, int h, const char* title, const char* first) {
    // The desktop build never locks the cursor, so there is no lock to release here.
    if (PlayerController* pilot = play.get()) pilot->Active = false;
    gui.skin().label.alignment = GuiAlign::MiddleCenter;
    gui.label(rect(0, h / 2 + 10, w, 30), title);
    if (Logo) {
        const glm::ivec2 size = gui.textureSize(Logo);
        // Centred across by its own width: a 400-pixel logo on a 1280-pixel screen starts at 640 -
        // 200 = 440.
        gui.texture(rect(w / 2 - size.x / 2, h / 2 - 150, size.x, size.y), Logo);
    }
    // Both buttons are called before either result is used, so both are drawn even on the pass
    // that presses the first. If both report a press, the first wins.
    const bool firstPressed = gui.button(rect(w / 2 - 150, h / 2 + 50, 300, 40), first);
    const bool mainMenuPressed = gui.button(rect(w / 2 - 150, h / 2 + 100, 300, 40), "Main menu");
    if (firstPressed) return MenuChoice::First;
    return mainMenuPressed ? MenuChoice::MainMenu : MenuChoice::None;
}

void GameUI::describe(Fields<GameUI>& f) {
    f.add("Logo", &GameUI::Logo)
        .add("Mode", &GameUI::Mode)
        .add("game", &GameUI::game)
        .add("play", &GameUI::play)
        .add("weapon", &GameUI::weapon);
}

}  // namespace sw::game
