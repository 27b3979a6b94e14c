#pragma once
// The engine's base: the debug log, generation-checked handles and references, asset
// names, the scene model (scenes, objects, components, contacts, scene systems), game
// time with routines and timers, the seeded random generator, the scene list, the
// component registry and the quoting of bad data in error lines. Nothing here knows the frame loop
// or any service above it; the engine itself (engine/runtime) stands on this.

#include "engine/core/assets.h"
#include "engine/core/component.h"
#include "engine/core/contact.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/quote.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_directory.h"
#include "engine/core/scene_object.h"
#include "engine/core/scene_system.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"
#include "engine/core/utf8.h"
