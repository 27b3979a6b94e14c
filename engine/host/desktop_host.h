#pragma once
// The host on a desktop, where no host application runs around the game: every call is a
// line in the debug log ("Host: StartGame"). Its settings make it fail named calls (as a
// host whose method throws would: tests of every call site use it) and answer named calls
// with a message, as the phone's host answers a coin offer with a grant.

#include <string>
#include <vector>

#include "engine/host/host.h"

namespace sw {

class Log;

struct DesktopHostSettings {
    std::vector<std::string> failingCalls;
    // After the call `call` succeeds, the host sends `reply` back.
    struct Answer {
        std::string call;
        HostMessage reply;
    };
    std::vector<Answer> answers;
};

class DesktopHost final : public Host {
  public:
    DesktopHost(Log& log, DesktopHostSettings settings = {});
    void call(std::string_view method) override;

  private:
    Log& log_;
    DesktopHostSettings settings_;
};

}  // namespace sw
