#pragma once
// The interaction module: what the scripts share for touching things on the screen.
// 3D buttons are scene objects with colliders, hit by a ray cast through a given camera
// (button.h); screens read the pointer through their camera (pointer.h); the HUD's
// buttons held by fingers follow the multi-touch rule (touches.h); replay scripts find a
// named object's screen point (screen_point.h).

#include "engine/interaction/button.h"
#include "engine/interaction/pointer.h"
#include "engine/interaction/screen_point.h"
#include "engine/interaction/touches.h"
