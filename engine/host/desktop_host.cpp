/*
 * Plays the host's part by looking each call's name up in the settings: a name listed as failing
 * is logged and thrown, any other is logged and then given its configured replies and pages.
 */
#include "engine/host/desktop_host.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/host/url_opener.h"

namespace sw {

DesktopHost::DesktopHost(Log& log, UrlOpener& opener, DesktopHostSettings settings)
    : log_(log), opener_(opener), settings_(std::move(settings)) {}

void DesktopHost::call(std::string_view method) {
    // Checked first, so a failing call sends no reply and opens no page.
    const auto& failing = settings_.failingCalls;
    if (std::find(failing.begin(), failing.end(), method) != failing.end()) {
        log_.write(fmt::format("Host: {} failed", method));
        throw HostError(fmt::format("the host's {} failed", method));
    }
    log_.write(fmt::format("Host: {}", method));
    // Each matching entry applies, so one call can send several replies, in list order, before its
    // pages open.
    for (const DesktopHostSettings::Answer& a : settings_.answers)
        if (a.call == method) post(a.reply);
    for (const DesktopHostSettings::Page& p : settings_.pages)
        if (p.call == method) opener_.open(p.url);
}

}  // namespace sw
