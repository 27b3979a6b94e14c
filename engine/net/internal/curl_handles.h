#pragma once
// Owners of libcurl's handles, copies deleted, each freed through the library that made it.
// A multi handle is torn down after the easy handles it drives have been removed from it
// (CurlWorker's order).

#include <memory>

#include "engine/net/internal/curl_library.h"

namespace sw::net {

struct CurlEasyDelete {
    const CurlLibrary* curl = nullptr;
    void operator()(CURL* easy) const { curl->easyCleanup(easy); }
};
struct CurlMultiDelete {
    const CurlLibrary* curl = nullptr;
    void operator()(CURLM* multi) const { curl->multiCleanup(multi); }
};
using CurlEasy = std::unique_ptr<CURL, CurlEasyDelete>;
using CurlMulti = std::unique_ptr<CURLM, CurlMultiDelete>;

}  // namespace sw::net
