#pragma once
// The host on a desktop, where no host application runs around the game: every call is a
// line in the debug log ("Host: StartGame"). Its settings make it fail named calls (as a
// host whose method throws would: tests of every call site use it), answer named calls
// with a message, as the phone's host answers a coin offer with a grant, and open a page
// for a named call in the player's browser, as the phone's host shows its privacy and
// support pages.

#include <string>
#include <vector>

#include "engine/host/host.h"

namespace sw {

class Log;
class UrlOpener;

struct DesktopHostSettings {
    std::vector<std::string> failingCalls;
    // After the call `call` succeeds, the host sends `reply` back.
    struct Answer {
        std::string call;
        HostMessage reply;
    };
    std::vector<Answer> answers;
    // After the call `call` succeeds, the host opens `url` (a link it cannot open is logged,
    // and the call still succeeds: the phone's host shows its page or nothing, never fails).
    struct Page {
        std::string call;
        std::string url;
    };
    std::vector<Page> pages;
};

class DesktopHost final : public Host {
  public:
    DesktopHost(Log& log, UrlOpener& opener, DesktopHostSettings settings = {});
    void call(std::string_view method) override;

  private:
    Log& log_;
    UrlOpener& opener_;
    DesktopHostSettings settings_;
};

}  // namespace sw
