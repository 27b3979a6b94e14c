// libFuzzer target for the ad server's answer: any bytes as the body the banner cuts into
// fields. Whatever the input, the fields hold no separator, joined with it again they give
// the body back, and the link request is the second field with "&givelink=1" after it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/ads/ad_server.h"

namespace adserver = sw::game::adserver;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const auto fields = adserver::answerFields(body);
    std::string joined;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].find(adserver::kFieldSeparator) != std::string_view::npos) {
            std::fprintf(stderr, "field %zu holds the separator\n", i);
            std::abort();
        }
        if (i > 0) joined += adserver::kFieldSeparator;
        joined += fields[i];
    }
    if (fields.empty() || joined != body) {
        std::fprintf(stderr, "the fields do not give the body back\n");
        std::abort();
    }
    if (fields.size() >= 2) {
        const std::string link = adserver::linkRequestUrl(fields[1]);
        if (link.size() != fields[1].size() + adserver::kGiveLink.size() ||
            link.compare(0, fields[1].size(), fields[1]) != 0 ||
            !link.ends_with(adserver::kGiveLink)) {
            std::fprintf(stderr, "the link request is not the link with givelink\n");
            std::abort();
        }
    }
    return 0;
}
