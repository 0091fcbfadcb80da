#pragma once
// libcurl, loaded when the component first goes on the web (an update check, a download) rather than at
// every start of the program: its functions are called through Curl(), which loads the library and
// starts it on first use. The only way this library includes libcurl.

// The checking macros of libcurl's header would call its functions directly.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include "platform/rtl/OnDemandLibrary.h"

namespace update::detail {

#define RIVUVE_CURL_FUNCTIONS(X)                                                                                   \
    X(curl_easy_cleanup) X(curl_easy_getinfo) X(curl_easy_init) X(curl_easy_reset) X(curl_easy_setopt) X(curl_free) \
    X(curl_global_cleanup) X(curl_global_init) X(curl_multi_add_handle) X(curl_multi_cleanup)                      \
    X(curl_multi_info_read) X(curl_multi_init) X(curl_multi_perform) X(curl_multi_poll) X(curl_multi_remove_handle) \
    X(curl_slist_append) X(curl_slist_free_all) X(curl_url) X(curl_url_cleanup) X(curl_url_get) X(curl_url_set)

struct CurlFunctions {
    RIVUVE_ON_DEMAND_TABLE(RIVUVE_CURL_FUNCTIONS)
};

// Loads and starts libcurl when it is not yet; rtl::Exception when it is missing or does not start.
const CurlFunctions& Curl();
// Ends libcurl's use, when it was started, at the library's end; the next Curl() starts it again.
void EndCurl();

}  // namespace update::detail
