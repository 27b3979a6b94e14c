#pragma once
// One preference as the game prints it (--dump-prefs, --log-prefs):
// "<key> <int|float|string> <value>", the float in the shortest text that reads back the same.

#include <string>

#include "engine/prefs/prefs.h"

namespace sw::app {

std::string prefText(const PrefEntry& entry);

}  // namespace sw::app
