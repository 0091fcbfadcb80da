/*
 * Loads libcurl on first use and keeps its function table for the rest of the run. One mutex
 * guards both the table and the started flag.
 */
#include "update/detail/CurlLibrary.h"

#include "platform/rtl/Exceptions.h"

#include <mutex>
#include <optional>

namespace update::detail {
namespace {

std::mutex curlLock;
std::optional<CurlFunctions> loaded;
bool started = false;

}  // namespace

const CurlFunctions& Curl()
{
    // The transfers' worker threads ask too.
    std::lock_guard guard(curlLock);
    if (!loaded)
        loaded = rtl::LoadOnDemand<CurlFunctions>("libcurl.so.4", "The HTTP library");
    // Separate from loading, so after a failed start the next call retries only the start.
    if (!started) {
        if (loaded->curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw rtl::Exception("The HTTP library could not be started");
        started = true;
    }
    return *loaded;
}

void EndCurl()
{
    std::lock_guard guard(curlLock);
    if (started)
        loaded->curl_global_cleanup();
    started = false;
}

}  // namespace update::detail
