#pragma once
// libcurl, opened by its versioned soname when the first request is made instead of linked
// into the game: most runs name no ad server, and linked, libcurl brings its TLS, HTTP/2,
// SSH, LDAP and Kerberos libraries (some thirty) to load and relocate before the window can
// open (see engine/core/shared_library.h).

#include <curl/curl.h>

#include <string>

namespace sw::net {

struct CurlLibrary {
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_getinfo) easyGetinfo;
    decltype(&curl_easy_strerror) easyStrerror;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_multi_init) multiInit;
    decltype(&curl_multi_add_handle) multiAddHandle;
    decltype(&curl_multi_remove_handle) multiRemoveHandle;
    decltype(&curl_multi_perform) multiPerform;
    decltype(&curl_multi_info_read) multiInfoRead;
    decltype(&curl_multi_poll) multiPoll;
    decltype(&curl_multi_wakeup) multiWakeup;
    decltype(&curl_multi_cleanup) multiCleanup;
};

// The library `soname` names, opened and globally initialised the first time it is asked
// for and kept for the rest of the process; null, with `error` saying why, when it cannot
// be opened or lacks an entry point. Any thread.
const CurlLibrary* openCurlLibrary(const std::string& soname, std::string& error);

}  // namespace sw::net
