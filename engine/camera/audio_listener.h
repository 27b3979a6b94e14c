#pragma once
// Marks the object whose position and facing the sound is heard from; a scene has one
// enabled at a time (the camera switch turns them on and off with their cameras).

#include "engine/core/component.h"

namespace sw {

class AudioListener : public Component {};

}  // namespace sw
