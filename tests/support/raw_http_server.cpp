/*
 * Accepts loopback connections on one thread and serves each on a worker thread, which reads the
 * request, records its path and calls the handler. The threads share stopping_, which the polling
 * loops, send and wait check so that the destructor can join them. mutex_ guards paths_ and pairs
 * with stopped_ to wake waiting handlers.
 */
#include "raw_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace sw::test {

namespace {

// Bounds how long an idle poll takes to notice stopping_.
constexpr int kPollMs = 20;
// Checked before each read, so a request of 16383 bytes can still grow by a whole 1024-byte
// buffer.
constexpr std::size_t kMaxRequest = 16 << 10;

}  // namespace

// For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so 6 characters from 4 give "/a?b=1".
// Without any space the path is empty.
std::string RawConnection::path() const {
    const std::size_t from = request_.find(' ');
    if (from == std::string::npos) return {};
    const std::size_t to = request_.find(' ', from + 1);
    return request_.substr(from + 1, to == std::string::npos ? std::string::npos : to - from - 1);
}

bool RawConnection::send(std::string_view bytes) {
    while (!bytes.empty()) {
        if (server_.stopping_) return false;
        // MSG_NOSIGNAL turns a closed connection into an error return; SIGPIPE would end the test
        // process.
        const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) {
            // Each failed call adds one, so a handler should return after the first false.
            ++server_.hungUp_;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool RawConnection::wait(double seconds) {
    std::unique_lock lock(server_.mutex_);
    return !server_.stopped_.wait_for(lock, std::chrono::duration<double>(seconds),
                                      [&] { return server_.stopping_.load(); });
}

RawHttpServer::RawHttpServer(Handler handler) : handler_(std::move(handler)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // sin_port stays 0, so the kernel picks a free port, which getsockname reads back.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("RawHttpServer: no loopback socket");
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

RawHttpServer::~RawHttpServer() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so a handler about to sleep in wait cannot miss the notification.
        stopping_ = true;
    }
    stopped_.notify_all();
    // Only the acceptor adds to workers_, so it must end before the loop over them.
    acceptor_.join();
    for (std::thread& t : workers_) t.join();
    ::close(listener_);
}

std::vector<std::string> RawHttpServer::paths() const {
    std::lock_guard lock(mutex_);
    return paths_;
}

void RawHttpServer::acceptLoop() {
    while (!stopping_) {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, kPollMs) <= 0) continue;
        const int fd = ::accept(listener_, nullptr, nullptr);
        if (fd < 0) continue;
        ++connections_;
        workers_.emplace_back([this, fd] { serve(fd); });
    }
}

void RawHttpServer::serve(int fd) {
    RawConnection c(*this, fd);
    char buf[1024];
    while (!stopping_ && c.request_.find("\r\n\r\n") == std::string::npos &&
           c.request_.size() < kMaxRequest) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, kPollMs) <= 0) continue;
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        // A client that closes early still has its path recorded and its handler called, with a
        // partial request.
        if (n <= 0) break;
        c.request_.append(buf, static_cast<std::size_t>(n));
    }
    {
        // Recorded before the handler runs, so a test that has its answer also finds the path.
        std::lock_guard lock(mutex_);
        paths_.push_back(c.path());
    }
    if (!stopping_) handler_(c);
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

}  // namespace sw::test
