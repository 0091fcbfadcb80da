/*
 * Takes a report from its objects to prepared pages and hands those to a preview, the printer or
 * an export filter. PrepareReport is the centre: it checks the data sets, saves the objects when
 * asked, runs the script and then the engine, gathers failures in one error list and reads the
 * objects back. ShowReport gets there either directly or through a timer that fires once the
 * preview is already open. During a run the progress methods and CheckCancel share one progress
 * window and the terminated flag, through which a Cancel reaches the script. Script calls pass
 * through a counter that tells whether script code is under way. The remainder describes the
 * report to the streaming system and lets go of previews and data sets that disappear.
 */
#include "report/model/rptReport.h"

#include "platform/classes/ComponentReader.h"
#include "platform/classes/ComponentWriter.h"
#include "platform/classes/Errors.h"
#include "platform/gui/core/CustomControl.h"
#include "platform/gui/graphics/Font.h"
#include "platform/registry/RegistryIniFile.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ScopeExit.h"
#include "report/model/datasets/rptCustomDatabase.h"
#include "report/model/datasets/rptDataSet.h"
#include "report/model/datasets/rptReportDataSets.h"
#include "report/model/detail/ReportTimer.h"
#include "report/model/detail/Units.h"
#include "report/model/printers/rptPrinters.h"
#include "report/model/rptBand.h"
#include "report/model/rptCustomEngine.h"
#include "report/model/rptCustomPreview.h"
#include "report/model/rptCustomPreviewPages.h"
#include "report/model/rptPage.h"
#include "report/model/rptReportPage.h"
#include "report/model/rptReportScript.h"
#include "report/model/rptRes.h"
#include "report/model/rptStyles.h"
#include "report/model/rptVariables.h"
#include "report/model/views/rptDrawText.h"
#include "report/model/views/rptKeptPictures.h"
#include "report/model/views/rptView.h"
#include "report/model/windows/rptPreviewWindow.h"
#include "report/model/windows/rptProgressWindow.h"
#include "report/model/windows/rptWindows.h"

#include <filesystem>

namespace report {

namespace {

// In milliseconds; it applies only to new-style preparation, where the preview opens first.
constexpr win::UINT kPreparationDelay = 50;

// This and the following functions build their description on the first call and keep it in a
// local static. The reference therefore stays valid for later callers, and no description depends
// on the order in which source files are initialised. The signature given to MethodType has to
// match that of the event field it is registered for in StaticClass.
const classes::TTypeInfo& ReportComponentEventType()
{
    static const classes::TTypeInfo type = classes::MethodType<void(TrptReportComponent*)>("TrptReportComponentEvent");
    return type;
}

const classes::TTypeInfo& LoadTemplateEventType()
{
    static const classes::TTypeInfo type =
        classes::MethodType<void(TrptReport*, const std::string&)>("TrptLoadTemplateEvent");
    return type;
}

const classes::TTypeInfo& ProgressEventType()
{
    static const classes::TTypeInfo type =
        classes::MethodType<void(TrptReport*, TrptProgressType, int)>("TrptProgressEvent");
    return type;
}

const classes::TTypeInfo& ManualBuildEventType()
{
    static const classes::TTypeInfo type = classes::MethodType<void(TrptPage*)>("TrptManualBuildEvent");
    return type;
}

const classes::TTypeInfo& PrintPageEventType()
{
    static const classes::TTypeInfo type = classes::MethodType<void(TrptReportPage*, int)>("TrptPrintPageEvent");
    return type;
}

const classes::TTypeInfo& BeforeConnectEventType()
{
    static const classes::TTypeInfo type =
        classes::MethodType<void(TrptCustomDatabase*, bool&)>("TrptBeforeConnectEvent");
    return type;
}

const classes::TTypeInfo& UserFunctionEventType()
{
    static const classes::TTypeInfo type =
        classes::MethodType<rtl::Variant(const std::string&, rtl::Variant&)>("TrptUserFunctionEvent");
    return type;
}


}  // namespace

// From here on the functions have external linkage, so other source files can refer to the same
// description object.
const classes::TTypeInfo& PreviewClickEventType()
{
    static const classes::TTypeInfo type =
        classes::MethodType<void(TrptView*, gui::TMouseButton, gui::TShiftState, bool&)>("TrptPreviewClickEvent");
    return type;
}

const classes::TTypeInfo& MouseOverObjectEventType()
{
    static const classes::TTypeInfo type = classes::MethodType<void(TrptView*)>("TrptMouseOverObjectEvent");
    return type;
}

const classes::TTypeInfo& GetValueEventType()
{
    static const classes::TTypeInfo type =
        classes::MethodType<void(const std::string&, rtl::Variant&)>("TrptGetValueEvent");
    return type;
}

const classes::TTypeInfo& ProgressTypeType()
{
    // Only names are given, no values, so they have to stand in the order of the enumerators:
    // ptRunning is 0, ptExporting 1, ptPrinting 2. A new enumerator needs its name at the same
    // place here.
    static const classes::TTypeInfo type =
        classes::EnumType("TrptProgressType", {"ptRunning", "ptExporting", "ptPrinting"});
    return type;
}

// --- construction ---

TrptReport::TrptReport(classes::TComponent* owner) : TrptComponent(owner)
{
    // Clear, called at the end, uses the collections, the option objects and the script text
    // without testing for null, so all of them have to be made before it.
    dataSets_ = std::make_unique<TrptReportDataSets>(this);
    variables_ = std::make_unique<TrptVariables>(this);
    script_ = CreateReportScript(*this);
    timer_ = std::make_unique<detail::ReportTimer>(kPreparationDelay, [this] { TimerTick(); });
    engineOptions_ = std::make_unique<TrptEngineOptions>();
    previewOptions_ = std::make_unique<TrptPreviewOptions>();
    printOptions_ = std::make_unique<TrptPrintOptions>();
    reportOptions_ = std::make_unique<TrptReportOptions>(this);
    scriptText_ = std::make_unique<rtl::TStringList>();
    // As the list sorts itself and ignores duplicates, a failure repeated for every record leaves
    // one line, and the lines do not show the order in which things failed.
    errors_.SetSorted(true);
    errors_.SetDuplicates(rtl::TDuplicates::Ignore);
    styles_ = std::make_unique<TrptStyles>(this);
    localDataSets_ = std::make_unique<TrptReportDataSets>(this);
    engine_ = CreateEngine(*this);
    previewPages_ = CreatePreviewPages(*this);
    drawText_ = std::make_unique<TrptDrawText>();
    // Either creation function may give null. Each side that exists is told of the other by a
    // plain pointer, which is null when the other was not made; the report owns both.
    if (engine_)
        engine_->SetPreviewPages(previewPages_.get());
    if (previewPages_)
        previewPages_->SetEngine(engine_.get());
    iniFile_ = "\\Software\\Zazi Zazarev";
    showProgress_ = true;
    storeInDFM_ = true;
    // A virtual call in a constructor reaches this class's Clear, not that of a derived class. It
    // supplies the values a template can replace; the three fields set just above are ones Clear
    // leaves alone, which is why they are set here.
    Clear();
}

TrptReport::~TrptReport()
{
    // Comes first, while the prepared pages still exist: the attached preview drops its pointers
    // to the report and to the pages before either goes.
    SetPreview(nullptr);
    // A window shown without ShowModal belongs to itself and can still be open now, so its way
    // back to the report is cut.
    if (previewForm_)
        previewForm_->report_ = nullptr;
    // The timer's callback holds this, so the timer goes before the rest is taken apart and no
    // tick can start a preparation on a report that is going away.
    timer_.reset();
    parentReportObject_.reset();
    // The objects go while everything they may ask of their report is still there.
    FreeChildren();
}

namespace {

// The preview control's class is the preview part's, which the report knows only by its start-up.
const classes::TTypeInfo& PreviewControlType()
{
    // Filled by hand because the getter's C++ type is only TCustomControl, which would admit other
    // controls. The function's address is stored, not its result, so building the description does
    // not ask for the class.
    static const classes::TTypeInfo type = [] {
        classes::TTypeInfo t;
        t.kind = classes::TTypeKind::Class;
        t.classOf = &PreviewControlClass;
        return t;
    }();
    return type;
}

}  // namespace

const classes::TClassInfo& TrptReport::StaticClass()
{
    using R = TrptReport;
    // The Default values repeat what a new report holds: 0 for DotMatrixReport and
    // OldStyleProgress, 1 for ShowProgress and StoreInDFM. Change both places together, or a value
    // left out of the stored data as a default would read back as the other one. ScriptText has a
    // getter only, as its list is filled in place.
    static const classes::TClassInfo info("TrptReport", &TrptComponent::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<R>(c)
            .Property("Version", &R::Version, &R::SetVersion)
            .Property("ParentReport", &R::ParentReport, &R::SetParentReport)
            .Property("DataSet", &R::DataSet, &R::SetDataSet)
            .Property("DataSetName", &R::DataSetName, &R::SetDataSetName)
            .Property("DotMatrixReport", &R::DotMatrixReport, &R::SetDotMatrixReport).Default(0)
            .Property("EngineOptions", &R::EngineOptions, &R::SetEngineOptions)
            .Property("IniFile", &R::IniFile, &R::SetIniFile)
            .Property("OldStyleProgress", &R::OldStyleProgress, &R::SetOldStyleProgress).Default(0)
            .Property("PreviewOptions", &R::PreviewOptions, &R::SetPreviewOptions)
            .Property("Preview", PreviewControlType(), &R::PreviewControl, &R::SetPreviewControl)
            .Property("PrintOptions", &R::PrintOptions, &R::SetPrintOptions)
            .Property("ReportOptions", &R::ReportOptions, &R::SetReportOptions)
            .Property("ScriptLanguage", &R::ScriptLanguage, &R::SetScriptLanguage)
            .Property("ScriptText", &R::ScriptText)
            .Property("ShowProgress", &R::ShowProgress, &R::SetShowProgress).Default(1)
            .Property("StoreInDFM", &R::StoreInDFM, &R::SetStoreInDFM).Default(1)
            .Property("OnBeforePrint", ReportComponentEventType(), &R::OnBeforePrint)
            .Property("OnAfterPrint", ReportComponentEventType(), &R::OnAfterPrint)
            .Property("OnBeginDoc", classes::NotifyEventType(), &R::OnBeginDoc)
            .Property("OnEndDoc", classes::NotifyEventType(), &R::OnEndDoc)
            .Property("OnGetValue", GetValueEventType(), &R::OnGetValue)
            .Property("OnLoadTemplate", LoadTemplateEventType(), &R::OnLoadTemplate)
            .Property("OnPreview", classes::NotifyEventType(), &R::OnPreview)
            .Property("OnProgressStart", ProgressEventType(), &R::OnProgressStart)
            .Property("OnProgress", ProgressEventType(), &R::OnProgress)
            .Property("OnProgressStop", ProgressEventType(), &R::OnProgressStop)
            .Property("OnManualBuild", ManualBuildEventType(), &R::OnManualBuild)
            .Property("OnPrintPage", PrintPageEventType(), &R::OnPrintPage)
            .Property("OnPrintReport", classes::NotifyEventType(), &R::OnPrintReport)
            .Property("OnAfterPrintReport", classes::NotifyEventType(), &R::OnAfterPrintReport)
            .Property("OnClosePreview", classes::NotifyEventType(), &R::OnClosePreview)
            .Property("OnBeforeConnect", BeforeConnectEventType(), &R::OnBeforeConnect)
            .Property("OnUserFunction", UserFunctionEventType(), &R::OnUserFunction)
            .Property("OnClickObject", PreviewClickEventType(), &R::OnClickObject)
            .Property("OnDblClickObject", PreviewClickEventType(), &R::OnDblClickObject)
            .Property("OnMouseOverObject", MouseOverObjectEventType(), &R::OnMouseOverObject)
            .Property("OnRunDialogs", &R::OnRunDialogs)
            .Property("OnStartReport", &R::OnStartReport)
            .Property("OnStopReport", &R::OnStopReport)
            .Property("OnReportPrint", &R::OnReportPrint);
    });
    return info;
}

void TrptReport::Clear()
{
    TrptComponent::Clear();
    dataSets_->Clear();
    variables_->Clear();
    styles_->Clear();
    engineOptions_->Clear();
    previewOptions_->Clear();
    printOptions_->Clear();
    reportOptions_->Clear();
    dataSet_.Clear();
    dotMatrixReport_ = false;
    SetParentReport({});
    scriptLanguage_ = "ZododuVudizu";
    // A program whose main block is empty, so a cleared report still has a script that can be
    // prepared while PrepareReport finds no statements to execute.
    scriptText_->SetText("begin\r\n\r\nend.");
    // Emptied before refilling, so names added since the last Clear go and the standard ones are
    // not listed twice.
    sysVariables_.Clear();
    for (const char* name : kSystemVariableNames)
        sysVariables_.Add(name);
    OnRunDialogs.clear();
    OnStartReport.clear();
    OnStopReport.clear();
}

// --- entry points ---

bool TrptReport::PrepareReport(bool clearLastReport)
{
    if (clearLastReport && previewPages_)
        previewPages_->Clear();
    // The errors and the terminated flag of the previous run are dropped here, so a report that
    // was cancelled can be prepared again.
    errors_.Clear();
    terminated_ = false;
    bool result = false;
    // The former value comes back on every way out, exceptions included. A call made inside
    // another preparation therefore leaves the outer one still marked as preparing.
    const auto preparing = rtl::RestoreOnExit(preparing_);
    preparing_ = true;
    // The loop does not stop at the first missing data set, so the user sees all of them in one
    // report. A single one is enough to keep OnBeginDoc, the script and the engine from starting.
    for (int i = 0; i < dataSets_->Count(); ++i)
        if (!dataSets_->Items(i)->DataSet())
            errors_.Add(rtl::Format(rptGetResources().Get("clDSNotExist"), {dataSets_->Items(i)->DataSetName()}));
    if (errors_.Count() == 0) {
        const std::string password = reportOptions_->Password;
        std::unique_ptr<rtl::TMemoryStream> saved;
        std::unique_ptr<TrptKeptPictures> pictures;
        // The saved copy is written with an empty password, and the option stays empty through the
        // run until the reload has put the real one back. The kept pictures follow a fixed order
        // around this: made before the save, StoreAgain right after it, GiveBack once the reloaded
        // objects exist.
        if (engineOptions_->DestroyForms) {
            saved = std::make_unique<rtl::TMemoryStream>();
            reportOptions_->Password.clear();
            pictures = std::make_unique<TrptKeptPictures>(*this);
            try {
                SaveToStream(*saved);
            } catch (...) {
                // A failed save leaves before the reload that would restore the password, so it is
                // restored here.
                reportOptions_->Password = password;
                throw;
            }
            pictures->StoreAgain();
        }
        // Exceptions of the handlers, the script and the engine end as lines of the error list
        // instead of leaving the method, so the reload below still takes place.
        try {
            if (OnBeginDoc)
                OnBeginDoc(this);
            if (!script_)
                throw rtl::EInvalidOperation("The report has no script engine");
            // The main block may set things up for the engine, so it is executed first. When
            // Prepare gives false, neither the block nor the engine runs and the result stays
            // false.
            if (script_->Prepare()) {
                if (script_->MainBlockHasStatements())
                    script_->Execute();
                if (!engine_)
                    throw rtl::EInvalidOperation("The report has no engine");
                // A run can end with false and no exception. No error is added for that here;
                // OnEndDoc is not called and the preview window, if there is one, closes.
                if (engine_->Run()) {
                    if (OnEndDoc)
                        OnEndDoc(this);
                    result = true;
                } else if (previewForm_) {
                    previewForm_->Close();
                }
            }
        } catch (const std::exception& e) {
            errors_.Add(rptExceptionMessage(e));
        }
        if (saved) {
            // The run's changes to the objects go: the report is read back as it was saved.
            const std::string runErrors = errors_.Text();
            // Saving left the stream at its end, so it is rewound before reading.
            saved->SetPosition(0);
            loadingWithoutPassword_ = true;
            try {
                LoadFromStream(*saved);
            } catch (...) {
                loadingWithoutPassword_ = false;
                reportOptions_->Password = password;
                errors_.SetText(runErrors);
                throw;
            }
            loadingWithoutPassword_ = false;
            // Must follow the reload, which replaces the objects that the pictures go back to.
            pictures->GiveBack(*this);
            reportOptions_->Password = password;
            // The reload uses the same error list, so the lines of the run, taken aside before it,
            // replace whatever the load left there.
            errors_.SetText(runErrors);
        }
    }
    // A box CheckCancel opened for a script that the engine did not go on to close.
    if (ProgressWindowShown(ptRunning))
        progress_.reset();
    // The list decides over the engine: a line added during a run that returned true still makes
    // the result false. Reporting comes last because it may raise an exception, and by then the
    // objects and the password are back.
    if (errors_.Count() > 0) {
        result = false;
        ReportErrors();
    }
    return result;
}

void TrptReport::ReportErrors()
{
    rptReportFailure(this, rptGetResources().Get("clErrors") + "\r\n" + errors_.Text());
}

void TrptReport::ShowReport(bool clearLastReport)
{
    if (clearLastReport && previewPages_)
        previewPages_->Clear();
    // Old style waits for the run, so a failed or cancelled preparation opens no preview.
    if (oldStyleProgress_) {
        if (PrepareReport(false))
            ShowPreparedReport();
        return;
    }
    // Enabled before the preview opens because a modal preview window returns only when it is
    // closed. In the opposite order the preparation would start after the user had finished
    // looking.
    timer_->SetEnabled(true);
    ShowPreparedReport();
}

void TrptReport::TimerTick()
{
    // Switched off before the work, since the run lets window messages through: a timer left on
    // would tick again after 50 ms and start a second preparation inside the first.
    timer_->SetEnabled(false);
    // ShowReport has already cleared the pages if that was wanted. Clearing here would empty pages
    // that its caller asked to keep.
    PrepareReport(false);
}

void TrptReport::ShowPreparedReport()
{
    if (previewForm_)
        previewForm_->report_ = nullptr;
    previewForm_ = nullptr;
    if (preview_) {
        preview_->previewPages_ = previewPages_.get();
        preview_->InitPreview();
        return;
    }
    // No window can be made when no creation function is installed; the prepared pages then simply
    // stay unshown.
    std::unique_ptr<TrptPreviewWindow> window = CreatePreviewWindow(*this);
    if (!window)
        return;
    window->report_ = this;
    previewForm_ = window.get();
    // Before InitForm, so that the window's preview already knows its report and prepared pages
    // when the form sets itself up.
    SetPreview(&window->Preview());
    window->InitForm();
    if (OnPreview)
        OnPreview(this);
    if (previewOptions_->Maximized)
        window->SetPositionDesigned();
    if (previewOptions_->Modal) {
        window->ShowModal();
        return;  // the window goes now
    }
    // This style gives a top-level window its own taskbar button; a window inside an MDI frame is
    // not top-level.
    if (!previewOptions_->MDIChild)
        window->AddExStyle(win::WS_EX_APPWINDOW);
    // Ownership passes from the local pointer to the window. It is told to free itself on closing
    // before release lets go, for afterwards only the plain pointer previewForm_ refers to it.
    window->SetReleaseOnClose();
    window.release()->Show();
}

bool TrptReport::Print()
{
    // A report without a prepared pages object gives false, not an exception; Export does
    // likewise.
    return previewPages_ && previewPages_->Print();
}

bool TrptReport::Export(TrptCustomExportFilter* filter)
{
    return previewPages_ && previewPages_->Export(filter);
}

void TrptReport::DesignReport(bool, bool)
{
}

bool TrptReport::DesignPreviewPage()
{
    return false;
}

TrptDataSet* TrptReport::GetDataset(std::string_view alias) const
{
    TrptDataSetItem* item = dataSets_->Find(alias);
    // Null has two causes: no item of that name, or an item without a data set.
    return item ? item->DataSet() : nullptr;
}

TrptPage* TrptReport::Pages(int index) const
{
    // With three objects 0 to 2 are valid and 3 raises an exception. A valid index can still give
    // null, as the cast fails for a child object that is not a page.
    if (index < 0 || index >= int(Objects().size()))
        throw rtl::EListError("List index out of bounds (" + std::to_string(index) + ")");
    return dynamic_cast<TrptPage*>(Objects()[std::size_t(index)]);
}

int TrptReport::PagesCount() const
{
    return int(Objects().size());
}

std::unique_ptr<rtl::TCustomIniFile> TrptReport::GetIniFile() const
{
    // The comparison is exact as to case, and the whole name, prefix included, is handed on as the
    // registry path.
    if (iniFile_.starts_with("\\Software\\"))
        return std::make_unique<win::TRegistryIniFile>(iniFile_);
    return std::make_unique<rtl::TIniFile>(iniFile_);
}

std::string TrptReport::GetApplicationFolder() const
{
    if (HasState(classes::csDesigning))
        return rtl::IncludeTrailingPathDelimiter(rtl::AnsiFileName(std::filesystem::current_path().string()));
    return rtl::ProgramFolder();
}

// --- running ---

void TrptReport::SetTerminated(bool terminated)
{
    // Passing false only resets the flag; the script is told nothing.
    terminated_ = terminated;
    if (terminated && script_)
        script_->Terminate();
}

void TrptReport::CheckCancel()
{
    // In this mode no window is touched and no message is processed. The progress methods start
    // with the same test, so the application's progress events do not fire either.
    if (engineOptions_->ThreadSafeMode)
        return;
    // The main block runs before the engine opens the box: a script that keeps the engine waiting
    // opens it itself.
    if (preparing_ && !progress_ && ProgressWindowShown(ptRunning)) {
        progress_ = CreateProgressWindow();
        if (progress_)
            progress_->StartProgress(0, "", true, false);
    }
    // Messages go first: a click on Cancel still waiting in the queue is handled before Cancelled
    // is read, and so takes effect in this same call.
    rptProcessMessages();
    if (progress_ && progress_->Cancelled())
        SetTerminated(true);
}

rtl::Variant TrptReport::Calc(const std::string& expression, classes::TObject* scope)
{
    if (!script_)
        throw rtl::Exception("No script to evaluate the expression " + expression);
    // A counter rather than a flag, because script calls nest. An expression evaluated inside an
    // event procedure takes it from 1 to 2, and the guard, made before the increment, puts 1 back
    // even when the script raises. A flag would be off again while the outer procedure still ran.
    const auto calling = rtl::RestoreOnExit(scriptCalls_);
    ++scriptCalls_;
    return script_->Calc(expression, scope);
}

void TrptReport::SetValueVariable(const rtl::Variant& value)
{
    if (script_)
        script_->SetValueVariable(value);
}

template <class Call>
void TrptReport::RunEventProcedure(const std::string& procedure, bool runAlways, Call call)
{
    // The one gate for the three public forms. An event that arrives while no run is active is
    // dropped silently unless runAlways is set; so is one without a procedure name or without a
    // script.
    if (!(runAlways || (engine_ && engine_->RunActive())) || procedure.empty() || !script_)
        return;
    const auto calling = rtl::RestoreOnExit(scriptCalls_);
    ++scriptCalls_;
    call(*script_);
}

void TrptReport::RunScriptEvent(classes::TObject* object, const std::string& procedure, bool runAlways)
{
    RunEventProcedure(procedure, runAlways, [&](TrptReportScript& script) { script.CallProcedure(procedure, object); });
}

void TrptReport::RunScriptParamEvent(const std::string& procedure, rtl::Variant& params, bool runAlways)
{
    RunEventProcedure(procedure, runAlways, [&](TrptReportScript& script) { script.CallProcedure(procedure, params); });
}

void TrptReport::RunScriptParamEvent(const std::string& procedure, classes::TObject* object, rtl::Variant& params,
                                     bool runAlways)
{
    RunEventProcedure(procedure, runAlways,
                      [&](TrptReportScript& script) { script.CallProcedure(procedure, object, params); });
}

void TrptReport::FireBeforePrint(TrptReportComponent* object)
{
    if (OnBeforePrint)
        OnBeforePrint(object);
    // The object must not be null, even without a handler, since the name of its procedure is read
    // from it. As runAlways is left out, that procedure runs only during an engine run, while the
    // handler above is called regardless.
    RunScriptEvent(object, object->OnBeforePrint());
}

int rptShiftToInteger(gui::TShiftState shift)
{
    return int(shift);
}

void TrptReport::FirePreviewClick(TrptView* view, gui::TMouseButton button, gui::TShiftState shift, bool& modified,
                                  bool doubleClick)
{
    // Elements 0, 1 and 2 are button, shift and modified; the view is passed separately, ahead of
    // them.
    rtl::Variant params = rtl::VarArrayOf({rtl::Variant(std::int32_t(button)),
                                           rtl::Variant(std::int32_t(rptShiftToInteger(shift))), rtl::Variant(modified)});
    // The last argument is runAlways: the user clicks in a preview mostly when no engine is
    // running, and the event would otherwise be dropped.
    RunScriptParamEvent(doubleClick ? view->OnPreviewDblClick : view->OnPreviewClick, view, params, true);
    // The script's answer is read back from element 2. If no procedure ran, the element still
    // holds what was put in, so modified keeps its value. The application's handler comes after
    // this and has the last word.
    modified = params.GetElement({2}).ToBoolean();
    const TrptPreviewClickEvent& event = doubleClick ? OnDblClickObject : OnClickObject;
    if (event)
        event(view, button, shift, modified);
}

void TrptReport::FireAfterPrint(TrptReportComponent* object)
{
    if (OnAfterPrint)
        OnAfterPrint(object);
    RunScriptEvent(object, object->OnAfterPrint());
}

void TrptReport::ShowProgressText(const std::string& text, bool isHint)
{
    if (engineOptions_->ThreadSafeMode)
        return;
    // The run has to be active as well, so a text sent during printing or exporting does not
    // replace the message in the progress window. The preview window gets the text in either
    // style.
    if (oldStyleProgress_ && showProgress_ && engine_ && engine_->RunActive() && progress_)
        progress_->SetMessageText(text);
    if (previewForm_)
        previewForm_->SetStatusText(text, isHint);
}

// The progress window shows old-style preparation, printing and exporting; new-style preparation shows
// in the preview.
bool TrptReport::ProgressWindowShown(TrptProgressType progressType) const
{
    return (oldStyleProgress_ || progressType != ptRunning) && showProgress_;
}

void TrptReport::DoProgressStart(TrptProgressType progressType)
{
    if (engineOptions_->ThreadSafeMode)
        return;
    if (OnProgressStart)
        OnProgressStart(this, progressType, 0);
    if (ProgressWindowShown(progressType)) {
        // The old window goes before the new one is made; the assignment alone would have both on
        // screen for a moment. There may be one already, opened by CheckCancel during the script's
        // main block.
        progress_.reset();
        progress_ = CreateProgressWindow();
        if (progress_)
            progress_->StartProgress(0, "", true, false);
    }
    if (preview_ && progressType == ptRunning)
        preview_->PreparationStarted();
    rptProcessMessages();
}

void TrptReport::DoProgress(TrptProgressType progressType, int progress)
{
    if (engineOptions_->ThreadSafeMode)
        return;
    if (OnProgress)
        OnProgress(this, progressType, progress);
    if (ProgressWindowShown(progressType) && progress_) {
        // Preparation has two texts: until the engine reaches its final pass the first-pass text
        // is shown, without an engine the ordinary one. The progress number is the text's only
        // argument.
        const char* text = "prRunning";
        if (progressType == ptExporting)
            text = "prExporting";
        else if (progressType == ptPrinting)
            text = "prPrinting";
        else if (engine_ && !engine_->FinalPass())
            text = "prRunningFirst";
        progress_->SetMessageText(rtl::Format(rptGetResources().Get(text), {progress}));
        // A Cancel that is handled by the message processing further down is noticed by the next
        // DoProgress or CheckCancel.
        if (progress_->Cancelled())
            SetTerminated(true);
    }
    // Progress counts pages from 1 and the preview from 0: a progress of 3 announces page 2.
    if (preview_ && progressType == ptRunning)
        preview_->PagePrepared(progress - 1);
    rptProcessMessages();
}

void TrptReport::DoProgressStop(TrptProgressType progressType)
{
    if (engineOptions_->ThreadSafeMode)
        return;
    if (OnProgressStop)
        OnProgressStop(this, progressType, 0);
    if (ProgressWindowShown(progressType))
        progress_.reset();
    if (preview_ && progressType == ptRunning)
        preview_->PreparationFinished();
    rptProcessMessages();
}

// --- preview ---

void TrptReport::SetPreview(TrptCustomPreview* preview)
{
    // A preview shows one report: the one it showed lets go of it, or would keep it past its end.
    if (preview && preview->report_ && preview->report_ != this)
        preview->report_->SetPreview(nullptr);
    // The pointers are emptied before ReportDetached, so during that call the preview no longer
    // sees this report. Setting the same preview again skips this and only renews its pointers
    // below.
    if (preview_ && preview_ != preview) {
        preview_->report_ = nullptr;
        preview_->previewPages_ = nullptr;
        preview_->ReportDetached();
    }
    preview_ = preview;
    if (preview_) {
        preview_->report_ = this;
        preview_->previewPages_ = previewPages_.get();
    }
}

gui::TCustomControl* TrptReport::PreviewControl() const
{
    // The preview window's own control belongs to the window, which the report made and frees: no part of
    // the report's template, which would name a window that is gone when the template is read back.
    if (previewForm_ && preview_ == &previewForm_->Preview())
        return nullptr;
    // The cast crosses from the preview to the control part of the same object. It gives null both
    // when there is no preview and when the preview is not a control.
    auto* control = dynamic_cast<gui::TCustomControl*>(preview_);
    return control && control->ClassType().InheritsFrom(PreviewControlClass()) ? control : nullptr;
}

void TrptReport::SetPreviewControl(gui::TCustomControl* control)
{
    auto* preview = dynamic_cast<TrptCustomPreview*>(control);
    // Null passes this test and detaches the current preview. A control is refused before
    // SetPreview is reached, so the old preview stays attached.
    if (control && (!preview || !control->ClassType().InheritsFrom(PreviewControlClass())))
        throw classes::EPropertyError("Invalid property value");
    SetPreview(preview);
}

// --- data sets ---

void TrptReport::Notification(classes::TComponent* component, classes::TOperation operation)
{
    // Both lists are walked from the end because Delete moves up what follows: removing item 2 of
    // four puts item 3 in its place, which has been looked at already, while 1 and 0 keep their
    // indices. Items without a data set do not match, as component is not null here.
    if (operation == classes::TOperation::Remove && component) {
        // Compared as components: a data set going away is no longer a data set by now.
        for (int i = dataSets_->Count() - 1; i >= 0; --i)
            if (static_cast<classes::TComponent*>(dataSets_->Items(i)->DataSet()) == component)
                dataSets_->Delete(i);
        for (int i = localDataSets_->Count() - 1; i >= 0; --i)
            if (static_cast<classes::TComponent*>(localDataSets_->Items(i)->DataSet()) == component)
                localDataSets_->Delete(i);
        dataSet_.Forget(component);
    }
    TrptComponent::Notification(component, operation);
}

// --- stored data ---

void TrptReport::GetChildren(const classes::TGetChildProc& proc, classes::TComponent* root)
{
    if (storeInDFM_)
        TrptComponent::GetChildren(proc, root);
}

classes::TComponent* TrptReport::FindAncestor(classes::TReader&, const std::string& name)
{
    return FindObject(name);
}

void TrptReport::DefineProperties(classes::TFiler& filer)
{
    TrptComponent::DefineProperties(filer);
    // A window's data written without the report's objects holds none of these either; a template
    // (the writing mark) always does.
    if (dynamic_cast<classes::TWriter*>(&filer) && !Writing() && !storeInDFM_)
        return;
    // A plain parameter, not a structured binding: the lambdas capture it.
    auto define = [&](const char* name, classes::TCollection* collection) {
        // The closing true says that there is data to write, so an empty collection is stored too.
        // The lambdas hold the collection pointer by value and stay usable after define has
        // returned.
        filer.DefineProperty(
            name, [this, collection](classes::TReader& reader) { rptLoadCollection(collection, reader, this); },
            [this, collection](classes::TWriter& writer) { rptStoreCollection(collection, writer, this); }, true);
    };
    // These names are the keys in the stored data; with another name, data already stored would no
    // longer find its collection. A reader gets all three whatever StoreInDFM says.
    define("Datasets", dataSets_.get());
    define("Variables", variables_.get());
    define("Style", styles_.get());
}

void TrptReport::ReadState(classes::TReader& reader)
{
    // The reader also serves other components, so its handler is borrowed for this report only and
    // put back on both ways out. Left in place, it would look up their ancestors among this
    // report's objects.
    const auto saved = reader.OnAncestorNotFound;
    reader.OnAncestorNotFound = rtl::MethodOf<&TrptReport::FindAncestor>(this);
    try {
        TrptComponent::ReadState(reader);
    } catch (...) {
        reader.OnAncestorNotFound = saved;
        throw;
    }
    reader.OnAncestorNotFound = saved;
}

// --- printing ---

void TrptReport::SelectPrinter()
{
    TrptPrinters& printers = PrinterItems();
    const int index = printers.IndexOfPrinter(printOptions_->Printer);
    // Index 0 is a printer too; only a negative index means that the name was not found.
    if (index >= 0)
        printers.SetPrinterIndex(index);
}

}  // namespace report
