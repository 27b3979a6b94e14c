#pragma once
// A loopback HTTP server at the socket level, for the answers a well-behaved server
// library will not give (a body that never ends, a byte every two seconds, a connection
// closed halfway, a redirect to a file). Each connection gets a thread of its own: the
// server reads the request up to its blank line, then the test's handler writes what it
// likes, or nothing, and the connection closes when the handler returns. Going away
// stops every handler: their sends fail and their waits end.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace sw::test {

class RawHttpServer;

class RawConnection {
  public:
    const std::string& request() const { return request_; }  // up to the blank line
    std::string path() const;                                // the request line's target
    // False once the client has gone or the server is stopping.
    bool send(std::string_view bytes);
    // Waits, ending early if the server stops; false if it did.
    bool wait(double seconds);

  private:
    friend class RawHttpServer;
    RawConnection(RawHttpServer& server, int fd) : server_(server), fd_(fd) {}
    RawHttpServer& server_;
    int fd_;
    std::string request_;
};

class RawHttpServer {
  public:
    using Handler = std::function<void(RawConnection&)>;
    explicit RawHttpServer(Handler handler);
    ~RawHttpServer();
    RawHttpServer(const RawHttpServer&) = delete;
    RawHttpServer& operator=(const RawHttpServer&) = delete;

    int port() const { return port_; }
    std::string origin() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string url(std::string_view path) const {
        return "http://" + origin() + std::string(path);
    }
    // Connections accepted so far, and of those the ones whose client hung up before
    // the handler was done with them (a send failed).
    int connections() const { return connections_; }
    int hungUp() const { return hungUp_; }
    std::vector<std::string> paths() const;

  private:
    friend class RawConnection;
    void acceptLoop();
    void serve(int fd);

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    std::atomic<int> hungUp_{0};
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    std::vector<std::string> paths_;
    std::vector<std::thread> workers_;
    std::thread acceptor_;
};

}  // namespace sw::test
