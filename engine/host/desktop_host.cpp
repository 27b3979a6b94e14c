#include "engine/host/desktop_host.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.h"

namespace sw {

DesktopHost::DesktopHost(Log& log, DesktopHostSettings settings)
    : log_(log), settings_(std::move(settings)) {}

void DesktopHost::call(std::string_view method) {
    const auto& failing = settings_.failingCalls;
    if (std::find(failing.begin(), failing.end(), method) != failing.end()) {
        log_.write(fmt::format("Host: {} failed", method));
        throw HostError(fmt::format("the host's {} failed", method));
    }
    log_.write(fmt::format("Host: {}", method));
    for (const DesktopHostSettings::Answer& a : settings_.answers)
        if (a.call == method) post(a.reply);
}

}  // namespace sw
