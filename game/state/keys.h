#pragma once
// Every key of the preference store, the game's only state that outlives a scene and the
// main way level scripts tell each other things. Each key is used with one type only
// (given beside it); a key never written reads 0, 0.0 or "".

#include <string_view>

namespace sw::game::keys {

// --- progress and economy (kept across runs)
inline constexpr std::string_view kTotalEarning = "TotalEarning";  // int: coin balance
inline constexpr std::string_view kVehicle1 = "Vehicle1";          // int: aircraft 1..4 unlocked
inline constexpr std::string_view kVehicle2 = "Vehicle2";
inline constexpr std::string_view kVehicle3 = "Vehicle3";
inline constexpr std::string_view kVehicle4 = "Vehicle4";
inline constexpr std::string_view kVehicle11 = "Vehicle11";  // int: mission type 1..4 unlocked
inline constexpr std::string_view kVehicle22 = "Vehicle22";
inline constexpr std::string_view kVehicle33 = "Vehicle33";
inline constexpr std::string_view kVehicle44 = "Vehicle44";
inline constexpr std::string_view kUnlockedLevel = "UnlockedLevel";  // int: unlock counters
inline constexpr std::string_view kUnlockedLevel1 = "UnlockedLevel1";
inline constexpr std::string_view kUnlockedLevel2 = "UnlockedLevel2";
inline constexpr std::string_view kLevel = "Level";  // int: level counters
inline constexpr std::string_view kLevel1 = "Level1";
inline constexpr std::string_view kLevel2 = "Level2";
inline constexpr std::string_view kStart = "start";    // int: first-run defaults written
inline constexpr std::string_view kVolume = "volume";  // int: 1 sound on, 0 off
inline constexpr std::string_view kRateUs = "RateUs";  // int: rating prompt done

// --- the player's options (the options screen; kept across runs). Each reads as the
// default beside it until first written; player_settings.h reads them all and holds
// values out of range to the nearest one allowed.
inline constexpr std::string_view kMusicVolume = "musicVolume";      // int: tenths, 0..10 (10)
inline constexpr std::string_view kEffectsVolume = "effectsVolume";  // int: tenths, 0..10 (10)
inline constexpr std::string_view kInvertPitch = "invertPitch";      // int: 1 a drag up pulls up
inline constexpr std::string_view kPitchSensitivity =
    "pitchSensitivity";  // int: percent of the written steering, 50..200 (100)
inline constexpr std::string_view kRollSensitivity = "rollSensitivity";  // int: the same (100)
inline constexpr std::string_view kTiltSteering = "tiltSteering";        // int: 1 the tilt steers
// float: the hold that steers straight, the acceleration's x and z in g (0 and -0.8 until
// the player recalibrates); the tilt steers by its y neither way
inline constexpr std::string_view kTiltLevelX = "tiltLevelX";
inline constexpr std::string_view kTiltLevelZ = "tiltLevelZ";
inline constexpr std::string_view kLeftHanded = "leftHanded";  // int: 1 the flight HUD mirrored
inline constexpr std::string_view kTextSize = "textSize";      // int: percent, 85/100/120 (100)
inline constexpr std::string_view kLanguage = "language";      // string: "zh" (default) or "en"

// --- mission choice
inline constexpr std::string_view kVehicle = "Vehicle";        // int: chosen aircraft, from 1
inline constexpr std::string_view kVehicle123 = "Vehicle123";  // int: chosen mission type, from 1
inline constexpr std::string_view kGunship = "gunship";        // int: mission family flags
inline constexpr std::string_view kGroundattack = "groundattack";
inline constexpr std::string_view kPeakhits = "peakhits";

// --- mission state (set up again by each level scene)
inline constexpr std::string_view kGameOver = "GameOver";                  // string: outcome
inline constexpr std::string_view kTargetsRemaining = "TargetsRemaining";  // int
inline constexpr std::string_view kScoree = "scoree";          // int: coins this mission
inline constexpr std::string_view kTimee = "timee";            // int: whole seconds in the level
inline constexpr std::string_view kClosecalls = "closecalls";  // int: the same seconds
inline constexpr std::string_view kOnrunway = "onrunway";      // int: 1 on the take-off run
inline constexpr std::string_view kThrottle = "throttle";      // float: 0/15/30/45/60
inline constexpr std::string_view kHorn = "horn";              // int
inline constexpr std::string_view kMissile = "missile";        // int: missiles left
inline constexpr std::string_view kBulletStrikeOn =
    "bulletStrikeOn";  // int: fire button fires guns
inline constexpr std::string_view kMissileStrikeOn =
    "missileStrikeOn";                                             // int: ... releases a missile
inline constexpr std::string_view kTargetInLine = "targetInLine";  // int: aiming line on a target
inline constexpr std::string_view kDest = "dest";                  // int: briefing skipped
inline constexpr std::string_view kCam = "cam";                    // int: camera mode 0..2
inline constexpr std::string_view kDistance = "distance";          // float: never written
inline constexpr std::string_view kMytime = "mytime";              // int: never written

// --- menu and pause state
inline constexpr std::string_view kCheck = "check";          // int: selection dialog flag
inline constexpr std::string_view kLimit = "limit";          // int: carousel position
inline constexpr std::string_view kPausemenu = "pausemenu";  // int: pause dialog open

// --- the player aids on the flight HUD, each shown unless its key is 1 (an options screen
// switches them; the HUD reads them every frame)
inline constexpr std::string_view kAidTargetArrowsOff = "aidTargetArrowsOff";    // int
inline constexpr std::string_view kAidTargetCounterOff = "aidTargetCounterOff";  // int
inline constexpr std::string_view kAidLeadMarkerOff = "aidLeadMarkerOff";        // int
inline constexpr std::string_view kAidReadoutsOff = "aidReadoutsOff";  // int: speed, height
inline constexpr std::string_view kAidWeaponReadoutOff = "aidWeaponReadoutOff";  // int

// --- written, read by nothing, but part of the store's content
inline constexpr std::string_view kPausemenu1 = "pausemenu1";
inline constexpr std::string_view kGameshouldover = "gameshouldover";
inline constexpr std::string_view kScenee = "scenee";
inline constexpr std::string_view kRacer = "racer";
inline constexpr std::string_view kTotalmoney = "totalmoney";
inline constexpr std::string_view kEarning = "Earning";

}  // namespace sw::game::keys

namespace sw::game::outcome {

// Values of keys::kGameOver.
inline constexpr std::string_view kNone = "0000";
inline constexpr std::string_view kCrash = "Crash";
inline constexpr std::string_view kLevelComplete = "LevelComplete";
inline constexpr std::string_view kTimeUp = "TimeUp";  // shown by the results screen, never written

}  // namespace sw::game::outcome
