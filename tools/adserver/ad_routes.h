#pragma once
// The local ad server's answers, as the game's in-house banner expects them from its
// makers' server (game/ads/ad_server.h): the ad request names a click-through link and a
// banner picture on this server, the picture is one the server draws itself, and the
// link, asked with givelink=1, names the destination, a small page also served here.

#include <httplib.h>

#include <string>

#include "engine/image/image.h"

namespace sw::tools {

// The 300 x 250 banner: a jet climbing out of a sunset inside a gold frame.
// The 300 x 250 banner: a jet climbing out of a sunset inside a gold frame.
Image drawBanner();

// Adds the routes to `server`, whose address the answers name: `origin` is
// "http://127.0.0.1:PORT".
void addAdRoutes(httplib::Server& server, const std::string& origin);

}  // namespace sw::tools
