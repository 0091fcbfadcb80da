/*
 * Runs one HTTP transfer at a time on a worker thread and reports its outcome through events.
 * Start gathers the component's properties into a transfer object and hands it to the thread; when
 * the thread ends, its terminate handler calls FinishTransfer, which settles the output file and
 * picks the events to fire. busy_ is set from Start until FinishTransfer or FinishAbortedTransfer
 * clears it, and a second Start is refused meanwhile. The free functions describe option types for
 * the property system and work out progress figures.
 */
#include "update/upHTTP.h"

#include "update/detail/HttpTransfer.h"

#include "platform/classes/Reflection.h"
#include "platform/rtl/FileUtils.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace update {

namespace {

// Names the component, and no maker.
constexpr const char* DefaultUserAgent = "Rivuve update transfer";

}  // namespace

// Both descriptions are built on the first call and live as long as the program, so callers may
// keep the reference.
const classes::TTypeInfo& InternetOptionsType()
{
    static const classes::TTypeInfo element = classes::EnumType(
        "TupInternetOption",
        {"ioIgnoreCertificateInvalid", "ioIgnoreCertificateDateInvalid", "ioIgnoreRedirectToHTTP",
         "ioIgnoreRedirectToHTTPS", "ioIgnoreUnknownCertificateAuthority", "ioKeepConnection", "ioNoAuthentication",
         "ioNoAutoRedirect", "ioNoCookies"});
    static const classes::TTypeInfo type = classes::SetType("TupInternetOptions", element);
    return type;
}

const classes::TTypeInfo& CacheOptionsType()
{
    static const classes::TTypeInfo element = classes::EnumType(
        "TupCacheOption", {"coAlwaysReload", "coReloadIfNoExpireInformation", "coReloadUpdatedObjects",
                           "coPragmaNoCache", "coNoCacheWrite", "coCreateTempFilesIfCantCache", "coUseCacheIfNetFail"});
    static const classes::TTypeInfo type = classes::SetType("TupCacheOptions", element);
    return type;
}

const classes::TTypeInfo& ThreadPriorityType()
{
    static const classes::TTypeInfo type = classes::EnumType(
        "TThreadPriority", {"tpIdle", "tpLowest", "tpLower", "tpNormal", "tpHigher", "tpHighest", "tpTimeCritical"});
    return type;
}

// Events carry 32-bit numbers. Larger values stick at the limit instead of wrapping: 3,000,000,000
// becomes 2,147,483,647, not a negative size.
std::int32_t EventInteger(std::int64_t value)
{
    return std::int32_t(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

// contentLength and done cover this response only; start is what an earlier attempt had already
// fetched. With start 1 MB, done 1 MB, contentLength 3 MB and 4 seconds elapsed, the percentage is
// that of 2 MB in 4 MB, the whole is estimated at 3 / 1 * 4 = 12 seconds, so 8 are left, and the
// rate is 1024 / 4 = 256 KB per second.
TupTransferStatistics TransferStatistics(std::int64_t start, std::int64_t done, std::int64_t contentLength,
                                         std::int64_t elapsedSeconds)
{
    TupTransferStatistics statistics;
    statistics.elapsed = std::max<std::int64_t>(elapsedSeconds, 0);
    if (contentLength > 0)
        statistics.percentDone = PercentOf(start + done, start + contentLength);
    // done > 0 keeps the division valid; with an unknown length or a finished body there is
    // nothing to estimate.
    if (contentLength > 0 && done > 0 && done < contentLength) {
        const double total = std::nearbyint(double(contentLength) / double(done) * double(statistics.elapsed));
        statistics.timeLeft = std::max<std::int64_t>(std::int64_t(total) - statistics.elapsed, 0);
    }
    statistics.rate = double(done) / 1024.0;
    // Within the first second the rate is simply the kilobytes so far, which avoids dividing by
    // zero.
    if (statistics.elapsed > 0)
        statistics.rate /= double(statistics.elapsed);
    return statistics;
}

std::string RealmOfChallenge(std::string_view challenge)
{
    // The first quoted value, wherever it stands: other parameters may come first
    // ("Digest algorithm=MD5, realm=...").
    const std::size_t quoted = challenge.find("=\"");
    if (quoted == std::string_view::npos)
        return "";
    const std::string_view rest = challenge.substr(quoted + 2);
    // Takes what follows the opening quote except the last character: Basic realm="Files" leaves
    // Files" and gives Files. The empty test keeps size() - 1 from wrapping when nothing follows
    // the quote.
    return std::string(rest.substr(0, rest.empty() ? 0 : rest.size() - 1));
}

TupCustomHTTP::TupCustomHTTP(classes::TComponent* owner)
    : TupLoginComponent(owner),
      proxy_(std::make_unique<TupHTTPProxy>()),
      range_(std::make_unique<TupHTTPRange>()),
      timeouts_(std::make_unique<TupHTTPTimeouts>()),
      attributes_(std::make_unique<TupOutputFileAttributes>()),
      userAgent_(DefaultUserAgent),
      thread_(new TupCustomThread(this))
{
    thread_->SetExceptionHandler([this](TupCustomThread&, std::exception_ptr) { ReportWorkerException(); });
    // After FinishAbortedTransfer has dropped transfer_, a thread that ends late finds nothing to
    // finish here.
    thread_->SetTerminateHandler([this](TupCustomThread&, int&) {
        if (transfer_)
            FinishTransfer(*transfer_);
    });
    thread_->OnStartWaitTimedOut = TupCustomThread::StartWaitTimedOutEvent::Of<&TupCustomHTTP::StartWaitTimedOut>(this);
}

TupCustomHTTP::~TupCustomHTTP()
{
    Destroying();
    if (busy_)
        thread_->Stop(true);
}

const classes::TClassInfo& TupCustomHTTP::StaticClass()
{
    static const classes::TClassInfo info("TupCustomHTTP", &TupLoginComponent::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TupCustomHTTP>(c)
            .Property("Proxy", &TupCustomHTTP::Proxy, &TupCustomHTTP::SetProxy)
            .Property("InternetOptions", InternetOptionsType(), &TupCustomHTTP::InternetOptions,
                      &TupCustomHTTP::SetInternetOptions)
            .Default(OptionBit(ioKeepConnection))
            .Property("ThreadPriority", ThreadPriorityType(), &TupCustomHTTP::ThreadPriority,
                      &TupCustomHTTP::SetThreadPriority)
            .Default(rtl::tpNormal)
            .Property("TransferBufferSize", &TupCustomHTTP::TransferBufferSize, &TupCustomHTTP::SetTransferBufferSize)
            .Default(4096);
    });
    return info;
}

// busy_ alone also covers the time before the thread runs and the time between its end and
// FinishTransfer.
bool TupCustomHTTP::IsTransferring() const
{
    return busy_ && thread_->Running();
}

// True means only that the thread started; the outcome comes through the events. False while busy
// fires nothing, but false after a failed thread start also fires OnTransferAborted.
bool TupCustomHTTP::Start(std::int64_t startOffset, std::int64_t endOffset, bool wait)
{
    if (busy_)
        return false;
    detail::TransferSettings settings;
    settings.url = url_;
    settings.outputFileName = outputFileName_;
    settings.username = HTTPUsername();
    settings.password = HTTPPassword();
    settings.proxy = {proxy_->AccessType, proxy_->ProxyPort,     proxy_->ProxyServer,
                      proxy_->ProxyBypass, proxy_->ProxyUsername, proxy_->ProxyPassword};
    settings.internetOptions = internetOptions_;
    settings.cacheOptions = cacheOptions_;
    settings.bufferSize = transferBufferSize_;
    // Negative offsets count as 0.
    settings.startOffset = std::max<std::int64_t>(startOffset, 0);
    settings.endOffset = std::max<std::int64_t>(endOffset, 0);
    settings.rangeStart = range_->StartRange;
    settings.rangeEnd = range_->EndRange;
    settings.connectTimeout = timeouts_->ConnectTimeout;
    settings.receiveTimeout = timeouts_->ReceiveTimeout;
    settings.sendTimeout = timeouts_->SendTimeout;
    settings.incompleteAttributes = attributes_->Incomplete;
    settings.completeAttributes = attributes_->Complete;
    settings.acceptTypes = acceptTypes_;
    settings.userAgent = userAgent_;
    if (const char* caFile = std::getenv("RIVUVE_CA_FILE"))
        settings.caFile = caFile;
    settings.secureOnly = secureOnly_;
    // For these three the transfer learns only whether a handler exists; the three below are
    // handed over themselves.
    settings.hasLoginHandler = bool(OnLoginRequest);
    settings.hasProxyHandler = bool(OnProxyAuthenticationRequest);
    settings.hasHeadersHandler = bool(OnResponseHeaders);
    settings.onRequestHandleReady = OnRequestHandleReady;
    settings.onConnectionStatus = OnConnectionStatus;
    settings.onRedirectNotice = OnRedirectNotice;

    // Uses the handle the last transfer gave back. There is none on the first start, nor after a
    // kill, when the abandoned transfer still holds it.
    auto handle = handle_ ? std::move(handle_) : std::make_unique<detail::EasyHandle>();
    transfer_ = std::make_shared<detail::HttpTransfer>(this, std::move(settings), std::move(handle));
    // Set before the thread starts: a transfer that ended very quickly would otherwise clear it
    // first and leave the component busy for good.
    busy_ = true;
    refusal_ = TupTransferRefusal::None;
    refusedAddress_.clear();
    statistics_ = TupTransferStatistics();
    // Marks that no rate is known yet; a measured one is never negative.
    statistics_.rate = -1;
    // The worker holds the transfer through its step: an abandoned transfer outlives the component.
    thread_->SetExecuteStep([transfer = transfer_](TupCustomThread&, int&) { transfer->TransferProc(); });
    thread_->SetWaitAfterStart(wait);
    if (thread_->Start())
        return true;
    FinishAbortedTransfer();
    return false;
}

// Fires the event for a worker that threw. workerFailed then makes FinishTransfer delete the
// partial file and return without firing the event a second time.
void TupCustomHTTP::ReportWorkerException()
{
    if (transfer_)
        transfer_->workerFailed = true;
    if (OnTransferUnsuccessful)
        OnTransferUnsuccessful(this);
}

void TupCustomHTTP::FinishTransfer(detail::HttpTransfer& transfer)
{
    // A handler below may call Start, which replaces transfer_; this copy keeps the finished
    // transfer alive until the function returns. For the same reason busy_ is cleared and the
    // handle taken back before any event.
    const std::shared_ptr<detail::HttpTransfer> keep = transfer_;
    busy_ = false;
    if (!handle_)
        handle_ = std::move(transfer.handle);
    // No events on this path: a failed worker was reported by ReportWorkerException.
    if (transfer.aborted || transfer.workerFailed) {
        transfer.CloseOutput();
        if (transfer.workerFailed)
            transfer.DeletePartFile();
        return;
    }
    if (transfer.outputError) {
        transfer.CloseOutput();
        transfer.DeletePartFile();
        if (OnOutputError)
            OnOutputError(this, transfer.status == 200 || transfer.status == 206 ? transfer.settings.outputFileName : "",
                          transfer.outputErrorReason);
        if (OnTransferUnsuccessful)
            OnTransferUnsuccessful(this);
        return;
    }
    // A resume at 1000 with 500 bytes announced and 200 received reports 1500 in total and 1200
    // received. An unknown length adds nothing.
    const std::int32_t total = EventInteger(transfer.startOffset + std::max<std::int64_t>(transfer.contentLength, 0));
    const std::int32_t received = EventInteger(transfer.startOffset + transfer.done);
    if (transfer.continueTransfer && transfer.success) {
        if (!transfer.output) {
            if (OnTransferUnsuccessful)
                OnTransferUnsuccessful(this);
            if (OnCompleteWithoutOutput)
                OnCompleteWithoutOutput(this);
            return;
        }
        rtl::TStream* data = nullptr;
        if (transfer.outputIsFile) {
            // Closed before the rename, because Windows does not rename a file that is still open
            // and buffered data must be on disk first.
            transfer.CloseOutput();
            const std::string& fileName = transfer.settings.outputFileName;
            if (std::rename(rtl::OsFileName(detail::PartFileName(fileName)).c_str(), rtl::OsFileName(fileName).c_str())
                != 0) {
                // errno is read at once, before another call can overwrite it.
                const std::string reason = rtl::SysErrorMessage(errno);
                transfer.DeletePartFile();
                if (OnOutputError)
                    OnOutputError(this, fileName, reason);
                if (OnTransferUnsuccessful)
                    OnTransferUnsuccessful(this);
                return;
            }
            if (transfer.settings.completeAttributes != transfer.settings.incompleteAttributes)
                SetFileAttributeSet(fileName, transfer.settings.completeAttributes);
        } else {
            // Writing left the position at the end, so it is rewound for the handler. The transfer
            // keeps ownership of the stream: a handler must copy what it needs and not free it.
            data = transfer.output.get();
            data->SetPosition(0);
        }
        if (OnTransferComplete)
            OnTransferComplete(this, transfer.contentType, received, data);
    } else if (transfer.continueTransfer) {
        rtl::TStream* data = transfer.outputIsFile ? nullptr : transfer.output.get();
        if (data)
            data->SetPosition(0);
        // The server answered with the file, but the body did not arrive whole.
        if (transfer.status == 200 || transfer.status == 206) {
            transfer.CloseOutput();  // the ".part" stays for a resume
            if (OnConnectionLost)
                OnConnectionLost(this, transfer.contentType, total, received, data);
        } else if (transfer.status == -1) {
            transfer.CloseOutput();
            transfer.DeletePartFile();
            // Stored before the event, so that its handler can already read why the address was
            // refused. The next Start clears both.
            refusal_ = transfer.refusal;
            refusedAddress_ = transfer.refusedAddress;
            if (OnServerUnreachable)
                OnServerUnreachable(this);
        } else {
            // The event comes before the close, while the body of the error answer can still be
            // read.
            if (OnErrorStatus)
                OnErrorStatus(this, transfer.status, data);
            transfer.CloseOutput();
            transfer.DeletePartFile();
        }
        if (OnTransferUnsuccessful)
            OnTransferUnsuccessful(this);
    }
    // Some branches above have closed the output already, so CloseOutput must bear a second call.
    // Rejected headers skip those branches and fire only OnHeadersRejected, without
    // OnTransferUnsuccessful.
    transfer.CloseOutput();
    if (!transfer.continueTransfer && OnHeadersRejected)
        OnHeadersRejected(this);
}

// State is cleared before the event, so its handler can call Start again. A worker still running
// keeps its transfer through its own shared pointer.
void TupCustomHTTP::FinishAbortedTransfer()
{
    busy_ = false;
    transfer_.reset();
    if (OnTransferAborted)
        OnTransferAborted(this);
}

void TupCustomHTTP::Abort(bool deleteFile, bool kill)
{
    if (!busy_ || !transfer_)
        return;
    // Stored before the thread is told to stop, so the worker finds the choice in place; it is
    // atomic because two threads use it.
    transfer_->deleteOnAbort.store(deleteFile);
    // Without kill the component stays busy until the thread ends and FinishTransfer runs. With
    // kill it is free again at once.
    if (!kill) {
        thread_->Stop(false);
        return;
    }
    thread_->Stop(true);
    FinishAbortedTransfer();
}

void TupCustomHTTP::StartWaitTimedOut(classes::TObject*, bool& terminate)
{
    // Passes the question on with this component as sender; without a handler, terminate keeps the
    // value the thread gave it.
    if (OnStartWaitTimedOut)
        OnStartWaitTimedOut(this, terminate);
}

}  // namespace update
