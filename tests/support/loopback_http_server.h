#pragma once
// cpp-httplib serving on 127.0.0.1 at a free port, on a thread of its own, for tests that
// want a well-behaved HTTP server: add routes to server(), then start().

#include <httplib.h>

#include <chrono>
#include <string>
#include <string_view>
#include <thread>

namespace sw::test {

class LoopbackHttpServer {
  public:
    LoopbackHttpServer() = default;
    ~LoopbackHttpServer() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    httplib::Server& server() { return server_; }
    // Binds and serves; returns once the server takes connections.
    void start() {
        bind();
        serve();
    }
    // The two halves of start(), for routes that need the port: bind, add them, serve.
    void bind() { port_ = server_.bind_to_any_port("127.0.0.1"); }
    void serve() {
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    int port() const { return port_; }
    std::string origin() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string url(std::string_view path) const {
        return "http://" + origin() + std::string(path);
    }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace sw::test
