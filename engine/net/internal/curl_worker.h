#pragma once
// The thread behind HttpClient: one libcurl multi handle driving every transfer at once.
// It takes new transfers from `incoming_`, drops cancelled ones, and puts finished ones
// (response filled in) on `finished_` for the main thread. Every libcurl call but
// curl_multi_wakeup happens on this thread.

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/internal/curl_handles.h"
#include "engine/net/internal/transfer.h"

namespace sw::net {

class CurlWorker {
  public:
    CurlWorker();
    // Stops the thread; transfers still running are dropped.
    ~CurlWorker();
    CurlWorker(const CurlWorker&) = delete;
    CurlWorker& operator=(const CurlWorker&) = delete;

    bool ok() const { return static_cast<bool>(multi_); }
    // Main thread.
    void submit(std::shared_ptr<Transfer> transfer);
    std::vector<std::shared_ptr<Transfer>> takeFinished();
    // Any thread: the loop looks at its transfers again now.
    void wake();

  private:
    struct Running {
        std::shared_ptr<Transfer> transfer;
        CurlEasy easy;
        char errorText[CURL_ERROR_SIZE] = {};  // libcurl writes here: kept at one address
    };
    void run();
    void start(std::shared_ptr<Transfer> transfer);
    void finish(Running& running, int curlCode);
    void dropCancelled();

    CurlMulti multi_;
    std::vector<std::unique_ptr<Running>> running_;  // the thread's own

    std::mutex mutex_;
    std::vector<std::shared_ptr<Transfer>> incoming_;
    std::vector<std::shared_ptr<Transfer>> finished_;
    bool stopping_ = false;

    std::thread thread_;  // last: starts once everything above is made
};

}  // namespace sw::net
