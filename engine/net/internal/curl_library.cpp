/*
 * Fills a table of libcurl function pointers from the shared library and then runs libcurl's
 * global initialisation. The callback given to openLibraryOnce does both, and returns a message of
 * its own only when that initialisation fails.
 */
#include "engine/net/internal/curl_library.h"

#include <fmt/format.h>

#include "engine/core/shared_library.h"

namespace sw::net {

const CurlLibrary* openCurlLibrary(const std::string& soname, std::string& error) {
    return openLibraryOnce<CurlLibrary>(
        soname, error, [](SharedLibrary& library, CurlLibrary& curl) -> std::string {
            // Called once below and needed by nobody afterwards, so it stays a local and out of
            // CurlLibrary.
            decltype(&curl_global_init) globalInit = nullptr;
            library.bind(globalInit, "curl_global_init");
            library.bind(curl.easyInit, "curl_easy_init");
            library.bind(curl.easySetopt, "curl_easy_setopt");
            library.bind(curl.easyGetinfo, "curl_easy_getinfo");
            library.bind(curl.easyStrerror, "curl_easy_strerror");
            library.bind(curl.easyCleanup, "curl_easy_cleanup");
            library.bind(curl.multiInit, "curl_multi_init");
            library.bind(curl.multiAddHandle, "curl_multi_add_handle");
            library.bind(curl.multiRemoveHandle, "curl_multi_remove_handle");
            library.bind(curl.multiPerform, "curl_multi_perform");
            library.bind(curl.multiInfoRead, "curl_multi_info_read");
            library.bind(curl.multiPoll, "curl_multi_poll");
            library.bind(curl.multiWakeup, "curl_multi_wakeup");
            library.bind(curl.multiCleanup, "curl_multi_cleanup");
            // Comes before the first call through the table: with a symbol missing, globalInit or
            // easyStrerror could still be unbound here.
            if (!library.ok()) return {};
            const CURLcode code = globalInit(CURL_GLOBAL_DEFAULT);
            if (code == CURLE_OK) return {};
            return fmt::format("{} did not initialise ({})", library.soname(),
                               curl.easyStrerror(code));
        });
}

}  // namespace sw::net
