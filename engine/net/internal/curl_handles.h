#pragma once
// Owners of libcurl's handles, copies deleted. A multi handle is torn down after the easy
// handles it drives have been removed from it (CurlWorker's order).

#include <curl/curl.h>

#include <memory>

namespace sw::net {

struct CurlEasyDelete {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct CurlMultiDelete {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
using CurlEasy = std::unique_ptr<CURL, CurlEasyDelete>;
using CurlMulti = std::unique_ptr<CURLM, CurlMultiDelete>;

}  // namespace sw::net
