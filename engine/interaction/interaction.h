#pragma once
// The interaction module: what the scripts share for touching things on the screen.
// 3D buttons are scene objects with colliders, hit by a ray cast from the pointer or a
// touch through a given camera (button.h); buttons held by fingers follow the
// multi-touch rule (touch_latch.h); replay scripts find a named object's screen point
// (screen_point.h).

#include "engine/interaction/button.h"
#include "engine/interaction/screen_point.h"
#include "engine/interaction/touch_latch.h"
