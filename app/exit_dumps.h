#pragma once
// What a run prints at its end on request, the same in both front ends: the live scene as
// a scene file (--dump-scene) and every preference, sorted by key (--dump-prefs):
// "<key> <int|float|string> <value>" a line.

#include <cstdio>

#include "app/options.h"

namespace sw {
class Engine;
}

namespace sw::app {

void printExitDumps(Engine& engine, const Options& options, std::FILE* out);

}  // namespace sw::app
