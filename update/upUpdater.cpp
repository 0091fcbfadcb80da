/*
 * Publishes the settings and events of an updater component built on an HTTP client and ties its
 * parts together. The constructor routes the client's transfer events to the updater's own
 * handlers and creates a hidden window, through which timer ticks and workflow steps arrive as
 * messages. A tick starts a check only when the updater is online and idle, and the timer rests
 * while that check is busy. The end of the workflow puts the phase back to idle and signals the
 * wait event. The info file and wizard settings are objects of their own that copy what is
 * assigned to them.
 */
#include "update/upUpdater.h"

#include "update/upForms.h"
#include "update/upUpgrader.h"

#include "platform/classes/Reflection.h"
#include "platform/gui/graphics/Picture.h"
#include "platform/gui/core/Application.h"
#include "platform/rtl/CommandLine.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/ObjectInstance.h"
#include "platform/win/Timers.h"
#include "platform/win/Window.h"

namespace update {

namespace {

constexpr win::UINT_PTR AutoCheckTimerId = 1;

const classes::TTypeInfo& UpgradeMethodType()
{
    static const classes::TTypeInfo type =
        classes::EnumType("TupUpgradeMethod", {"umSelfUpgrade", "umUseExternalSetup", "umRedirectToURL"});
    return type;
}

const classes::TTypeInfo& VersionControlType()
{
    static const classes::TTypeInfo type = classes::EnumType("TupUpdaterVersionControl", {"byDate", "byNumber"});
    return type;
}

const classes::TTypeInfo& MiscFilesUpgradeType()
{
    static const classes::TTypeInfo type =
        classes::EnumType("TupMiscFilesUpgradeBehavior", {"mfuAlwaysDownload", "mfuOnlyIfSizeDifferent"});
    return type;
}

const classes::TTypeInfo& LanguageType()
{
    static const classes::TTypeInfo type = classes::EnumType(
        "TupUpdaterLanguage",
        {"wlAuto",      "wlEnglish",   "wlRussian", "wlGerman",    "wlFrench",   "wlSpanish",
         "wlPortuguese", "wlPortugueseBrazilian", "wlItalian", "wlDutch", "wlDanish", "wlSwedish",
         "wlFinnish",   "wlEstonian",  "wlUkrainian", "wlPolish",  "wlCzech",    "wlHungarian",
         "wlRomanian",  "wlCatalan",   "wlBasque",  "wlAfrikaans", "wlChineseTraditional", "wlChineseSimplified",
         "wlIndonesian", "wlMalay",    "wlIcelandic", "wlTurkish", "wlNorwegian", "wlSlovak"});
    return type;
}

// The type of an event of this component, kept for the table that points at it.
template <class E>
const classes::TTypeInfo& EventType(const char* name)
{
    // There is one static for each event type E, and it keeps the name given in the first call.
    // Each E therefore needs one name throughout; a second name for the same type would be
    // ignored.
    static const classes::TTypeInfo type = [name] {
        classes::TTypeInfo made;
        made.kind = classes::TTypeKind::Method;
        made.name = name;
        made.methodType = &typeid(E);
        return made;
    }();
    return type;
}

}  // namespace

const classes::TTypeInfo& ShowMessagesType()
{
    static const classes::TTypeInfo element = classes::EnumType(
        "TupUpdaterShowMessage", {"mAskUpgrade", "mConnLost", "mHostUnreachable", "mLostFile", "mNoInfoFile",
                                  "mNoUpdateAvailable", "mPasswordRequest"});
    static const classes::TTypeInfo type = classes::SetType("TupUpdaterShowMessages", element);
    return type;
}

// --- TupUpdaterInfo ---

TupUpdaterInfo::TupUpdaterInfo() : files_(std::make_unique<rtl::TStringList>()) {}

TupUpdaterInfo::~TupUpdaterInfo() = default;

const classes::TClassInfo& TupUpdaterInfo::StaticClass()
{
    static const classes::TClassInfo info("TupUpdaterInfo", &TPersistent::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TupUpdaterInfo>(c)
            .Property("Files", &TupUpdaterInfo::Files)
            .Property("UpgradeMethod", UpgradeMethodType(), &TupUpdaterInfo::UpgradeMethod)
            .Default(umSelfUpgrade)
            .Property("UpgradeMsg", &TupUpdaterInfo::UpgradeMsg);
    });
    return info;
}

void TupUpdaterInfo::SetFiles(rtl::TStrings* value)
{
    // Null leaves the present list as it is. Anything else is copied, so the caller keeps its own
    // list.
    if (value)
        files_->Assign(*value);
}

void TupUpdaterInfo::Assign(const classes::TPersistent* source)
{
    // A null source or one of another class fails the cast and goes to the base class, which
    // decides what to do with it.
    if (const auto* info = dynamic_cast<const TupUpdaterInfo*>(source)) {
        files_->Assign(*info->files_);
        UpgradeMethod = info->UpgradeMethod;
        UpgradeMsg = info->UpgradeMsg;
    } else {
        TPersistent::Assign(source);
    }
}

// --- TupUpdaterWizard ---

TupUpdaterWizard::TupUpdaterWizard() : picture_(std::make_unique<gui::TPicture>(this)) {}

TupUpdaterWizard::~TupUpdaterWizard() = default;

const classes::TClassInfo& TupUpdaterWizard::StaticClass()
{
    static const classes::TClassInfo info("TupUpdaterWizard", &TPersistent::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TupUpdaterWizard>(c)
            .Property("Enabled", &TupUpdaterWizard::Enabled)
            .Default(1)
            .Property("HideFileLocation", &TupUpdaterWizard::HideFileLocation)
            .Default(0)
            .Property("Language", LanguageType(), &TupUpdaterWizard::Language, &TupUpdaterWizard::SetLanguage)
            .Default(wlAuto)
            .Property("StayOnTop", &TupUpdaterWizard::StayOnTop)
            .Default(1)
            .Property("Pic118x218", &TupUpdaterWizard::Pic118x218, &TupUpdaterWizard::SetPic118x218);
    });
    return info;
}

void TupUpdaterWizard::SetPic118x218(gui::TPicture* value)
{
    picture_->Assign(value);
}

void TupUpdaterWizard::SetLanguage(TupUpdaterLanguage value)
{
    // The choice is kept as given: with wlAuto the field stays wlAuto while the language is
    // detected at once. An unchanged value is not skipped, so setting wlAuto again repeats the
    // detection.
    language_ = value;
    if (value == wlAuto)
        DetectMessageLanguage();
    else
        SetUpgraderLanguage(value);
}

void TupUpdaterWizard::Assign(const classes::TPersistent* source)
{
    if (const auto* wizard = dynamic_cast<const TupUpdaterWizard*>(source)) {
        Enabled = wizard->Enabled;
        HideFileLocation = wizard->HideFileLocation;
        StayOnTop = wizard->StayOnTop;
        picture_->Assign(wizard->picture_.get());
        // Goes through the setter, unlike the plain fields above, because the language also has to
        // take effect for the messages.
        SetLanguage(wizard->language_);
    } else {
        TPersistent::Assign(source);
    }
}

// --- TupUpdater ---

TupUpdater::TupUpdater(classes::TComponent* owner)
    : TupCustomHTTP(owner),
      infoFile_(std::make_unique<TupUpdaterInfo>()),
      versionDate_(FormatUsDate(rtl::Date())),
      wizard_(std::make_unique<TupUpdaterWizard>())
{
    // The two sets differ by the archive bit alone: a file is hidden and temporary while
    // incomplete, and gains the archive mark when it is complete.
    TupOutputFileAttributes attributes;
    attributes.Incomplete = FileAttributeBit(atrHidden) | FileAttributeBit(atrTemporary);
    attributes.Complete = FileAttributeBit(atrArchive) | FileAttributeBit(atrHidden) | FileAttributeBit(atrTemporary);
    SetOutputFileAttributes(&attributes);
    SetSecureOnly(true);
    InstallHttpHandlers();
    rtl::DeleteFile(UpgraderHelperPath());
    // Called for what the setter does besides storing: the message language is detected even if no
    // Language property is loaded later.
    wizard_->SetLanguage(wlAuto);
    // Comes last, because messages can arrive once the window exists and their handling relies on
    // the members set up above. The lambda holds this object's address, so the window must not
    // outlive the object; the destructor frees it.
    window_ = win::AllocateHWnd([this](win::TMessage& message) { HandleComponentMessage(message); });
}

TupUpdater::~TupUpdater()
{
    Destroying();
    // A timer message handled from here on finds AutoCheck off and starts nothing.
    autoCheck_ = false;
    if (window_) {
        win::KillTimer(window_, AutoCheckTimerId);
        win::DeallocateHWnd(window_);
    }
    if (UpdaterWindows() && UpdaterWindows()->WizardShown())
        UpdaterWindows()->CloseWizard();
}

const classes::TClassInfo& TupUpdater::StaticClass()
{
    // Built once, at the first call. The AutoCheckDelay default of 10000 is ten seconds, as the
    // value goes to the timer unchanged in milliseconds. Events with arguments of their own get a
    // type from EventType, while plain notifications share NotifyEventType.
    static const classes::TClassInfo info("TupUpdater", &TupCustomHTTP::StaticClass(), [](classes::TClassInfo& c) {
        using U = TupUpdater;
        classes::ClassBuilder<U>(c)
            .Property("AutoCheck", &U::AutoCheck, &U::SetAutoCheck)
            .Default(0)
            .Property("AutoCheckDelay", &U::AutoCheckDelay, &U::SetAutoCheckDelay)
            .Default(10000)
            .Property("CacheOptions", CacheOptionsType(), &U::CacheOptions, &U::SetCacheOptions)
            .Default(OptionBit(coReloadIfNoExpireInformation) | OptionBit(coReloadUpdatedObjects)
                     | OptionBit(coCreateTempFilesIfCantCache))
            .Property("InfoFile", &U::InfoFile, &U::SetInfoFile)
            .Property("InfoFileURL", &U::InfoFileURL, &U::SetInfoFileURL)
            .Property("VersionControl", VersionControlType(), &U::VersionControl, &U::SetVersionControl)
            .Default(byDate)
            .Property("VersionDate", &U::VersionDate, &U::SetVersionDate)
            .Property("VersionDateAutoSet", &U::VersionDateAutoSet, &U::SetVersionDateAutoSet)
            .Default(1)
            .Property("VersionNumber", &U::VersionNumber, &U::SetVersionNumber)
            .Property("MiscFilesUpgrade", MiscFilesUpgradeType(), &U::MiscFilesUpgrade, &U::SetMiscFilesUpgrade)
            .Default(mfuAlwaysDownload)
            .Property("RestartParams", &U::RestartParams, &U::SetRestartParams)
            .Stored(&U::IsRestartParamsStored)
            .Property("ShowMessages", ShowMessagesType(), &U::ShowMessages, &U::SetShowMessages)
            .Default(75)
            .Property("Wizard", &U::Wizard, &U::SetWizard)
            .Property("OnBeginUpgrade", EventType<BeginUpgradeEvent>("TupBeginUpgradeEvent"),
                      &U::OnBeginUpgrade)
            .Property("OnEndUpgrade", EventType<EndUpgradeEvent>("TupEndUpgradeEvent"),
                      &U::OnEndUpgrade)
            .Property("OnLaterUpgrade", classes::NotifyEventType(), &U::OnLaterUpgrade)
            .Property("OnProgress", EventType<ProgressEvent>("TupProgressEvent"), &U::OnProgress)
            .Property("OnFileStart", EventType<FileStartEvent>("TupFileStartEvent"),
                      &U::OnFileStart)
            .Property("OnFileDone", EventType<FileDoneEvent>("TupFileDoneEvent"), &U::OnFileDone)
            .Property("OnDoOwnCloseAppMethod", classes::NotifyEventType(), &U::OnDoOwnCloseAppMethod)
            .Property("OnAfterRestart", classes::NotifyEventType(), &U::OnAfterRestart)
            .Property("OnAborted", classes::NotifyEventType(), &U::OnAborted)
            .Property("OnConnLost", classes::NotifyEventType(), &U::OnConnLost)
            .Property("OnHostUnreachable",
                      EventType<HostUnreachableEvent>("TupHostUnreachableEvent"),
                      &U::OnHostUnreachable)
            .Property("OnNoUpdateAvailable", classes::NotifyEventType(), &U::OnNoUpdateAvailable)
            .Property("OnNoInfoFile", classes::NotifyEventType(), &U::OnNoInfoFile)
            .Property("OnLostFile", EventType<LostFileEvent>("TupLostFileEvent"), &U::OnLostFile)
            .Property("OnPasswordRequest",
                      EventType<PasswordRequestEvent>("TupPasswordRequestEvent"),
                      &U::OnPasswordRequest);
    });
    return info;
}

void TupUpdater::InstallHttpHandlers()
{
    using H = TupCustomHTTP;
    // These events belong to the HTTP client beneath and drive the updater's workflow, so another
    // handler put here would cut off the step that depends on it. The application has separate
    // published events, such as OnConnLost beside OnConnectionLost here.
    OnResponseHeaders = H::ResponseHeadersEvent::Of<&TupUpdater::HandleHeaderInfo>(this);
    OnTransferComplete = H::TransferCompleteEvent::Of<&TupUpdater::HandleTransferDone>(this);
    OnHeadersRejected = H::NotifyEvent::Of<&TupUpdater::HandleFileSkipped>(this);
    OnBlockReceived = H::BlockReceivedEvent::Of<&TupUpdater::HandleTransferProgress>(this);
    OnConnectionLost = H::ConnectionLostEvent::Of<&TupUpdater::HandleConnectionLost>(this);
    OnServerUnreachable = H::NotifyEvent::Of<&TupUpdater::HandleHostUnreachable>(this);
    OnErrorStatus = H::ErrorStatusEvent::Of<&TupUpdater::HandleHTTPError>(this);
    OnOutputError = H::OutputErrorEvent::Of<&TupUpdater::HandleOutputError>(this);
    OnTransferAborted = H::NotifyEvent::Of<&TupUpdater::HandleTransferAborted>(this);
    OnLoginRequest = H::PasswordRequestEvent::Of<&TupUpdater::HandlePasswordRequest>(this);
}

void TupUpdater::Loaded()
{
    TupCustomHTTP::Loaded();
    if (!HasState(classes::csDesigning))
        ReportFailedInstallation();
    // The handler and RestartParams are read with the form, so this test has to wait until loading
    // is done. Only the first argument is compared, and it must equal the whole of RestartParams.
    if (OnAfterRestart && rtl::ParamStr(1) == restartParams_)
        OnAfterRestart(this);
}

void TupUpdater::SetAutoCheck(bool value)
{
    // Setting True again does not restart a delay that is already running.
    if (value == autoCheck_)
        return;
    autoCheck_ = value;
    ResetAutoCheckTimer();
}

void TupUpdater::SetVersionDateAutoSet(bool value)
{
    versionDateAutoSet_ = value;
    // At run time only the flag changes and the date already there stays, so the day the program
    // runs does not replace its version date.
    if (value && HasState(classes::csDesigning))
        versionDate_ = FormatUsDate(rtl::Date());
}

void TupUpdater::ResetAutoCheckTimer()
{
    if (HasState(classes::csDesigning) || !window_)
        return;
    // The old timer is stopped in either case, so one call serves to start, to restart with a new
    // delay or to stop. Code that changes AutoCheck, the delay or the busy flag only has to call
    // this afterwards.
    win::KillTimer(window_, AutoCheckTimerId);
    // The order of the conditions matters: SetTimer runs only when the others hold, and 0 from it
    // means that the system gave no timer.
    if (autoCheck_ && !autoCheckBusy_ && autoCheckDelay_ > 0
        && win::SetTimer(window_, AutoCheckTimerId, win::UINT(autoCheckDelay_), nullptr) == 0)
        throw rtl::EOutOfResources("Not enough timers available");
}

void TupUpdater::AutoCheckTimer()
{
    // While a check runs (the user's own) the timer leaves it its messages and stays armed to try again.
    if (!IsOnline() || !autoCheck_ || phase_ != Phase::Idle || IsTransferring())
        return;
    // Set before the reset, which then only stops the timer, so no further tick starts a check
    // while this one is at work.
    autoCheckBusy_ = true;
    ResetAutoCheckTimer();
    CheckUpdate(false);
    startedByTimer_ = true;
}

void TupUpdater::HandleComponentMessage(win::TMessage& message)
{
    switch (message.Msg) {
    case win::WM_TIMER:
        if (message.WParam != AutoCheckTimerId)
            break;
        try {
            AutoCheckTimer();
        } catch (const std::exception&) {
            // The exception must not leave through the window procedure, so it goes to the
            // application object; without one it is dropped.
            if (gui::Application())
                gui::Application()->HandleException(this);
        }
        return;
    case StepMessage:
        HandleStep(message.WParam, message.LParam);
        return;
    case win::WM_QUERYENDSESSION:
        // 1 answers that the session may end: the updater does not hold up a shutdown.
        message.Result = 1;
        return;
    default:
        break;
    }
    message.Result = win::DefWindowProc(window_, message.Msg, message.WParam, message.LParam);
}

void TupUpdater::WizardClosed()
{
    // Wakes whoever waits on the event but leaves the phase alone, unlike EndWorkflow.
    SignalWait(waitEvent_);
}

void TupUpdater::EndWorkflow()
{
    // Comes before the signal, so that whoever wakes finds the updater idle. Idle is also one of
    // the conditions for AutoCheckTimer to begin another check.
    phase_ = Phase::Idle;
    SignalWait(waitEvent_);
}

}  // namespace update
