/*
 * Copies game time into a static that can be read without an instance.
 */
#include "game/menus/timeSinceStart.h"

#include "engine/core/time.h"

namespace sw::game {

float timeSinceStart::SinceTime = 0.0f;

void timeSinceStart::onAfterFrame() {
    SinceTime = static_cast<float>(time().gameTime());
}

}  // namespace sw::game
