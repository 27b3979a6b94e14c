#pragma once
// The thread behind HttpClient: one libcurl multi handle driving every transfer at once.
// The thread opens libcurl first, so the library's load is never the frame's; then it takes
// new transfers from `incoming_`, drops cancelled ones, and puts finished ones (response
// filled in) on `finished_` for the main thread. Every libcurl call but curl_multi_wakeup
// happens on this thread. Without libcurl, every transfer finishes at once as Unavailable.

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/internal/curl_handles.h"
#include "engine/net/internal/transfer.h"

namespace sw::net {

class CurlWorker {
  public:
    explicit CurlWorker(std::string library);
    // Stops the thread; transfers still running are dropped.
    ~CurlWorker();
    CurlWorker(const CurlWorker&) = delete;
    CurlWorker& operator=(const CurlWorker&) = delete;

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
    // Opens libcurl and makes the multi handle; false once every transfer was failed instead.
    bool openLibrary();
    void start(std::shared_ptr<Transfer> transfer);
    void finish(Running& running, int curlCode);
    void dropCancelled();
    // Under mutex_.
    void failUnavailable(std::shared_ptr<Transfer> transfer);
    void wakeLocked();

    const std::string library_;
    const CurlLibrary* curl_ = nullptr;              // the thread's, from before multi_ is set
    std::vector<std::unique_ptr<Running>> running_;  // the thread's own

    std::mutex mutex_;
    CurlMulti multi_;          // set once by the thread; wake() reads it under the mutex
    std::string unavailable_;  // why there is no libcurl, once the thread found out
    std::vector<std::shared_ptr<Transfer>> incoming_;
    std::vector<std::shared_ptr<Transfer>> finished_;
    bool stopping_ = false;

    std::thread thread_;  // last: starts once everything above is made
};

}  // namespace sw::net
