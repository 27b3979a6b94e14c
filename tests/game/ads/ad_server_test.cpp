// The ad server's texts: the request URL written out exactly, its masked form for the log,
// the answer's fields with empty ones kept, and the link request.

#include "game/ads/ad_server.h"

#include <gtest/gtest.h>

namespace sw::game {
namespace {

TEST(AdServer, TheRequestIsTheFixedQueryUnescaped) {
    EXPECT_EQ(adserver::requestUrl("ads.example:8080", "e5d0", "4b6e"),
              "http://ads.example:8080/md.request.php?s=e5d0&o=4b6e&rt=android_app&u=Mozilla"
              "&o2=null&t=0&connection_type=null&listads=&c.mraid=1&sdk=banner"
              "&u_wv=MozillaAndroid");
    EXPECT_EQ(adserver::maskedRequestUrl("h"),
              "http://h/md.request.php?s=***&o=***&rt=android_app&u=Mozilla&o2=null&t=0"
              "&connection_type=null&listads=&c.mraid=1&sdk=banner&u_wv=MozillaAndroid");
    EXPECT_EQ(adserver::linkRequestUrl("http://h/c?id=1&x=a%20b"),
              "http://h/c?id=1&x=a%20b&givelink=1");
}

TEST(AdServer, TheAnswerIsCutAtEverySeparatorEmptyFieldsKept) {
    using Fields = std::vector<std::string_view>;
    const std::vector<std::pair<std::string_view, Fields>> cases = {
        {"a-tq-L-tq-I", {"a", "L", "I"}},
        {"a-tq-L-tq-I-tq-", {"a", "L", "I", ""}},
        {"a-tq--tq-I", {"a", "", "I"}},
        {"a-tq-L", {"a", "L"}},
        {"-tq-", {"", ""}},
        {"-tq--tq-", {"", "", ""}},
        {"", {""}},
        {"a-tq", {"a-tq"}},
        {"a-t-tq-q", {"a-t", "q"}},
        {"a-tq-tq-b", {"a", "tq-b"}},
    };
    for (const auto& [body, fields] : cases)
        EXPECT_EQ(adserver::answerFields(body), fields) << body;
}

}  // namespace
}  // namespace sw::game
