// The worker's side of a transfer: one request per libcurl call, redirects and logins decided here
// after each header block, the body written block by block.

#include "update/detail/HttpTransfer.h"

#include "platform/rtl/Clock.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StringUtils.h"
#include "update/upUtils.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <string_view>
#include <vector>

namespace update::detail {

namespace {

// These two stand in when the settings give a connect or receive timeout of 0.
constexpr long DefaultConnectTimeoutMs = 60000;
constexpr long DefaultReceiveTimeoutSeconds = 60;

// Other 3xx codes, 304 among them, go through EndOfHeaderBlock as ordinary answers.
bool IsRedirect(std::int32_t code)
{
    return code == 301 || code == 302 || code == 303 || code == 307 || code == 308;
}

// An address without "://" comes back whole in lower case, because substr then takes everything,
// so it equals neither "http" nor "https".
std::string SchemeOf(const std::string& url)
{
    return rtl::LowerCase(url.substr(0, url.find("://")));
}

// The request address rebuilt from its parts, path and query escaped.
std::string RequestAddress(const TupAddressParts& parts)
{
    // The port is written even when it is the scheme's default. A user and password in the address
    // are left out here; RunHttp hands them to libcurl as options.
    return parts.scheme + "://" + parts.host + ":" + std::to_string(parts.port) + EscapeAddressPath(parts.path)
           + EscapeAddressPart(parts.extra);
}

// The first byte a Content-Range value ("bytes first-last/length") names; -1 when it names none.
std::int64_t RangeStartOf(std::string_view value)
{
    constexpr std::string_view unit = "bytes ";
    if (value.size() < unit.size() || rtl::LowerCase(std::string(value.substr(0, unit.size()))) != unit)
        return -1;
    value.remove_prefix(unit.size());
    std::int64_t first = -1;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), first);
    return error == std::errc() && end != value.data() + value.size() && *end == '-' ? first : -1;
}

}  // namespace

std::string PartFileName(const std::string& outputFileName)
{
    return outputFileName + ".part";
}

std::string NoProxyList(std::string_view bypass)
{
    std::string list;
    std::string entry;
    auto flush = [&] {
        if (entry.rfind("*.", 0) == 0)
            entry.erase(0, 1);
        // Two separators in a row give an empty entry, which is dropped here along with "<local>".
        if (!entry.empty() && rtl::LowerCase(entry) != "<local>")
            list += (list.empty() ? "" : ",") + entry;
        entry.clear();
    };
    for (const char c : bypass) {
        if (c == ';' || c == ' ' || c == '\t')
            flush();
        else
            entry += c;
    }
    // The last entry has no separator after it, so the loop alone would lose it.
    flush();
    return list;
}

HttpTransfer::HttpTransfer(TupCustomHTTP* component, TransferSettings transferSettings, std::unique_ptr<EasyHandle> easy)
    : settings(std::move(transferSettings)), handle(std::move(easy)), component_(component)
{
    // The transfer works on its own copy of the offset, because a server that ignores the range or
    // a part file that does not match sets it back to 0. It is read from settings, since the
    // parameter has been moved from.
    startOffset = settings.startOffset;
}

HttpTransfer::~HttpTransfer()
{
    // libcurl does not copy a header list, so it has to live as long as requests use it; it is
    // freed here or when PrepareRequest builds the next one.
    Curl().curl_slist_free_all(headers_);
}

void HttpTransfer::DeletePartFile()
{
    if (!settings.outputFileName.empty())
        rtl::DeleteFile(PartFileName(settings.outputFileName));
}

bool HttpTransfer::StopRequested() const
{
    // Outside an event thread there is no one to ask for a stop, so the answer is false.
    const TupEventThread* thread = TupEventThread::Current();
    return thread && thread->Terminated();
}

// Runs a component event through the current event thread; without one the call is dropped.
// Callers capture locals by reference and read them right afterwards, so the call must have
// finished when RelayCall returns.
void HttpTransfer::Relay(const std::function<void()>& call)
{
    if (TupEventThread* thread = TupEventThread::Current())
        thread->RelayCall(call);
}

void HttpTransfer::Status(std::int32_t code, const char* text) const
{
    // Called directly on the thread that runs the transfer, not through Relay, so the handler must
    // cope with that thread.
    if (settings.onConnectionStatus)
        settings.onConnectionStatus(component_, code, text);
}

void HttpTransfer::Stop()
{
    aborted = true;
    // The stream is closed before its file is deleted, and the event comes last, so a handler
    // finds the transfer already put away.
    output.reset();
    if (deleteOnAbort.load())
        DeletePartFile();
    Relay([this] {
        if (component_->OnTransferAborted)
            component_->OnTransferAborted(component_);
    });
}

void HttpTransfer::TransferProc()
{
    // Set once per transfer, so the elapsed time in the statistics also covers redirects, logins
    // and restarts.
    startTick_ = rtl::GetTickCount64();
    TupAddressParts parts;
    // An address that cannot be taken apart, or one with another scheme, starts neither branch and
    // leaves the result fields as they were.
    if (CrackAddress(settings.url, parts)) {
        const std::string scheme = rtl::LowerCase(parts.scheme);
        if (scheme == "file")
            RunFile(parts);
        else if (scheme == "http" || scheme == "https")
            RunHttp(parts);
    }
    // The stop is tested before the output is finished: a stopped transfer closes its output and
    // may delete the part file, so there is nothing to trim or flush.
    if (StopRequested()) {
        Stop();
        return;
    }
    // A body that ended inside the checked block leaves nothing of the old file past its end.
    if (output && outputIsFile && toCompare_ > 0)
        output->SetSize(output->Position());
    // A disk error may show up only at the flush, so it is turned into an output error here. An
    // earlier error keeps its own reason.
    if (!outputError && output && outputIsFile && !static_cast<TupFileStream&>(*output).Flush()) {
        outputError = true;
        outputErrorReason = rtl::SysErrorMessage(errno);
    }
}

// --- "file" addresses ---

void HttpTransfer::RunFile(const TupAddressParts& parts)
{
    int fd = -1;
    // A file that cannot be opened leaves fd at -1 and is answered below like a missing page, with
    // status 404.
    try {
        fd = rtl::OpenForReading(rtl::OsFileName(parts.path));
    } catch (const rtl::Exception&) {
    }
    struct stat info{};
    if (fd < 0 || fstat(fd, &info) != 0) {
        if (fd >= 0)
            close(fd);
        status = 404;
        contentLength = 0;
        // The headers event runs for a 404 too, and a handler that lets the transfer go on gets an
        // empty memory stream, since OpenOutput uses the part file only for 200 and 206.
        ReadResponseHeaders(status);
        if (continueTransfer)
            OpenOutput();
        return;
    }
    rtl::THandleStream file(fd, true);
    std::vector<char> block(std::size_t(std::min<std::int64_t>(settings.bufferSize, 1 << 20)));
    // A second pass happens only after StartAgain, which has set startOffset to 0. Nothing is then
    // compared with the part file, so the loop cannot restart again.
    for (;;) {
        status = 200;
        // Like a range asked of a server, the Range setting gives a new file of its bytes.
        const std::int64_t position =
            std::clamp<std::int64_t>(startOffset != 0 ? startOffset : settings.rangeStart, 0, info.st_size);
        // Only a resume is stored back. A position that comes from the Range setting leaves
        // startOffset at 0, so OpenOutput begins a new file. An offset of 500 in a file of 300
        // bytes is clamped to 300 and leaves a length of 0.
        if (startOffset != 0)
            startOffset = position;
        contentLength = info.st_size - position;
        file.Seek(position, rtl::SeekOrigin::Beginning);
        ReadResponseHeaders(status);
        if (!continueTransfer)
            return;
        if (OpenOutput()) {
            while (!StopRequested()) {
                const std::int64_t read = file.Read(block.data(), std::int64_t(block.size()));
                if (read <= 0 || !TakeBody(block.data(), read))
                    break;
            }
            // A file that shrinks while it is read ends with done below contentLength and so is no
            // success.
            success = action_ == Action::None && !outputError && done == contentLength;
        }
        if (action_ != Action::Retry || StopRequested())
            return;
        action_ = Action::None;
    }
}

// --- HTTP ---

void HttpTransfer::RunHttp(const TupAddressParts& parts)
{
    // A user in the address replaces both values from the settings, so a password is never paired
    // with the other source's user name.
    username_ = parts.user.empty() ? settings.username : parts.user;
    password_ = parts.user.empty() ? settings.password : parts.password;
    if (settings.proxy.accessType != atDirect) {
        proxyUsername_ = settings.proxy.username;
        proxyPassword_ = settings.proxy.password;
    }
    // Without a usable server and port the transfer ends before any request, rather than going out
    // without the proxy.
    if (settings.proxy.accessType == atUseProxy
        && (settings.proxy.server.empty() || settings.proxy.port < 1 || settings.proxy.port > 65535))
        return;
    url_ = RequestAddress(parts);
    if (settings.secureOnly && !IsSecureUpdateAddress(settings.url)) {
        Refuse(TupTransferRefusal::InsecureAddress, settings.url);
        return;
    }
    // One pass is one request. The callbacks leave their decision in action_, and Redirect or
    // Retry brings the loop round with a changed address, login or offset.
    for (;;) {
        if (StopRequested() || !PrepareRequest(url_))
            return;
        action_ = Action::None;
        rawHeaders_.clear();
        headerValues_.clear();
        socketOpened_ = false;
        firstHeaderLine_ = true;
        bodyStarted_ = false;
        const CURLcode result = RunOneRequest();
        // Looked at before the libcurl result: HeaderCallback and WriteCallback end a request by
        // returning 0, which libcurl reports as an error although the restart was intended.
        if (action_ == Action::Redirect || action_ == Action::Retry)
            continue;
        if (result == CURLE_PEER_FAILED_VERIFICATION || result == CURLE_SSL_CACERT_BADFILE
            || result == CURLE_SSL_ISSUER_ERROR)
            Refuse(TupTransferRefusal::UnverifiedCertificate, url_);
        // End means that EndOfHeaderBlock has settled the outcome, including a success for a
        // resource that was complete already.
        if (action_ == Action::End || StopRequested())
            return;
        Status(100, "Request complete");
        // With a known length the byte count must match as well. A resume at 600 of a 1000-byte
        // resource has contentLength 400 and needs done to be 400. With an unknown length the
        // libcurl result decides.
        if (status == 200 || status == 206)
            success = result == CURLE_OK && !outputError && (contentLength < 0 || !output || done == contentLength);
        return;
    }
}

CURLcode HttpTransfer::RunOneRequest()
{
    // A connection the request closes (or one kept from an earlier transfer that it finds closed) is told
    // to this transfer; once the request has ended the handle tells no one.
    const rtl::ScopeExit untold([&easy = *handle] { easy.statusWhileClosing = nullptr; });
    handle->statusWhileClosing = [this](std::int32_t code, const char* text) { Status(code, text); };
    Status(60, "Handle created");
    const CURLcode result = RunRequest(*handle, settings.sendTimeout, [this] { return StopRequested(); });
    Status(70, "Handle closing");
    return result;
}

bool HttpTransfer::PrepareRequest(const std::string& url)
{
    CURL* curl = handle->curl;
    // The reset drops all options of the previous pass, a login among them, but keeps open
    // connections, so a kept connection can serve the next request. It comes before the old header
    // list is freed, so the handle no longer points to it.
    Curl().curl_easy_reset(curl);
    Curl().curl_slist_free_all(headers_);
    headers_ = nullptr;
    headers_ = Curl().curl_slist_append(headers_, ("Accept: " + settings.acceptTypes).c_str());
    // A body that a request-handle handler gives goes out at once, not after a pause for
    // "100 Continue" that the send timeout would take for a stalled server.
    headers_ = Curl().curl_slist_append(headers_, "Expect:");
    if (settings.cacheOptions & OptionBit(coPragmaNoCache)) {
        headers_ = Curl().curl_slist_append(headers_, "Pragma: no-cache");
        headers_ = Curl().curl_slist_append(headers_, "Cache-Control: no-cache");
    }
    Curl().curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Keeps libcurl to the two schemes that TransferProc and FollowRedirect let through.
    Curl().curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    Curl().curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers_);
    Curl().curl_easy_setopt(curl, CURLOPT_USERAGENT, settings.userAgent.c_str());
    Curl().curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // libcurl must not follow redirects itself, because FollowRedirect counts them, checks each
    // target and reports it.
    Curl().curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    Curl().curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, (settings.internetOptions & OptionBit(ioKeepConnection)) ? 0L : 1L);
    Curl().curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     settings.connectTimeout ? long(settings.connectTimeout) : DefaultConnectTimeoutMs);
    // The receive timeout is a stall limit, not a limit on the whole transfer: the request fails
    // when it stays below one byte per second for that long. Milliseconds are cut to whole seconds
    // with a minimum of 1, so 2500 gives 2 and 500 gives 1.
    Curl().curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    Curl().curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME,
                     settings.receiveTimeout ? std::max(1L, long(settings.receiveTimeout / 1000))
                                             : DefaultReceiveTimeoutSeconds);
    // secureOnly overrides both ignore options, so the certificate's authority and host name are
    // then checked whatever internetOptions says.
    const bool anyAuthority =
        !settings.secureOnly && (settings.internetOptions & OptionBit(ioIgnoreUnknownCertificateAuthority));
    const bool anyName = !settings.secureOnly && (settings.internetOptions & OptionBit(ioIgnoreCertificateInvalid));
    Curl().curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, anyAuthority ? 0L : 1L);
    Curl().curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, anyName ? 0L : 2L);
    if (!settings.caFile.empty())
        Curl().curl_easy_setopt(curl, CURLOPT_CAINFO, settings.caFile.c_str());
    // Decided anew for each request address, so under secureOnly no login goes to a plain one.
    if ((!username_.empty() || !password_.empty()) && MaySendLogin(url)) {
        Curl().curl_easy_setopt(curl, CURLOPT_USERNAME, username_.c_str());
        Curl().curl_easy_setopt(curl, CURLOPT_PASSWORD, password_.c_str());
        Curl().curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
    }
    switch (settings.proxy.accessType) {
    case atDirect:
        // An empty string turns proxies off, including those that libcurl would take from the
        // environment.
        Curl().curl_easy_setopt(curl, CURLOPT_PROXY, "");
        break;
    case atUseProxy:
        Curl().curl_easy_setopt(curl, CURLOPT_PROXY, settings.proxy.server.c_str());
        Curl().curl_easy_setopt(curl, CURLOPT_PROXYPORT, long(settings.proxy.port));
        Curl().curl_easy_setopt(curl, CURLOPT_NOPROXY, NoProxyList(settings.proxy.bypass).c_str());
        break;
    case atPreconfig:
        break;  // libcurl reads http_proxy, https_proxy and no_proxy itself
    }
    if (!proxyUsername_.empty() && !proxyPassword_.empty()) {
        Curl().curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, proxyUsername_.c_str());
        Curl().curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, proxyPassword_.c_str());
        Curl().curl_easy_setopt(curl, CURLOPT_PROXYAUTH, CURLAUTH_BASIC);
    }
    // The probe asks for everything from byte 0. Otherwise a resume or an end offset uses the
    // offset pair, and only without either does the Range setting count. The two pairs are never
    // mixed.
    const std::int64_t rangeStart = probingWhole_ ? 0 : startOffset != 0 || settings.endOffset != 0 ? startOffset : settings.rangeStart;
    const std::int64_t rangeEnd = probingWhole_ ? 0 : startOffset != 0 || settings.endOffset != 0 ? settings.endOffset : settings.rangeEnd;
    if (probingWhole_ || rangeStart != 0 || rangeEnd != 0) {
        // An end of 0 leaves the range open: a start of 500 alone gives "500-", 100 with 199 gives
        // "100-199", and the probe gives "0-".
        const std::string range = std::to_string(rangeStart) + "-" + (rangeEnd != 0 ? std::to_string(rangeEnd) : "");
        Curl().curl_easy_setopt(curl, CURLOPT_RANGE, range.c_str());
    }
    Curl().curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &HeaderCallback);
    Curl().curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
    Curl().curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteCallback);
    Curl().curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    Curl().curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, &OpenSocketCallback);
    Curl().curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, this);
    Curl().curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, &CloseSocketOfHandle);
    // The close callback gets the handle and not the transfer, since a kept connection may be
    // closed when no request of this transfer is running.
    Curl().curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, handle.get());
    Curl().curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, &PrerequestCallback);
    Curl().curl_easy_setopt(curl, CURLOPT_PREREQDATA, this);
    // Runs after all other options are set, so a handler can override them. It runs for every
    // request, redirects and retries included, because the reset has wiped what it set before.
    if (settings.onRequestHandleReady)
        settings.onRequestHandleReady(component_, curl);
    return true;
}

curl_socket_t HttpTransfer::OpenSocketCallback(void* self, curlsocktype, curl_sockaddr* address)
{
    auto& transfer = *static_cast<HttpTransfer*>(self);
    // libcurl calls this with an address it has already resolved, so the name messages are told
    // together here. A reused connection never gets here and reports none of them.
    transfer.Status(10, "Resolving name");
    transfer.Status(11, "Name resolved");
    transfer.Status(20, "Connecting to server");
    transfer.socketOpened_ = true;
    // Close-on-exec keeps programs started during the transfer from inheriting the connection.
    const int fd = socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    return fd < 0 ? CURL_SOCKET_BAD : fd;
}

int HttpTransfer::PrerequestCallback(void* self, char*, char*, int, int)
{
    auto& transfer = *static_cast<HttpTransfer*>(self);
    // libcurl calls this once the connection stands and before the request is sent. "Connected" is
    // told only when this request opened a socket.
    if (transfer.socketOpened_)
        transfer.Status(21, "Connected");
    transfer.Status(30, "Sending Request");
    return CURL_PREREQFUNC_OK;
}

std::size_t HttpTransfer::HeaderCallback(char* buffer, std::size_t size, std::size_t count, void* self)
{
    auto& transfer = *static_cast<HttpTransfer*>(self);
    const std::size_t length = size * count;
    const std::string line(buffer, length);
    // The first header line is the earliest sign here that the request has gone out, so both
    // messages are told at this point, once per request.
    if (transfer.firstHeaderLine_) {
        transfer.firstHeaderLine_ = false;
        transfer.Status(31, "Request sent");
        transfer.Status(40, "Receiving response");
    }
    // One request can bring several header blocks, such as a "100 Continue" before the real
    // answer. Each status line drops the headers of the block before it, so decisions rest on the
    // latest block.
    if (line.rfind("HTTP/", 0) == 0) {
        transfer.rawHeaders_ = line;
        transfer.headerValues_.clear();
        return length;
    }
    transfer.rawHeaders_ += line;
    if (line == "\r\n" || line == "\n") {
        transfer.EndOfHeaderBlock();
        // Returning 0 makes libcurl end the request before any body arrives; RunHttp then acts on
        // action_.
        return transfer.action_ == Action::None && !transfer.StopRequested() ? length : 0;
    }
    const std::size_t colon = line.find(':');
    if (colon != std::string::npos)
        transfer.headerValues_.emplace(rtl::LowerCase(rtl::Trim(line.substr(0, colon))),
                                       rtl::Trim(line.substr(colon + 1)));
    return length;
}

void HttpTransfer::EndOfHeaderBlock()
{
    long code = 0;
    Curl().curl_easy_getinfo(handle->curl, CURLINFO_RESPONSE_CODE, &code);
    // action_ stays None, so the request goes on to the final answer.
    if (code >= 100 && code < 200) {
        Status(120, "Intermediate response");
        return;
    }
    Status(41, "Response received");
    auto header = [this](const char* name) {
        const auto found = headerValues_.find(name);
        return found == headerValues_.end() ? std::string() : found->second;
    };
    const auto responseCode = std::int32_t(code);
    // A redirect without a location, or with automatic redirects switched off, falls through and
    // is delivered like any other answer.
    if (IsRedirect(responseCode) && !header("location").empty()
        && !(settings.internetOptions & OptionBit(ioNoAutoRedirect))) {
        action_ = FollowRedirect(header("location")) ? Action::Redirect : Action::End;
        return;
    }
    // AskLogin stands last because it calls the handler, which should be asked only when a login
    // could be sent.
    if (responseCode == 401 && settings.hasLoginHandler && MaySendLogin(url_) && AskLogin()) {
        action_ = Action::Retry;
        return;
    }
    if (responseCode == 407 && settings.hasProxyHandler && AskProxyLogin()) {
        action_ = Action::Retry;
        return;
    }
    // A length that is not one plain number, or two of them, leaves the response unreadable.
    std::int64_t length = -1;
    const std::size_t lengths = headerValues_.count("content-length");
    if (lengths > 1 || (lengths == 1 && (!rtl::TryStrToInt64(header("content-length"), length) || length < 0))) {
        action_ = Action::End;
        return;
    }
    if (probingWhole_) {
        probingWhole_ = false;
        // The server refused the range, so the full length tells why. With a part file of 1000
        // bytes, a length of 1000 means nothing is left to fetch; any other length, an unknown one
        // too, restarts from byte 0.
        if (length == startOffset) {
            success = true;  // the resource is complete already: a success without output
            status = 200;
            action_ = Action::End;
        } else {
            startOffset = 0;
            action_ = Action::Retry;
        }
        return;
    }
    // 416 means that the range starts at or past the end: the file may be complete or may have
    // changed. The next request probes for the full length to tell the two apart.
    if (responseCode == 416 && startOffset > 0) {
        probingWhole_ = true;
        action_ = Action::Retry;
        return;
    }
    if (responseCode == 206 && startOffset > 0 && RangeStartOf(header("content-range")) != startOffset) {
        // A part that does not begin where the partial file ends cannot continue it.
        StartAgain();
        return;
    }
    status = responseCode;
    contentLength = length;
    // Only a part continues the partial file; any other answer, a 200 among them, is the whole resource.
    if (responseCode != 206 || header("content-range").empty())
        startOffset = 0;
    ReadResponseHeaders(status);
    // OpenOutput can fail because it called StartAgain, and that Retry must not be overwritten
    // with End.
    if ((!continueTransfer || !OpenOutput()) && action_ == Action::None)
        action_ = Action::End;
}

bool HttpTransfer::FollowRedirect(const std::string& location)
{
    // Counted over the whole transfer, so exactly MaxRedirects are followed and a loop of
    // redirects comes to an end.
    if (++redirects_ > TupCustomHTTP::MaxRedirects)
        return false;
    CURLU* url = Curl().curl_url();
    char* resolved = nullptr;
    const bool parsed = Curl().curl_url_set(url, CURLUPART_URL, url_.c_str(), 0) == CURLUE_OK
                        && Curl().curl_url_set(url, CURLUPART_URL, location.c_str(), 0) == CURLUE_OK
                        && Curl().curl_url_get(url, CURLUPART_URL, &resolved, 0) == CURLUE_OK;
    const std::string target = parsed ? resolved : "";
    Curl().curl_free(resolved);
    Curl().curl_url_cleanup(url);
    const std::string from = SchemeOf(url_);
    const std::string to = SchemeOf(target);
    if (!parsed || (to != "http" && to != "https"))
        return false;
    const bool toHttpAllowed = !settings.secureOnly && (settings.internetOptions & OptionBit(ioIgnoreRedirectToHTTP));
    // A step from https to http needs ioIgnoreRedirectToHTTP and is never allowed under
    // secureOnly, which checks every target, not just a change of scheme. Only secureOnly records
    // a refusal; otherwise the transfer just ends.
    if ((from == "https" && to == "http" && !toHttpAllowed) || (settings.secureOnly && !IsSecureUpdateAddress(target))) {
        if (settings.secureOnly)
            Refuse(TupTransferRefusal::InsecureAddress, target);
        return false;
    }
    Status(110, "Redirect");
    if (from != to)
        Status(200, "State change");  // from a secure connection to a plain one, or back
    if (settings.onRedirectNotice)
        settings.onRedirectNotice(component_, target);
    // The new address serves the next request and is the base for the next relative location.
    url_ = target;
    return true;
}

// Only records the reason; the caller has to end the transfer itself.
void HttpTransfer::Refuse(TupTransferRefusal why, const std::string& address)
{
    refusal = why;
    refusedAddress = address;
}

bool HttpTransfer::MaySendLogin(const std::string& url) const
{
    // Also keeps AskLogin from asking for a login that PrepareRequest would then not send.
    return !settings.secureOnly || SchemeOf(url) == "https";
}

bool HttpTransfer::AskLogin()
{
    const auto found = headerValues_.find("www-authenticate");
    const std::string realm = found == headerValues_.end() ? "" : RealmOfChallenge(found->second);
    bool tryAgain = false;
    // tryAgain starts as false, so a dropped relay means no retry. The values read back replace
    // those from the address or the settings and go out with the next request. The event is called
    // without a test, so hasLoginHandler must have been checked before.
    Relay([&] {
        component_->OnLoginRequest(component_, realm, tryAgain);
        username_ = component_->HTTPUsername();
        password_ = component_->HTTPPassword();
    });
    return tryAgain && !StopRequested();
}

bool HttpTransfer::AskProxyLogin()
{
    bool tryAgain = false;
    // The handler works on the transfer's own proxy login, which PrepareRequest sends only when
    // both name and password are filled.
    Relay([&] { component_->OnProxyAuthenticationRequest(component_, proxyUsername_, proxyPassword_, tryAgain); });
    return tryAgain && !StopRequested();
}

void HttpTransfer::ReadResponseHeaders(std::int32_t code)
{
    // Set even without a headers handler, because WriteBody passes it on with each block.
    contentType = headerValues_.count("content-type") ? headerValues_.find("content-type")->second : "";
    if (!settings.hasHeadersHandler)
        return;
    auto header = [this](const char* name) {
        const auto found = headerValues_.find(name);
        return found == headerValues_.end() ? std::string() : found->second;
    };
    // The event gets the length of the whole resource, not of the part: a resume at 600 with 400
    // bytes to come reports 1000. An unknown length is reported as 0.
    const std::int32_t length = contentLength < 0 ? 0 : EventInteger(startOffset + contentLength);
    Relay([&] {
        component_->OnResponseHeaders(component_, code, rawHeaders_, contentType, header("content-language"),
                                      header("content-encoding"), length, header("location"),
                                      ParseInternetDate(header("date")), ParseInternetDate(header("last-modified")),
                                      ParseInternetDate(header("expires")), header("etag"), continueTransfer);
    });
}

bool HttpTransfer::OpenOutput()
{
    // Other answers, such as an error page, go to memory, so they never overwrite a part file that
    // could still be resumed.
    const bool toFile = (status == 200 || status == 206) && !settings.outputFileName.empty();
    if (!toFile) {
        // An unknown length of -1 passes here; WriteBody then checks the limit as the body grows.
        if (contentLength > TupCustomHTTP::MaxMemoryOutput) {
            outputError = true;
            outputErrorReason = "The answer is larger than the memory kept for it";
            return false;
        }
        output = std::make_unique<rtl::TMemoryStream>();
        outputIsFile = false;
        return true;
    }
    const std::string partName = PartFileName(settings.outputFileName);
    try {
        auto file = std::make_unique<TupFileStream>(partName, startOffset == 0 ? 1 : 0, true);
        toCompare_ = 0;
        if (startOffset > 0) {
            const std::int64_t size = file->Size();
            if (size < startOffset) {
                // The partial file is shorter than the resume asks for.
                StartAgain();
                return false;
            }
            // The first block is checked against what the file holds from the start offset on; what it
            // holds past that block was never checked and goes.
            toCompare_ = std::min(settings.bufferSize, size - startOffset);
            file->SetSize(startOffset + toCompare_);
            file->Seek(startOffset, rtl::SeekOrigin::Beginning);
        }
        output = std::move(file);
        outputIsFile = true;
    } catch (const rtl::Exception& error) {
        outputError = true;
        outputErrorReason = error.Message();
        return false;
    }
    if (settings.incompleteAttributes != FileAttributeBit(atrArchive))
        SetFileAttributeSet(partName, settings.incompleteAttributes);
    return true;
}

std::size_t HttpTransfer::WriteCallback(char* buffer, std::size_t size, std::size_t count, void* self)
{
    auto& transfer = *static_cast<HttpTransfer*>(self);
    const std::size_t length = size * count;
    // Returning 0 ends the request: its answer is already decided, it has no output, or a stop was
    // asked for.
    if (transfer.action_ != Action::None || !transfer.output || transfer.StopRequested())
        return 0;
    std::int64_t wanted = std::int64_t(length);
    // Bytes past the announced length are dropped: with 400 announced and 390 taken, a chunk of 50
    // gives 10. The full chunk length is still returned, since libcurl treats a smaller number as
    // a failure.
    if (transfer.contentLength >= 0)
        wanted = std::min(wanted, transfer.contentLength - transfer.done);
    if (wanted > 0 && !transfer.TakeBody(buffer, wanted))
        return 0;
    return length;
}

bool HttpTransfer::TakeBody(const char* data, std::int64_t size)
{
    // A chunk may straddle the checked block: with 3000 bytes left to compare, a chunk of 5000 has
    // 3000 compared and 2000 written. Reading moves the stream forward, so writing carries on
    // right behind the compared bytes.
    const std::int64_t compared = std::min(size, toCompare_);
    if (compared > 0) {
        std::vector<char> held(static_cast<std::size_t>(compared));
        if (output->Read(held.data(), compared) != compared || !std::equal(held.begin(), held.end(), data)) {
            // The partial file is not the start of what the server now sends.
            StartAgain();
            return false;
        }
        toCompare_ -= compared;
        // Compared bytes count as received, because contentLength includes them.
        done += compared;
    }
    return compared == size || WriteBody(data + compared, size - compared);
}

void HttpTransfer::StartAgain()
{
    // Closes the part file so that the next pass can open it afresh. With all counters back at the
    // start, Retry tells the callers' loops that the false they get is a restart and not an error.
    output.reset();
    status = -1;
    startOffset = 0;
    contentLength = -1;
    done = 0;
    toCompare_ = 0;
    action_ = Action::Retry;
}

bool HttpTransfer::WriteBody(const char* data, std::int64_t size)
{
    while (size > 0) {
        if (StopRequested())
            return false;
        // A chunk larger than the buffer is split, with a stop test and an event for each piece:
        // 20000 bytes with a buffer of 8192 become 8192, 8192 and 3616.
        const std::int64_t block = std::min(size, settings.bufferSize);
        // Tested before the write, so the memory stream never grows past the limit.
        if (!outputIsFile && done + block > TupCustomHTTP::MaxMemoryOutput) {
            outputError = true;
            outputErrorReason = "The answer is larger than the memory kept for it";
            return false;
        }
        // Cleared so that an old error is not reported for this write. A short write that sets no
        // error is reported as a full disk.
        errno = 0;
        if (output->Write(data, block) != block) {
            outputError = true;
            outputErrorReason = rtl::SysErrorMessage(errno ? errno : ENOSPC);
            return false;
        }
        data += block;
        size -= block;
        done += block;
        const TupTransferStatistics statistics = TransferStatistics(
            startOffset, done, contentLength, std::int64_t((rtl::GetTickCount64() - startTick_) / 1000));
        // The statistics are stored inside the relayed call, just before the event, so a handler
        // that looks at them sees the figures of its own block.
        Relay([&] {
            component_->statistics_ = statistics;
            if (component_->OnBlockReceived)
                component_->OnBlockReceived(component_, contentType,
                                            contentLength < 0 ? 0 : EventInteger(startOffset + contentLength),
                                            EventInteger(startOffset + done), EventInteger(statistics.elapsed),
                                            EventInteger(statistics.timeLeft), statistics.percentDone,
                                            float(statistics.rate), output.get());
        });
    }
    return true;
}

}  // namespace update::detail
