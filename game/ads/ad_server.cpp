/*
 * Builds the ad server's request URLs and splits its answer, as plain string work that sends
 * nothing itself. The parts are joined as given, with no escaping.
 */
#include "game/ads/ad_server.h"

namespace sw::game::adserver {

namespace {

constexpr std::string_view kMask = "***";

}  // namespace

std::string requestUrl(std::string_view host, std::string_view site, std::string_view publisher) {
    std::string url = "http://";
    url += host;
    url += "/md.request.php?s=";
    url += site;
    url += "&o=";
    url += publisher;
    url +=
        "&rt=android_app&u=Mozilla&o2=null&t=0&connection_type=null&listads=&c.mraid=1"
        "&sdk=banner&u_wv=MozillaAndroid";
    return url;
}

// Goes through requestUrl, so the logged line keeps the same form as the real request.
std::string maskedRequestUrl(std::string_view host) {
    return requestUrl(host, kMask, kMask);
}

// The fields are views into body, whose text must outlive them; there is always at least one.
std::vector<std::string_view> answerFields(std::string_view body) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t at = body.find(kFieldSeparator);
        // With no separator left, at is npos and substr takes the whole rest. "a-tq--tq-b" gives
        // "a", "" and "b".
        fields.push_back(body.substr(0, at));
        if (at == std::string_view::npos) return fields;
        body.remove_prefix(at + kFieldSeparator.size());
    }
}

std::string linkRequestUrl(std::string_view link) {
    std::string url(link);
    url += kGiveLink;
    return url;
}

}  // namespace sw::game::adserver
