#pragma once
// The net module: HTTP GETs (the in-house banner's answer and picture), run by a worker
// thread that drives libcurl's multi interface, so the frame never waits for the network.
// Requests are made and answered on the main thread: deliver() (the engine calls it in
// step 1 of every frame) hands each finished request its response, and a routine that
// awaits one resumes in the routines step of that frame:
//
//     HttpResponse r = co_await engine().http().get(url, {.maxBodyBytes = 16 << 10});
//
// Servers are taken to be hostile, so every transfer is held to limits: an overall
// deadline, a connect timeout, a low-speed cut-off, a body cap enforced as the bytes
// arrive (the transfer stops the moment the body would pass it; a Content-Length over it
// fails at the headers), a few redirects at most, and http/https only, redirects
// included. No cookies are kept, bodies are not decompressed, and no proxy is used: the
// environment's proxy variables are ignored, as the phone build has none and the game
// talks straight to its own servers.
//
// A request belongs to its HttpRequest: dropping it (its script went, its routine was
// stopped) cancels the transfer, and its answer is never delivered.
//
// libcurl is opened by the worker when the first request is made, not linked: a run that
// asks nothing of the network never loads it. Where it cannot be opened, every request is
// answered Unavailable and the log says why, once.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/routine.h"
#include "engine/image/image.h"

namespace sw {

class Log;

struct HttpSettings {
    double deadlineSeconds = 10.0;
    double connectTimeoutSeconds = 3.0;
    // A transfer that stays under lowSpeedBytesPerSecond for lowSpeedSeconds is cut off.
    long lowSpeedBytesPerSecond = 64;
    long lowSpeedSeconds = 5;
    int maxRedirects = 3;
    // libcurl's versioned soname, the ABI the client is built against.
    std::string library = "libcurl.so.4";
};

struct HttpRequestOptions {
    std::size_t maxBodyBytes = std::size_t{16} << 10;
    // Set: the body is decoded on the worker into HttpResponse::image.
    std::optional<ImageLimits> decodeImage;
};

enum class HttpFailure {
    None,
    BadUrl,            // not a URL libcurl can parse
    Refused,           // a scheme other than http or https, at the start or in a redirect
    TooManyRedirects,  // more than HttpSettings::maxRedirects
    Unreachable,       // no such host, or no connection
    Timeout,           // past the deadline, the connect timeout or the low-speed cut-off
    TooLarge,          // the body would pass the cap
    Broken,            // the connection failed or closed early, or the answer was garbled
    BadStatus,         // an HTTP status other than 2xx
    NotAnImage,        // an image was asked for and the body did not decode
    Unavailable,       // libcurl could not be opened: no request goes out this run
};

struct HttpResponse {
    HttpFailure failure = HttpFailure::None;
    long status = 0;   // the last HTTP status received, 0 if none
    std::string body;  // what arrived, at most the cap; empty once decoded into `image`
    std::optional<Image> image;
    std::string error;  // what went wrong, for the log
    bool ok() const { return failure == HttpFailure::None; }
};

namespace net {
struct Transfer;
class CurlWorker;
}  // namespace net

class HttpRequest {
  public:
    HttpRequest() = default;
    ~HttpRequest() { cancel(); }
    HttpRequest(HttpRequest&& other) noexcept = default;
    HttpRequest& operator=(HttpRequest&& other) noexcept;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Made and not yet answered.
    bool pending() const;
    // Answered: response() holds the outcome.
    bool done() const;
    const HttpResponse& response() const;
    // Stops the transfer; nothing is delivered for it.
    void cancel();

    // co_await: resumes the routine once the request is answered, with the response.
    bool await_ready() const noexcept { return !pending(); }
    void await_suspend(Routine::Handle routine);
    HttpResponse await_resume();

  private:
    friend class HttpClient;
    explicit HttpRequest(std::shared_ptr<net::Transfer> transfer)
        : transfer_(std::move(transfer)) {}
    std::shared_ptr<net::Transfer> transfer_;
};

class HttpClient {
  public:
    // `log` hears that libcurl is missing, once; it outlives the client.
    explicit HttpClient(Log& log, HttpSettings settings = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Later requests take the new settings.
    void setSettings(const HttpSettings& settings) { settings_ = settings; }
    const HttpSettings& settings() const { return settings_; }

    // Starts a GET; the worker thread starts with the first request.
    HttpRequest get(std::string url, const HttpRequestOptions& options = {});
    // Hands finished requests their responses and wakes the routines awaiting them.
    void deliver();
    // Requests made so far.
    std::uint64_t requestsMade() const { return requestsMade_; }

  private:
    Log& log_;
    HttpSettings settings_;
    std::shared_ptr<net::CurlWorker> worker_;
    std::uint64_t requestsMade_ = 0;
    bool saidUnavailable_ = false;
};

}  // namespace sw
