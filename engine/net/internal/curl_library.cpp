#include "engine/net/internal/curl_library.h"

#include <dlfcn.h>
#include <fmt/format.h>

#include <map>
#include <memory>
#include <mutex>

namespace sw::net {

namespace {

template <typename Function>
bool bind(void* library, const char* name, Function& entry, std::string& missing) {
    entry = reinterpret_cast<Function>(dlsym(library, name));
    if (!entry && missing.empty()) missing = name;
    return entry != nullptr;
}

std::unique_ptr<CurlLibrary> open(const std::string& soname, std::string& error) {
    // Local: libcurl's own dependencies stay out of the symbols the game and its GL driver
    // look theirs up in.
    void* library = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        error = dlerror();
        return nullptr;
    }
    auto curl = std::make_unique<CurlLibrary>();
    decltype(&curl_global_init) globalInit = nullptr;
    std::string missing;
    bind(library, "curl_global_init", globalInit, missing);
    bind(library, "curl_easy_init", curl->easyInit, missing);
    bind(library, "curl_easy_setopt", curl->easySetopt, missing);
    bind(library, "curl_easy_getinfo", curl->easyGetinfo, missing);
    bind(library, "curl_easy_strerror", curl->easyStrerror, missing);
    bind(library, "curl_easy_cleanup", curl->easyCleanup, missing);
    bind(library, "curl_multi_init", curl->multiInit, missing);
    bind(library, "curl_multi_add_handle", curl->multiAddHandle, missing);
    bind(library, "curl_multi_remove_handle", curl->multiRemoveHandle, missing);
    bind(library, "curl_multi_perform", curl->multiPerform, missing);
    bind(library, "curl_multi_info_read", curl->multiInfoRead, missing);
    bind(library, "curl_multi_poll", curl->multiPoll, missing);
    bind(library, "curl_multi_wakeup", curl->multiWakeup, missing);
    bind(library, "curl_multi_cleanup", curl->multiCleanup, missing);
    if (!missing.empty()) {
        error = fmt::format("{} has no {}", soname, missing);
        dlclose(library);
        return nullptr;
    }
    if (const CURLcode code = globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        error = fmt::format("{} did not initialise ({})", soname, curl->easyStrerror(code));
        dlclose(library);
        return nullptr;
    }
    // Never closed: libcurl and its TLS library keep process-wide state until exit.
    return curl;
}

}  // namespace

const CurlLibrary* openCurlLibrary(const std::string& soname, std::string& error) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<CurlLibrary>> opened;
    std::lock_guard lock(mutex);
    auto it = opened.find(soname);
    if (it == opened.end()) {
        std::unique_ptr<CurlLibrary> curl = open(soname, error);
        if (!curl) return nullptr;
        it = opened.emplace(soname, std::move(curl)).first;
    }
    return it->second.get();
}

}  // namespace sw::net
