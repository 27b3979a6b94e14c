#pragma once
// The player aids' words on the flight HUD: those in words come from the string table
// (text/strings.h) in the player's language, Chinese as the rest of the HUD by default;
// units and signs read the same in both.

#include <string_view>

#include "game/text/strings.h"

namespace sw::game::aid_texts {

inline constexpr TextId kTargetsLeft = TextId::AidTargetsLeft;  // "剩余目标 3"
inline constexpr TextId kSpeed = TextId::AidSpeed;              // "速度 432 km/h"
inline constexpr std::string_view kSpeedUnit = "km/h";
inline constexpr TextId kHeight = TextId::AidHeight;  // "离地 85 M": above the ground below
inline constexpr std::string_view kHeightUnit = "M";
inline constexpr std::string_view kNoGround = "---";  // no ground within the readout's reach

// The weapons, as the fire button and the fire zone fire them.
inline constexpr TextId kGuns = TextId::AidGuns;
inline constexpr TextId kMissiles = TextId::AidMissiles;
inline constexpr TextId kRockets = TextId::AidRockets;
inline constexpr TextId kCannon = TextId::AidCannon;
inline constexpr std::string_view kEndless = "∞";
inline constexpr TextId kReloading = TextId::AidReloading;  // "机枪 装填 63%"

}  // namespace sw::game::aid_texts
