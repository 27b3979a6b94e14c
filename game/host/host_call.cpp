/*
 * Logs first and calls second, so the line is written even when the call throws.
 */
#include "game/host/host_call.h"

#include "engine/runtime/behaviour.h"
#include "engine/runtime/engine.h"

namespace sw::game {

void callHost(Behaviour& caller, const HostCall& call) {
    if (!call.logLine.empty()) caller.log(call.logLine);
    caller.engine().host().call(call.method);
}

}  // namespace sw::game
