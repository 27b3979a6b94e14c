/*
 * Starts HTTP transfers on a worker and hands their answers back when deliver is called. The
 * request and the worker share one Transfer, whose delivered flag separates pending from done. A
 * routine that awaits a request is parked, and deliver wakes it once the response may be read.
 */
#include "engine/net/http_client.h"

#include <cassert>

#include "engine/core/log.h"
#include "engine/net/internal/curl_worker.h"
#include "engine/net/internal/transfer.h"

namespace sw {

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
    if (this != &other) {
        // The request held so far is cancelled first, or its transfer would run on with no owner
        // to stop it.
        cancel();
        transfer_ = std::move(other.transfer_);
    }
    return *this;
}

bool HttpRequest::pending() const {
    return transfer_ && !transfer_->delivered;
}

bool HttpRequest::done() const {
    return transfer_ && transfer_->delivered;
}

const HttpResponse& HttpRequest::response() const {
    assert(done() && "HttpRequest::response() before the request was answered");
    return transfer_->response;
}

void HttpRequest::cancel() {
    if (!transfer_) return;
    if (!transfer_->delivered) {
        transfer_->cancelled = true;
        // Clearing the waiter leaves no handle through which a dropped request could wake its
        // routine.
        transfer_->waiter = {};
        if (auto worker = transfer_->worker.lock()) worker->wake();
    }
    transfer_.reset();
}

void HttpRequest::await_suspend(Routine::Handle routine) {
    parkRoutine(routine);
    transfer_->waiter = routine;
}

HttpResponse HttpRequest::await_resume() {
    assert(done() && "a routine resumed before its request was answered");
    HttpResponse r = std::move(transfer_->response);
    // The response is moved out, so the request lets go of its transfer and is then neither
    // pending nor done.
    transfer_.reset();
    return r;
}

HttpClient::HttpClient(Log& log, HttpSettings settings)
    : log_(log), settings_(std::move(settings)) {}

HttpClient::~HttpClient() = default;

HttpRequest HttpClient::get(std::string url, const HttpRequestOptions& options) {
    // The worker is made by the first get; until then deliver returns at once.
    if (!worker_) worker_ = std::make_shared<net::CurlWorker>(settings_.library);
    auto t = std::make_shared<net::Transfer>();
    t->url = std::move(url);
    t->options = options;
    t->settings = settings_;
    t->worker = worker_;
    ++requestsMade_;
    worker_->submit(t);
    return HttpRequest(std::move(t));
}

void HttpClient::deliver() {
    if (!worker_) return;
    for (const std::shared_ptr<net::Transfer>& t : worker_->takeFinished()) {
        if (t->cancelled) continue;
        if (t->response.failure == HttpFailure::Unavailable && !saidUnavailable_) {
            log_.write("Net: " + t->response.error);
            saidUnavailable_ = true;
        }
        t->delivered = true;
        // The flag is set before the wake because await_resume asserts done(), and the exchange
        // empties the waiter so it is woken once.
        if (t->waiter) wakeRoutine(std::exchange(t->waiter, {}));
    }
}

}  // namespace sw
