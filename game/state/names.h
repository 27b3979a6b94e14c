#pragma once
// The scene names, tags and object names the scripts find things by: texts of the game's
// scenes, named once here beside the preference keys (keys.h) so that a script and the
// scene it reads cannot drift apart.

#include <string_view>

namespace sw::game::scenes {

inline constexpr std::string_view kMainMenu = "Main Menu";
inline constexpr std::string_view kVehicleSelection = "Vehicle Selection";     // aircraft
inline constexpr std::string_view kVehicleSelection1 = "Vehicle Selection 1";  // mission type
inline constexpr std::string_view kLevelSelection1 = "Level Selection 1";
inline constexpr std::string_view kLevelSelection2 = "Level Selection 2";
inline constexpr std::string_view kLevelSelection3 = "Level Selection 3";
inline constexpr std::string_view kGameOver = "Game Over";  // the results screen
inline constexpr std::string_view kMainmenu = "Mainmenu";  // where the old combat overlay leaves to

}  // namespace sw::game::scenes

namespace sw::game::tags {

inline constexpr std::string_view kPlayer = "Player";    // the player's aircraft
inline constexpr std::string_view kFighter = "Fighter";  // enemy aircraft: scored, never paid
inline constexpr std::string_view kTarget = "target";    // what the aiming line and homing look for
inline constexpr std::string_view kAirport = "Airport";  // the take-off run is measured from it
inline constexpr std::string_view kScene = "Scene";      // the world an aircraft crashes into
inline constexpr std::string_view kMissile = "missile";  // projectiles
inline constexpr std::string_view kBullet = "bullet";
inline constexpr std::string_view kCam = "cam";  // the HUD's camera-mode button

}  // namespace sw::game::tags

namespace sw::game::names {

inline constexpr std::string_view kFighter = "Fighter";    // the player's model, with the gear
inline constexpr std::string_view kAircraft = "Aircraft";  // whoever fires from the HUD camera
inline constexpr std::string_view kFlightCamera = "FlightCamera";  // the chase camera
inline constexpr std::string_view kPauseButton = "pause";          // the HUD's pause button
inline constexpr std::string_view kCameraButton = "cam";           // ... and camera button
inline constexpr std::string_view kMainMenuButton = "menu-01";     // the pause dialog's ...
inline constexpr std::string_view kRestartButton = "restart-01";
inline constexpr std::string_view kResumeButton = "resume-01";
inline constexpr std::string_view kBackground = "Background";  // carries the carousel (swipeme)
inline constexpr std::string_view kShop01 = "shop-01";         // the coin-shop entry: only clicks
inline constexpr std::string_view kHousead = "housead";        // the in-house banner's top object
inline constexpr std::string_view kHouseadMoreBtn = "housead_more_btn";  // its more-games button
inline constexpr std::string_view kUICamera = "UICamera";  // a menu's camera of its buttons
inline constexpr std::string_view kMoreGamesButton = "more_btn";

}  // namespace sw::game::names
