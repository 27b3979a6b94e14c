// The local ad server answers as the banner expects, through the game's own HTTP client:
// the ad request names a click-through link and a picture on it, the picture is the
// banner it draws, the link asked with givelink=1 names a page it serves, and the link
// asked without it is refused.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "game/ads/ad_server.h"
#include "support/loopback_http_server.h"
#include "tools/adserver/ad_routes.h"

namespace sw {
namespace {

HttpResponse fetch(HttpClient& http, const std::string& url, const HttpRequestOptions& options) {
    HttpRequest r = http.get(url, options);
    const auto start = std::chrono::steady_clock::now();
    while (r.pending() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        http.deliver();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(r.done()) << url;
    return r.done() ? r.response() : HttpResponse{};
}

TEST(AdServerTool, AnswersTheBannersRequestsInTurn) {
    test::LoopbackHttpServer server;
    server.bind();
    tools::addAdRoutes(server.server(), "http://" + server.origin());
    server.serve();
    Log log;
    HttpClient http(log);

    const HttpResponse answer =
        fetch(http, game::adserver::requestUrl(server.origin(), "s", "o"), {});
    ASSERT_TRUE(answer.ok()) << answer.error;
    const auto fields = game::adserver::answerFields(answer.body);
    ASSERT_EQ(fields.size(), 3u) << answer.body;
    EXPECT_EQ(fields[0], "x");
    EXPECT_EQ(fields[1], server.url("/click?id=1"));
    EXPECT_EQ(fields[2], server.url("/banner.png"));

    const HttpResponse picture =
        fetch(http, std::string(fields[2]), game::adserver::kPictureRequest);
    ASSERT_TRUE(picture.ok()) << picture.error;
    const Image drawn = tools::drawBanner();
    EXPECT_EQ(picture.image->width, 300);
    EXPECT_EQ(picture.image->height, 250);
    EXPECT_EQ(picture.image->rgba, drawn.rgba);

    const HttpResponse destination =
        fetch(http, game::adserver::linkRequestUrl(fields[1]), game::adserver::kAnswerRequest);
    ASSERT_TRUE(destination.ok()) << destination.error;
    EXPECT_EQ(destination.body, server.url("/landing"));
    const HttpResponse page = fetch(http, destination.body, {});
    EXPECT_TRUE(page.ok()) << page.error;
    EXPECT_NE(page.body.find("<h1>"), std::string::npos);

    EXPECT_EQ(fetch(http, std::string(fields[1]), {}).status, 400);
}

}  // namespace
}  // namespace sw
