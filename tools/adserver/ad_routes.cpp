/*
 * Draws an advertising banner in code and serves it over HTTP together with the answers a client
 * needs to show it and follow a click. The ad request returns one line of text holding the click
 * and picture addresses; the click route returns the landing address, and the landing page ends
 * the chain. The picture is drawn and encoded once, while the routes are being added, and the
 * handlers then serve their own copies.
 */
#include "tools/adserver/ad_routes.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace sw::tools {

namespace {

constexpr int kWidth = 300, kHeight = 250;

// Paints on an RGBA image with 4 bytes per pixel, rows from the top down. The image's size and its
// bytes have to be set before the first put.
struct Canvas {
    Image image;
    void put(int x, int y, glm::vec3 c) {
        // Shapes may reach past the edges: what lies outside is dropped, which also keeps the
        // index below in range.
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
        // In a picture 300 wide, pixel (2, 1) starts at byte (300 + 2) * 4 = 1208.
        std::uint8_t* p = &image.rgba[static_cast<std::size_t>((y * image.width + x) * 4)];
        // Clamped first, because converting a float that doesn't fit the byte is undefined. The
        // fraction is cut off, so 0.5 gives 127.
        p[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f);
        p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f);
        p[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f);
        p[3] = 255;
    }
    // Asks the given test about the centre of every pixel and paints where it says yes. There is
    // no blending, so later shapes cover earlier ones.
    template <class Inside>
    void fill(Inside inside, glm::vec3 colour) {
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (inside(glm::vec2(x + 0.5f, y + 0.5f))) put(x, y, colour);
    }
    void triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec3 colour) {
        // The sign tells on which side of the line from p to q the point r lies, and 0 means on
        // it. For (0, 0), (4, 0) and (1, 2) it is 4 * 2 - 0 * 1 = 8.
        auto side = [](glm::vec2 p, glm::vec2 q, glm::vec2 r) {
            return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
        };
        fill(
            [&](glm::vec2 p) {
                // A point is inside when it is on the same side of all three edges. Both signs are
                // accepted, so corners may come in either turning order, as the mirrored wings and
                // tail halves need.
                const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
                return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
            },
            colour);
    }
};

}  // namespace

// Paints from back to front: sky, sun, ground, jet and last the frame, which therefore covers
// anything reaching the border.
Image drawBanner() {
    Canvas c;
    c.image.width = kWidth;
    c.image.height = kHeight;
    c.image.rgba.resize(kWidth * kHeight * 4);
    // A sunset: deep blue at the top to orange at the horizon.
    for (int y = 0; y < kHeight; ++y) {
        // Divides by the last row's index, so t runs from exactly 0 at the top to exactly 1 at the
        // bottom.
        const float t = static_cast<float>(y) / (kHeight - 1);
        const glm::vec3 sky =
            glm::mix(glm::vec3(0.08f, 0.12f, 0.32f), glm::vec3(0.98f, 0.55f, 0.2f), t);
        for (int x = 0; x < kWidth; ++x) c.put(x, y, sky);
    }
    c.fill([](glm::vec2 p) { return glm::distance(p, glm::vec2(215, 175)) < 42; },
           {1.0f, 0.86f, 0.45f});
    // Drawn after the sun, whose lower edge reaches 175 + 42 = 217, so the ground hides the part
    // below 205 and the sun appears to be setting.
    c.fill([](glm::vec2 p) { return p.y > 205; }, {0.16f, 0.2f, 0.18f});
    // The jet, climbing to the right: its outline in its own axes (nose along +x), turned
    // and placed in the picture.
    const glm::vec2 at{135, 125};
    // Rows grow downwards, so a negative angle lifts the nose: (80, 0) turns to about (71, -38)
    // and lands near (206, 87), above the jet's centre.
    const float turn = glm::radians(-28.0f), cs = std::cos(turn), sn = std::sin(turn);
    auto place = [&](glm::vec2 p) {
        return at + glm::vec2(p.x * cs - p.y * sn, p.x * sn + p.y * cs);
    };
    const glm::vec3 jet{0.92f, 0.94f, 0.97f};
    const glm::vec2 parts[][3] = {
        {{80, 0}, {-70, -9}, {-70, 9}},                                     // fuselage
        {{22, 0}, {-32, -66}, {-20, 0}},                                    // wings
        {{22, 0}, {-32, 66}, {-20, 0}},  {{-48, 0}, {-74, -28}, {-66, 0}},  // tail
        {{-48, 0}, {-74, 28}, {-66, 0}},
    };
    for (const auto& t : parts) c.triangle(place(t[0]), place(t[1]), place(t[2]), jet);
    // A gold frame.
    c.fill([](glm::vec2 p) { return p.x < 6 || p.y < 6 || p.x > kWidth - 6 || p.y > kHeight - 6; },
           {0.95f, 0.75f, 0.2f});
    return c.image;
}

// The origin is put directly before paths that begin with a slash, so it must not end in one.
void addAdRoutes(httplib::Server& server, const std::string& origin) {
    std::string error;
    const std::vector<std::uint8_t> png = encodePng(drawBanner(), error);
    // Built from the whole byte range, so zero bytes inside the PNG don't cut it short.
    const std::string picture(png.begin(), png.end());
    // Three fields joined by "-tq-": an x, the click address and the picture's address.
    const std::string answer = "x-tq-" + origin + "/click?id=1-tq-" + origin + "/banner.png";

    // Captured by value, as in the routes below: the handlers run after this function has returned
    // and its local strings are gone.
    server.Get("/md.request.php", [answer](const httplib::Request&, httplib::Response& res) {
        res.set_content(answer, "text/plain");
    });
    server.Get("/banner.png", [picture](const httplib::Request&, httplib::Response& res) {
        res.set_content(picture, "image/png");
    });
    server.Get("/click", [origin](const httplib::Request& req, httplib::Response& res) {
        // A missing parameter reads as an empty string, so it is refused just like a wrong value.
        // The id is not looked at.
        if (req.get_param_value("givelink") != "1") {
            res.status = 400;
            res.set_content("ask with givelink=1\n", "text/plain");
            return;
        }
        // The address is sent as plain text and not as a redirect, so the client has to open it
        // itself.
        res.set_content(origin + "/landing", "text/plain");
    });
    server.Get("/landing", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(
            "<!doctype html><title>Strikewing</title>"
            "<h1>The banner's click arrived</h1><p>Served by strikewing-adserver.</p>\n",
            "text/html");
    });
}

}  // namespace sw::tools
