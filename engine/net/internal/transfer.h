#pragma once
// One request as the main thread and the worker share it. The worker fills `response`
// and then hands the transfer back through its finished list (under its mutex), so the
// main thread reads the response only after the worker is done with it. `cancelled` is
// the one field both sides touch while the transfer runs.

#include <atomic>
#include <memory>
#include <string>

#include "engine/net/http_client.h"

namespace sw::net {

class CurlWorker;

struct Transfer {
    std::string url;
    HttpRequestOptions options;
    HttpSettings settings;
    std::atomic<bool> cancelled{false};
    std::weak_ptr<CurlWorker> worker;  // woken to drop the transfer when it is cancelled

    // The worker's while the transfer runs.
    HttpResponse response;
    bool overCap = false;

    // The main thread's.
    bool delivered = false;
    Routine::Handle waiter;  // a routine parked on this request
};

}  // namespace sw::net
