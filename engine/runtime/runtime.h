#pragma once
// The runtime: the Engine, which owns the run's services (input, preference store, GUI,
// scene list) and runs the frame in its fixed order, and the Behaviour base that gives
// the game's scripts their reach into those services.

#include "engine/runtime/behaviour.h"
#include "engine/runtime/engine.h"
