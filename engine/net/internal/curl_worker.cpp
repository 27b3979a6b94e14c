/*
 * Drives HTTP transfers on a single thread. A transfer enters through incoming_, is paired with an
 * easy handle in running_, and leaves through finished_ once its response is filled in. Each pass
 * of run() takes the new transfers, drops the cancelled ones, lets libcurl work, collects what is
 * done and then sleeps in the poll until a socket, a timer or a wake-up ends it. The mutex covers
 * both queues, the stop flag, the reason libcurl is unavailable and the making of multi_; running_
 * belongs to the thread and needs no lock.
 */
#include "engine/net/internal/curl_worker.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

namespace sw::net {

namespace {

constexpr int kIdlePollMs = 60'000;  // woken by wake() long before this

// Rounds up and never returns less than 1, because libcurl reads a timeout of 0 as "use the
// default" or "no limit". So 0 seconds gives 1 ms, and 0.0125 seconds gives 13 ms.
long millis(double seconds) {
    return static_cast<long>(std::ceil(std::max(seconds, 0.001) * 1000.0));
}

// Appends what arrived, or stops the transfer (libcurl sees a short count) if the body
// would pass its cap.
std::size_t takeBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // A body of exactly the cap still passes: with a cap of 16384 and 16000 bytes held, 384 more
    // are taken and 385 stop the transfer. Nothing of the refused chunk is kept.
    if (t.response.body.size() + n > t.options.maxBodyBytes) {
        t.overCap = true;
        return 0;
    }
    t.response.body.append(data, n);
    return n;
}

// The short count from takeBody reaches libcurl's result as a write error, which lands in the
// default here. finish() therefore looks at overCap before it asks this function.
HttpFailure failureOf(CURLcode code) {
    switch (code) {
        case CURLE_OK:
            return HttpFailure::None;
        case CURLE_URL_MALFORMAT:
            return HttpFailure::BadUrl;
        case CURLE_UNSUPPORTED_PROTOCOL:
            return HttpFailure::Refused;
        case CURLE_TOO_MANY_REDIRECTS:
            return HttpFailure::TooManyRedirects;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
            return HttpFailure::Unreachable;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpFailure::Timeout;
        case CURLE_FILESIZE_EXCEEDED:
            return HttpFailure::TooLarge;
        default:
            return HttpFailure::Broken;
    }
}

}  // namespace

CurlWorker::CurlWorker(std::string library)
    : library_(std::move(library)), thread_([this] { run(); }) {}

CurlWorker::~CurlWorker() {
    {
        // The lock is released before the join, since the thread needs the mutex to see the flag.
        // A wake-up sent while the thread is not polling makes its next poll return at once, so
        // the stop is not slept through.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        wakeLocked();
    }
    if (thread_.joinable()) thread_.join();
}

// Until the thread has tried to open libcurl, transfers simply queue up. Once that has failed,
// unavailable_ holds text and a transfer goes straight to finished_, as no thread is left to take
// it.
void CurlWorker::submit(std::shared_ptr<Transfer> transfer) {
    std::lock_guard lock(mutex_);
    if (!unavailable_.empty()) return failUnavailable(std::move(transfer));
    incoming_.push_back(std::move(transfer));
    wakeLocked();
}

std::vector<std::shared_ptr<Transfer>> CurlWorker::takeFinished() {
    std::lock_guard lock(mutex_);
    return std::exchange(finished_, {});
}

void CurlWorker::wake() {
    std::lock_guard lock(mutex_);
    wakeLocked();
}

void CurlWorker::wakeLocked() {
    // Before the handle is made the thread has yet to look at its transfers at all.
    if (multi_) curl_->multiWakeup(multi_.get());
}

void CurlWorker::failUnavailable(std::shared_ptr<Transfer> transfer) {
    transfer->response.failure = HttpFailure::Unavailable;
    transfer->response.error = unavailable_;
    finished_.push_back(std::move(transfer));
}

bool CurlWorker::openLibrary() {
    std::string error;
    // Loading happens outside the lock, so a submit() on the main thread doesn't wait for it.
    curl_ = openCurlLibrary(library_, error);
    CURLM* multi = curl_ ? curl_->multiInit() : nullptr;
    if (curl_ && !multi) error = fmt::format("{} made no multi handle", library_);
    std::lock_guard lock(mutex_);
    if (multi) {
        multi_ = CurlMulti(multi, CurlMultiDelete{curl_});
        return true;
    }
    // The reason is set and the queue emptied under one lock. A concurrent submit() either got its
    // transfer in before and has it failed here, or comes after and sees the reason; none is left
    // waiting.
    unavailable_ = fmt::format("no HTTP this run: {}", error);
    for (auto& t : std::exchange(incoming_, {})) failUnavailable(std::move(t));
    return false;
}

void CurlWorker::run() {
    if (!openLibrary()) return;
    for (;;) {
        std::vector<std::shared_ptr<Transfer>> fresh;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            fresh.swap(incoming_);
        }
        // Runs after the lock is released: start() takes the same non-recursive mutex when it
        // cannot make a handle.
        for (auto& t : fresh) start(std::move(t));
        // Comes after the starts and before libcurl is driven, so a transfer cancelled while still
        // queued is removed before any of it goes out.
        dropCancelled();

        int active = 0;
        curl_->multiPerform(multi_.get(), &active);
        int left = 0;
        while (CURLMsg* m = curl_->multiInfoRead(multi_.get(), &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            auto it = std::find_if(running_.begin(), running_.end(),
                                   [&](const auto& r) { return r->easy.get() == m->easy_handle; });
            if (it == running_.end()) continue;
            const CURLcode code = m->data.result;  // `m` is gone once the handle is removed
            curl_->multiRemoveHandle(multi_.get(), (*it)->easy.get());
            // Needs the easy handle alive to read the status from it, so the entry is erased only
            // afterwards.
            finish(**it, code);
            running_.erase(it);
        }
        // libcurl cuts this wait short when one of its own timers is due, so the transfer timeouts
        // still fire on time.
        curl_->multiPoll(multi_.get(), nullptr, 0, kIdlePollMs, nullptr);
    }
    // Each easy handle leaves the multi handle before clear() frees it. These transfers do not go
    // to finished_.
    for (const auto& r : running_) curl_->multiRemoveHandle(multi_.get(), r->easy.get());
    running_.clear();
}

void CurlWorker::start(std::shared_ptr<Transfer> transfer) {
    auto r = std::make_unique<Running>();
    r->transfer = std::move(transfer);
    r->easy = CurlEasy(curl_->easyInit(), CurlEasyDelete{curl_});
    // The Running entry shares ownership of the transfer, so the address given to libcurl as write
    // data stays valid as long as the handle.
    Transfer& t = *r->transfer;
    if (!r->easy) {
        t.response.failure = HttpFailure::Broken;
        t.response.error = "libcurl could not make a transfer";
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(r->transfer));
        return;
    }
    CURL* e = r->easy.get();
    const HttpSettings& s = t.settings;
    curl_->easySetopt(e, CURLOPT_URL, t.url.c_str());
    curl_->easySetopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_->easySetopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_->easySetopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_->easySetopt(e, CURLOPT_MAXREDIRS, static_cast<long>(s.maxRedirects));
    curl_->easySetopt(e, CURLOPT_TIMEOUT_MS, millis(s.deadlineSeconds));
    curl_->easySetopt(e, CURLOPT_CONNECTTIMEOUT_MS, millis(s.connectTimeoutSeconds));
    curl_->easySetopt(e, CURLOPT_LOW_SPEED_LIMIT, s.lowSpeedBytesPerSecond);
    curl_->easySetopt(e, CURLOPT_LOW_SPEED_TIME, s.lowSpeedSeconds);
    // Catches a length the server declares; takeBody catches a body that declares none or a false
    // one.
    curl_->easySetopt(e, CURLOPT_MAXFILESIZE_LARGE,
                      static_cast<curl_off_t>(t.options.maxBodyBytes));
    curl_->easySetopt(e, CURLOPT_PROXY, "");  // none, whatever the environment says
    // Keeps libcurl from using signals for its timeouts, which is unsafe in a program with several
    // threads.
    curl_->easySetopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_->easySetopt(e, CURLOPT_USERAGENT, "Strikewing");
    curl_->easySetopt(e, CURLOPT_WRITEFUNCTION, takeBody);
    curl_->easySetopt(e, CURLOPT_WRITEDATA, &t);
    curl_->easySetopt(e, CURLOPT_ERRORBUFFER, r->errorText);
    curl_->multiAddHandle(multi_.get(), e);
    running_.push_back(std::move(r));
}

void CurlWorker::finish(Running& r, int curlCode) {
    Transfer& t = *r.transfer;
    HttpResponse& out = t.response;
    const auto code = static_cast<CURLcode>(curlCode);
    curl_->easyGetinfo(r.easy.get(), CURLINFO_RESPONSE_CODE, &out.status);
    // The order of these tests matters: a cap stop also carries a libcurl error, and the status is
    // judged only when the transfer itself succeeded. A 204 passes with an empty body, while a 304
    // is a BadStatus.
    if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        out.failure = HttpFailure::TooLarge;
        out.error = fmt::format("the body is over the limit of {} bytes", t.options.maxBodyBytes);
    } else if (code != CURLE_OK) {
        out.failure = failureOf(code);
        out.error = r.errorText[0] ? r.errorText : curl_->easyStrerror(code);
    } else if (out.status < 200 || out.status > 299) {
        out.failure = HttpFailure::BadStatus;
        out.error = fmt::format("HTTP status {}", out.status);
    } else if (t.options.decodeImage) {
        std::string error;
        // Decoding runs before the mutex is taken, so a large picture does not hold up the main
        // thread in submit() or takeFinished().
        out.image =
            decodeImage({reinterpret_cast<const std::uint8_t*>(out.body.data()), out.body.size()},
                        *t.options.decodeImage, error);
        if (!out.image) {
            out.failure = HttpFailure::NotAnImage;
            out.error = error;
        }
        out.body.clear();
    }
    std::lock_guard lock(mutex_);
    finished_.push_back(std::move(r.transfer));
}

// Removes each handle from the multi handle before erase_if frees it. A transfer cancelled after
// this check can still finish in the same pass and appear in takeFinished().
void CurlWorker::dropCancelled() {
    std::erase_if(running_, [&](const std::unique_ptr<Running>& r) {
        if (!r->transfer->cancelled) return false;
        curl_->multiRemoveHandle(multi_.get(), r->easy.get());
        return true;
    });
}

}  // namespace sw::net
