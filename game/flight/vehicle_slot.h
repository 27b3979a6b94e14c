#pragma once
// The aircraft slot (0 to 2) that the stored "Vehicle" choice (1 to 3) names; any other
// value names none, and readers keep their default slot.

#include <optional>

namespace sw::game {

inline std::optional<int> vehicleSlot(int vehicle) {
    if (vehicle >= 1 && vehicle <= 3) return vehicle - 1;
    return std::nullopt;
}

}  // namespace sw::game
