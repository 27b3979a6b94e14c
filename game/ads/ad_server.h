#pragma once
// How the game talks to its makers' ad server, for the in-house banner (houseadnew): the
// ad request, its text answer, and the click's link request.
//
// The ad request is one plain-HTTP GET of /md.request.php on the server's host, with the
// site's identifier as `s`, the publisher's as `o`, and a fixed query written out in this
// order, unescaped. The answer is text cut at every "-tq-", empty fields kept: field 1 is
// the click-through link (a URL that already carries a query), field 2 the banner
// picture's URL, the rest is not used. A click asks the link with "&givelink=1" added;
// that answer's body is the destination to open.
//
// The host comes from the run's settings (`--ad-host`, or STRIKEWING_AD_HOST): with none,
// the game asks no server anything and shows no banner.

#include <string>
#include <string_view>
#include <vector>

#include "engine/net/http_client.h"

namespace sw::game::adserver {

inline constexpr std::string_view kHostSetting = "ad-host";
inline constexpr std::string_view kFieldSeparator = "-tq-";
inline constexpr std::string_view kGiveLink = "&givelink=1";

// The answer is a line of text, the link's answer a URL, the picture a banner: each
// is held to a cap as it arrives, and the picture to the size a banner can have.
inline const HttpRequestOptions kAnswerRequest{std::size_t{16} << 10, std::nullopt};
inline const HttpRequestOptions kPictureRequest{
    std::size_t{2} << 20, ImageLimits{2048, std::size_t{16} << 20, std::size_t{32} << 20}};

std::string requestUrl(std::string_view host, std::string_view site, std::string_view publisher);
// The same with the two identifiers masked, for the log.
std::string maskedRequestUrl(std::string_view host);

// The answer's fields in order, empty ones kept ("" is one empty field).
std::vector<std::string_view> answerFields(std::string_view body);

std::string linkRequestUrl(std::string_view link);

}  // namespace sw::game::adserver
