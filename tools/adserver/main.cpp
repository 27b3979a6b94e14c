// strikewing-adserver: a loopback stand-in for the makers' ad server, so that the game's
// in-house banner can be seen on the desktop. Run it, then start the game with
// --ad-host 127.0.0.1:PORT (or STRIKEWING_AD_HOST); every request is printed as it comes.

#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "tools/adserver/ad_routes.h"

int main(int argc, char** argv) {
    CLI::App cli{"A local ad server for Strikewing's in-house banner"};
    cli.name("strikewing-adserver");
    int port = 8765;
    cli.add_option("--port", port, "Port on 127.0.0.1 (0: any free one)")
        ->check(CLI::Range(0, 65535));
    CLI11_PARSE(cli, argc, argv);

    httplib::Server server;
    const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1")
                                : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        fmt::print(stderr, "strikewing-adserver: cannot listen on 127.0.0.1:{}\n", port);
        return 1;
    }
    const std::string origin = fmt::format("http://127.0.0.1:{}", bound);
    sw::tools::addAdRoutes(server, origin);
    server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        fmt::print("{} {} {}\n", res.status, req.method, req.target);
        std::fflush(stdout);
    });
    fmt::print("strikewing-adserver: serving on {}; start the game with --ad-host 127.0.0.1:{}\n",
               origin, bound);
    std::fflush(stdout);
    return server.listen_after_bind() ? 0 : 1;
}
