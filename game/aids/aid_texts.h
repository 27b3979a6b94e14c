#pragma once
// The player aids' words on the flight HUD, in Chinese as the rest of the HUD; each text is
// named once here, so a string table can take them over.

#include <string_view>

namespace sw::game::aid_texts {

inline constexpr std::string_view kTargetsLeft = "剩余目标";  // "剩余目标 3"
inline constexpr std::string_view kSpeed = "速度";            // "速度 432 km/h"
inline constexpr std::string_view kSpeedUnit = "km/h";
inline constexpr std::string_view kHeight = "离地";  // "离地 85 M": above the ground below
inline constexpr std::string_view kHeightUnit = "M";
inline constexpr std::string_view kNoGround = "---";  // no ground within the readout's reach

// The weapons, as the fire button and the fire zone fire them.
inline constexpr std::string_view kGuns = "机枪";
inline constexpr std::string_view kMissiles = "导弹";
inline constexpr std::string_view kRockets = "火箭弹";
inline constexpr std::string_view kCannon = "机炮";
inline constexpr std::string_view kEndless = "∞";
inline constexpr std::string_view kReloading = "装填";  // "机枪 装填 63%"

}  // namespace sw::game::aid_texts
