/*
 * Makes a single host call, with its log line, when the object is created.
 */
#include "game/host/Chaping.h"

#include "game/host/host_call.h"

namespace sw::game {

void Chaping::onCreate() {
    callHost(*this, host::kGameOverCha);
}

}  // namespace sw::game
