/*
 * Drives the window that shows a report's prepared pages: it fills a stored form with texts and a
 * preview control, then turns button, menu and key events into calls on that control. Construction
 * loads the stored form, BindComponents ties its controls to fields, and FormCreate adds the
 * preview. InitForm then fits buttons, menus and caption to the report's options, so it needs both
 * the bound controls and a report. The preview reports back through UpdateControls,
 * UpdateZoomText, PreparationChanged, SideViewChanged and ShowPageStatus, which bring the tool bar
 * and status bar in line with it. Tool button tags link buttons to their context menu copies, and
 * export item tags are indexes into the filter registry, so the menus have to be built in the
 * order InitForm uses.
 */
#include "report/preview/rptPreviewForm.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/Menus.h"
#include "platform/gui/controls/StatusBar.h"
#include "platform/gui/controls/ToolBar.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Screen.h"
#include "platform/gui/core/StoredComponent.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/StringUtils.h"
#include "platform/win/Activation.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/Messages.h"
#include "report/model/rptBand.h"
#include "report/model/rptCustomEngine.h"
#include "report/model/rptExportFilter.h"
#include "report/model/rptRegistries.h"
#include "report/model/rptReport.h"
#include "report/model/rptRes.h"
#include "report/model/rptUtils.h"
#include "report/model/windows/rptWindows.h"
#include "report/preview/detail/Units.h"
#include "report/preview/rptCtrls.h"
#include "report/preview/rptDock.h"
#include "report/preview/rptPreviewWorkspace.h"

#include <cmath>
#include <exception>

namespace report {

namespace {

// Posted to itself after the zoom box was used, so that the box shows the zoom once it closed.
constexpr win::UINT WM_UPDATEZOOM = win::WM_USER + 1;
// Fixed width of status panel 0; FormResize shares what is left between panels 1 and 2.
constexpr int kPageStatusWidth = 200;
// Positions in the zoom list that FormCreate fills: the six percentages take 0 to 5, so the two
// mode items are 6 and 7. A percentage added or removed there has to move both numbers.
constexpr int kZoomPageWidthItem = 6;
constexpr int kZoomWholePageItem = 7;

}  // namespace

// The result is a factor, not a percentage: "75 %" becomes "75" and gives 0.75. The text is taken
// by value because it is edited in place. The range is not checked here, so a caller gets whatever
// finite number was typed.
bool rptZoomFromText(std::string text, double& zoom)
{
    if (const std::size_t percent = text.find('%'); percent != std::string::npos)
        text[percent] = ' ';
    std::erase(text, ' ');
    if (text.empty())
        return false;
    // Parsing goes into a local first, so that the caller's zoom keeps its value on each path that
    // returns false.
    double value = 0;
    try {
        value = rptStrToFloat(text) / 100;
    } catch (const rtl::Exception&) {
        // Text that does not parse is an ordinary typing error here, so the exception ends as a
        // plain false.
        return false;
    }
    if (!std::isfinite(value))
        return false;
    zoom = value;
    return true;
}

TrptPreviewForm::TrptPreviewForm(classes::TComponent* owner) : gui::TForm(owner)
{
    CreateFromStoredData();
}

TrptPreviewForm::~TrptPreviewForm() = default;

const classes::TClassInfo& TrptPreviewForm::StaticClass()
{
    using F = TrptPreviewForm;
    // Built once, on the first call. The strings are the names under which the stored form refers
    // to its handlers, so renaming a method must leave its string as the form has it.
    // ExportMenuClick, PreviewDblClick and ShowPageStatus are absent because code attaches them
    // directly.
    static const classes::TClassInfo info("TrptPreviewForm", &gui::TForm::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<F>(c)
            .Method<&F::FormCreate>("FormCreate")
            .Method<&F::FormCloseQuery>("FormCloseQuery")
            .Method<&F::FormClose>("FormClose")
            .Method<&F::FormKeyDown>("FormKeyDown")
            .Method<&F::FormResize>("FormResize")
            .Method<&F::PrintBClick>("PrintBClick")
            .Method<&F::OpenBClick>("OpenBClick")
            .Method<&F::SaveBClick>("SaveBClick")
            .Method<&F::PdfBClick>("PdfBClick")
            .Method<&F::EmailBClick>("EmailBClick")
            .Method<&F::FindBClick>("FindBClick")
            .Method<&F::ZoomPlusBClick>("ZoomPlusBClick")
            .Method<&F::ZoomMinusBClick>("ZoomMinusBClick")
            .Method<&F::FullScreenBtnClick>("FullScreenBtnClick")
            .Method<&F::OutlineBClick>("OutlineBClick")
            .Method<&F::ThumbBClick>("ThumbBClick")
            .Method<&F::PageSettingsBClick>("PageSettingsBClick")
            .Method<&F::DesignerBClick>("DesignerBClick")
            .Method<&F::DesignerBContextPopup>("DesignerBContextPopup")
            .Method<&F::ShowTemplateMIClick>("ShowTemplateMIClick")
            .Method<&F::FirstBClick>("FirstBClick")
            .Method<&F::PriorBClick>("PriorBClick")
            .Method<&F::NextBClick>("NextBClick")
            .Method<&F::LastBClick>("LastBClick")
            .Method<&F::CancelBClick>("CancelBClick")
            .Method<&F::ZoomCBSelect>("ZoomCBSelect")
            .Method<&F::ZoomCBKeyPress>("ZoomCBKeyPress")
            .Method<&F::PageEKeyPress>("PageEKeyPress")
            .Method<&F::CollapseMIClick>("CollapseMIClick")
            .Method<&F::ExpandMIClick>("ExpandMIClick");
    });
    return info;
}

// Fetches each control by its name in the stored form. Names and types here have to agree with
// that form, since the other methods use these pointers without a null test.
void TrptPreviewForm::BindComponents()
{
    ToolBar = gui::Stored<gui::TToolBar>(*this, "ToolBar");
    PrintB = gui::Stored<gui::TToolButton>(*this, "PrintB");
    OpenB = gui::Stored<gui::TToolButton>(*this, "OpenB");
    SaveB = gui::Stored<gui::TToolButton>(*this, "SaveB");
    ExportB = gui::Stored<gui::TToolButton>(*this, "ExportB");
    PdfB = gui::Stored<gui::TToolButton>(*this, "PdfB");
    EmailB = gui::Stored<gui::TToolButton>(*this, "EmailB");
    FindB = gui::Stored<gui::TToolButton>(*this, "FindB");
    Sep1 = gui::Stored<gui::TToolButton>(*this, "Sep1");
    ZoomPlusB = gui::Stored<gui::TToolButton>(*this, "ZoomPlusB");
    Sep3 = gui::Stored<TrptTBPanel>(*this, "Sep3");
    ZoomCB = gui::Stored<TrptComboBox>(*this, "ZoomCB");
    ZoomMinusB = gui::Stored<gui::TToolButton>(*this, "ZoomMinusB");
    FullScreenBtn = gui::Stored<gui::TToolButton>(*this, "FullScreenBtn");
    Sep2 = gui::Stored<gui::TToolButton>(*this, "Sep2");
    OutlineB = gui::Stored<gui::TToolButton>(*this, "OutlineB");
    ThumbB = gui::Stored<gui::TToolButton>(*this, "ThumbB");
    PageSettingsB = gui::Stored<gui::TToolButton>(*this, "PageSettingsB");
    DesignerB = gui::Stored<gui::TToolButton>(*this, "DesignerB");
    Sep5 = gui::Stored<gui::TToolButton>(*this, "Sep5");
    FirstB = gui::Stored<gui::TToolButton>(*this, "FirstB");
    PriorB = gui::Stored<gui::TToolButton>(*this, "PriorB");
    Sep4 = gui::Stored<TrptTBPanel>(*this, "Sep4");
    PageE = gui::Stored<gui::TEdit>(*this, "PageE");
    NextB = gui::Stored<gui::TToolButton>(*this, "NextB");
    LastB = gui::Stored<gui::TToolButton>(*this, "LastB");
    frTBPanel1 = gui::Stored<TrptTBPanel>(*this, "frTBPanel1");
    CancelB = gui::Stored<gui::TButton>(*this, "CancelB");
    StatusBar = gui::Stored<gui::TStatusBar>(*this, "StatusBar");
    ExportPopup = gui::Stored<gui::TPopupMenu>(*this, "ExportPopup");
    HiddenMenu = gui::Stored<gui::TPopupMenu>(*this, "HiddenMenu");
    ShowTemplateMI = gui::Stored<gui::TMenuItem>(*this, "ShowTemplateMI");
    RightMenu = gui::Stored<gui::TPopupMenu>(*this, "RightMenu");
    CollapseMI = gui::Stored<gui::TMenuItem>(*this, "CollapseMI");
    ExpandMI = gui::Stored<gui::TMenuItem>(*this, "ExpandMI");
    N1 = gui::Stored<gui::TMenuItem>(*this, "N1");
}

// Sets up what does not depend on a report: texts, icons, the zoom list and the preview control.
// What follows the report's options waits for InitForm.
void TrptPreviewForm::FormCreate(classes::TObject*)
{
    SetCaption(rptGetResourceById(100));
    struct Text {
        gui::TControl* control;
        // Only a caption of 0 is tested for; the hint is set for every row, so each row needs a
        // hint number.
        int caption, hint;  // 0: none
    };
    const Text texts[] = {
        {PrintB, 101, 102},        {OpenB, 103, 104},      {SaveB, 105, 106},         {ExportB, 107, 108},
        {PdfB, 0, 151},            {EmailB, 0, 152},       {FindB, 109, 110},         {ZoomCB, 0, 119},
        {ZoomPlusB, 124, 125},     {ZoomMinusB, 126, 127}, {FullScreenBtn, 0, 150},   {OutlineB, 128, 129},
        {ThumbB, 130, 131},        {PageSettingsB, 120, 121}, {DesignerB, 132, 133},  {FirstB, 134, 135},
        {PriorB, 136, 137},        {PageE, 0, 142},        {NextB, 138, 139},         {LastB, 140, 141},
    };
    for (const Text& text : texts) {
        if (text.caption != 0)
            text.control->SetCaption(rptGetResourceById(text.caption));
        text.control->SetHint(rptGetResourceById(text.hint));
    }
    CancelB->SetCaption(rptGetResources().Get("clClose"));
    CollapseMI->SetCaption(rptGetResourceById(601));
    ExpandMI->SetCaption(rptGetResourceById(600));
    ToolBar->SetImages(rptGetResources().PreviewButtonIcons());
    RightMenu->SetImages(rptGetResources().PreviewButtonIcons());

    // The order of these entries matters: ApplyZoomText recognises the last two by position
    // through kZoomPageWidthItem and kZoomWholePageItem.
    rtl::TStrings& zooms = *ZoomCB->Items();
    zooms.Clear();
    for (const char* zoom : {"25%", "50%", "75%", "100%", "150%", "200%"})
        zooms.Add(zoom);
    zooms.Add(rptGetResources().Get("zmPageWidth"));
    zooms.Add(rptGetResources().Get("zmWholePage"));

    // Above 96 pixels per inch the status bar gets a fixed height of 24.
    if (gui::Screen() && gui::Screen()->PixelsPerInch() > 96)
        StatusBar->SetHeight(24);

    // The preview is created in code with this form as its owner, not read from the stored form.
    // Until this line has run previewControl_ is null, and nearly every command and update method
    // dereferences it.
    previewControl_ = new TrptPreview(this);
    previewControl_->SetParent(this);
    previewControl_->SetAlign(gui::alClient);
    previewControl_->SetBorderStyle(gui::bsNone);
    previewControl_->OnPageChanged = TrptPageChangedEvent::Of<&TrptPreviewForm::ShowPageStatus>(this);
    previewControl_->OnDblClick = gui::TNotifyEvent::Of<&TrptPreviewForm::PreviewDblClick>(this);
    SetActiveControl(previewControl_);
}

// --- the report's window ---

void TrptPreviewForm::InitForm()
{
    // Report() is dereferenced from the next line on without a test, so the window must have its
    // report when InitForm is called.
    previewControl_->InitPreview();
    TrptPreviewOptions& options = *Report()->PreviewOptions();
    if (options.Maximized)
        SetWindowState(gui::wsMaximized);
    // This program has no window of windows: a window meant to sit in one shows as an ordinary one.
    previewControl_->SetZoom(options.Zoom);
    // Set after the plain zoom, so that a mode such as page width has the last word over the
    // stored factor.
    previewControl_->SetZoomMode(options.ZoomMode);
    DesignerB->SetEnabled(options.AllowEdit);
    previewControl_->Workspace()->RightToLeft = options.RightToLeft;
    // The order down to UpdateControls matters. BuildContextMenu skips buttons hidden by
    // ShowButtons and copies the drop-down menu that BuildExportMenu attaches to ExportB;
    // UpdateControls then uses the button tags that BuildContextMenu stores.
    ShowButtons();
    ToolBar->SetShowCaptions(options.ShowCaptions);
    BuildExportMenu();
    if (!Report()->ReportOptions()->Name.empty())
        SetCaption(Report()->ReportOptions()->Name);
    BuildContextMenu();
    if (UseRightToLeftAlignment())
        FlipChildren(true);
    UpdateControls();
    SetPopupMenu(RightMenu);
}

bool TrptPreviewForm::HasButton(TrptPreviewButton button) const
{
    // Buttons is a bit set and the enumerator is the bit's position: an enumerator of value 3
    // tests mask 8. Without a report no button counts as present.
    return Report() && (Report()->PreviewOptions()->Buttons & (1u << button));
}

// Combines the report's button set with the registered export filters: an export button needs both
// its bit and a filter that can serve it. The pbNo... bits work the other way round and hide
// something when set.
void TrptPreviewForm::ShowButtons()
{
    bool anyFilter = false;
    bool pdf = false;
    bool mail = false;
    const TrptExportFilterCollection& filters = ExportFilterRegistry();
    for (int i = 0; i < filters.Count(); ++i) {
        // Filters are recognised by class name, the same test BuildExportMenu uses to pick the
        // quick filters, so a visible PdfB or EmailB has a filter behind it once that menu is
        // built.
        const TrptCustomExportFilter* filter = filters.Items(i).Filter;
        anyFilter = true;
        pdf = pdf || filter->ClassName() == "TrptPDFExport";
        mail = mail || filter->ClassName() == "TrptMailExport";
    }
    const bool zoom = HasButton(pbZoom);
    PrintB->SetVisible(HasButton(pbPrint));
    OpenB->SetVisible(HasButton(pbLoad));
    SaveB->SetVisible(HasButton(pbSave));
    ExportB->SetVisible(HasButton(pbExport) && anyFilter);
    PdfB->SetVisible(HasButton(pbExportQuick) && pdf);
    EmailB->SetVisible(HasButton(pbExportQuick) && !HasButton(pbNoEmail) && mail);
    FindB->SetVisible(HasButton(pbFind));
    Sep1->SetVisible(zoom);
    ZoomPlusB->SetVisible(zoom);
    Sep3->SetVisible(zoom);
    ZoomMinusB->SetVisible(zoom);
    FullScreenBtn->SetVisible(zoom && !HasButton(pbNoFullScreen));
    OutlineB->SetVisible(HasButton(pbOutline));
    ThumbB->SetVisible(HasButton(pbOutline));
    PageSettingsB->SetVisible(HasButton(pbPageSetup));
    DesignerB->SetVisible(HasButton(pbEdit));
    // This separator would stand alone if both buttons were hidden, so it shows only while at
    // least one of them does. The two calls just above must come first.
    Sep2->SetVisible(PageSettingsB->Visible() || DesignerB->Visible());
    const bool navigator = HasButton(pbNavigator);
    for (gui::TControl* control : std::initializer_list<gui::TControl*>{Sep5, FirstB, PriorB, Sep4, NextB, LastB})
        control->SetVisible(navigator);
    frTBPanel1->SetVisible(!HasButton(pbNoClose));
}

// Makes one menu item per registered filter and remembers the PDF and mail filters for their quick
// buttons. It starts from an empty menu and null filters, so a repeated InitForm does not double
// the items or keep an old choice. If several filters have the same class name, the last one is
// kept.
void TrptPreviewForm::BuildExportMenu()
{
    ExportPopup->Items()->Clear();
    quickPdfFilter_ = nullptr;
    quickMailFilter_ = nullptr;
    const TrptExportFilterCollection& filters = ExportFilterRegistry();
    for (int i = 0; i < filters.Count(); ++i) {
        TrptCustomExportFilter* filter = filters.Items(i).Filter;
        auto* item = new gui::TMenuItem(ExportPopup);
        item->SetCaption(filter->GetFilterDescription() + "...");
        // The tag is the filter's index in the registry, and ExportMenuClick looks the filter up
        // by it. The order of the registry therefore has to stay the same while this menu is in
        // use.
        item->SetTag(i);
        item->OnClick = classes::TNotifyEvent::Of<&TrptPreviewForm::ExportMenuClick>(this);
        ExportPopup->Items()->Add(item);
        if (filter->ClassName() == "TrptPDFExport")
            quickPdfFilter_ = filter;
        else if (filter->ClassName() == "TrptMailExport" && !HasButton(pbNoEmail))
            quickMailFilter_ = filter;
    }
    ExportB->SetDropdownMenu(ExportPopup);
}

// Copies the visible push buttons from the start of the tool bar up to its second separator; the
// first separator becomes a menu line. Check buttons are passed over. Only appearance and handler
// are copied, so the enabled state has to come from UpdateControls afterwards.
void TrptPreviewForm::BuildContextMenu()
{
    gui::TMenuItem& items = *RightMenu->Items();
    // What an earlier InitForm copied goes; the drill-down items stay first.
    while (items.Count() > 3)
        items.Delete(items.Count() - 1);
    int separators = 0;
    for (int i = 0; i < ToolBar->ButtonCount(); ++i) {
        gui::TToolButton* button = ToolBar->Buttons(i);
        if (button->Style() == gui::tbsCheck)
            continue;
        if (button->Style() == gui::tbsSeparator || button->Style() == gui::tbsDivider) {
            // Separators count even when hidden, because visibility is tested only further down.
            // The cut therefore falls at the same place whatever buttons the report shows.
            if (++separators == 2)
                break;
            auto* line = new gui::TMenuItem(RightMenu);
            line->SetCaption("-");
            items.Add(line);
            continue;
        }
        // The hint serves as the menu caption, so a button without one would give a nameless item.
        if (!button->Visible() || button->Hint().empty())
            continue;
        auto* item = new gui::TMenuItem(RightMenu);
        item->SetCaption(button->Hint());
        item->SetImageIndex(button->ImageIndex());
        item->OnClick = button->OnClick;
        if (auto* menu = dynamic_cast<gui::TPopupMenu*>(button->DropdownMenu())) {
            for (int k = 0; k < menu->Items()->Count(); ++k) {
                const gui::TMenuItem& source = *menu->Items()->Items(k);
                auto* copy = new gui::TMenuItem(RightMenu);
                copy->SetCaption(source.Caption());
                // The copied tag keeps the filter index, so ExportMenuClick finds the same filter
                // from either menu.
                copy->SetTag(source.Tag());
                copy->OnClick = source.OnClick;
                item->Add(copy);
            }
        }
        items.Add(item);
        // Remembers where the button's copy sits: with three items kept at the front, the first
        // copy gets index 3. UpdateControls can thus read a tag of 0 as "no copy".
        button->SetTag(items.Count() - 1);
    }
}

void TrptPreviewForm::SetPositionDesigned()
{
    SetPosition(gui::poDesigned);
}

void TrptPreviewForm::AddExStyle(win::DWORD exStyle)
{
    // The new bits are added to the present extended style; writing exStyle alone would drop the
    // styles the window already has.
    win::SetWindowLong(Handle(), win::GWL_EXSTYLE, win::LONG(win::GetWindowLong(Handle(), win::GWL_EXSTYLE) | exStyle));
}

void TrptPreviewForm::Show()
{
    gui::TForm::Show();
}

gui::TModalResult TrptPreviewForm::ShowModal()
{
    return gui::TForm::ShowModal();
}

void TrptPreviewForm::Close()
{
    gui::TForm::Close();
}

void TrptPreviewForm::SetStatusText(const std::string& text, bool second)
{
    // Panel 0 is not reachable from here, because ShowPageStatus writes the page status there.
    gui::TStatusPanel& panel = *StatusBar->Panel(second ? 2 : 1);
    if (!(second && text.empty() && panel.Text().empty()))
        panel.SetText(text);
    // Messages are handled while the caller is still at work, so other handlers of this window,
    // CancelBClick among them, can run before this returns.
    rptProcessMessages();
}

// --- what the preview tells ---

bool TrptPreviewForm::Preparing() const
{
    return previewControl_->Running();
}

// Recomputes the enabled state from scratch, so it can be called at any time after FormCreate. The
// page commands need at least one page and no preparation under way; each state is passed on to
// the button's context menu copy.
void TrptPreviewForm::UpdateControls()
{
    const bool enabled = !Preparing() && previewControl_->PageCount() > 0;
    gui::TMenuItem& items = *RightMenu->Items();
    for (gui::TToolButton* button : {PrintB, OpenB, SaveB, ExportB, PdfB, EmailB, FindB, PageSettingsB}) {
        button->SetEnabled(enabled);
        button->SetDown(false);
        // A tag of 0 means the button has no copy; the upper bound guards against an index past
        // the end of the menu.
        if (button->Tag() > 0 && button->Tag() < items.Count())
            items.Items(button->Tag())->SetEnabled(enabled);
    }
    // Editing does not depend on the page count, so this button is handled apart from the others.
    DesignerB->SetEnabled(!Preparing() && Report() && Report()->PreviewOptions()->AllowEdit);
    const bool drillDown = !Preparing() && HasDrillDownGroups();
    ExpandMI->SetVisible(drillDown);
    CollapseMI->SetVisible(drillDown);
    N1->SetVisible(drillDown);
}

bool TrptPreviewForm::HasDrillDownGroups() const
{
    if (!Report())
        return false;
    for (TrptComponent* object : Report()->AllObjects())
        if (auto* header = dynamic_cast<TrptGroupHeader*>(object); header && header->DrillDown)
            return true;
    return false;
}

void TrptPreviewForm::UpdateZoomText()
{
    // The preview holds a factor and the box shows whole per cent: 1.25 becomes "125%", and 0.333
    // becomes "33%".
    ZoomCB->SetText(std::to_string(rtl::Round(previewControl_->Zoom() * 100)) + "%");
}

// Keeps the button's caption in step with CancelBClick, which cancels during a preparation and
// closes otherwise. When preparation ends, the report's last message in panel 2 is removed.
void TrptPreviewForm::PreparationChanged(bool preparing)
{
    CancelB->SetCaption(rptGetResources().Get(preparing ? "clCancel" : "clClose"));
    if (!preparing)
        StatusBar->Panel(2)->SetText({});
}

// Takes the button states from what the preview really shows, so they are also right when a side
// view was changed by something other than its button.
void TrptPreviewForm::SideViewChanged()
{
    OutlineB->SetDown(previewControl_->OutlineVisible());
    ThumbB->SetDown(previewControl_->ThumbnailVisible());
}

void TrptPreviewForm::ShowPageStatus(TrptPreview*, int pageNo)
{
    const int count = previewControl_->PageCount();
    // Before the engine's final pass the total is not settled, so the status gives just the number
    // of pages so far. Otherwise page number and count go into the "clPageOf" text in that order.
    TrptCustomEngine* engine = Report() ? Report()->Engine() : nullptr;
    std::string status;
    if (Preparing() && engine && !engine->FinalPass())
        status = rptGetResources().Get("clFirstPass") + " " + std::to_string(count);
    else
        status = rtl::Format(rptGetResources().Get("clPageOf"), {pageNo, count});
    StatusBar->Panel(0)->SetText(status);
    PageE->SetText(std::to_string(pageNo));
}

// --- commands ---

void TrptPreviewForm::PrintBClick(classes::TObject*)
{
    previewControl_->PrintPages();
    // The window is enabled again here, whatever state PrintPages left it in.
    SetEnabled(true);
}

void TrptPreviewForm::OpenBClick(classes::TObject*)
{
    previewControl_->LoadWithDialog();
    // The empty string in the other branch makes this expression a temporary copy, which the const
    // reference keeps alive to the end of the method.
    const std::string& name = Report() ? Report()->ReportOptions()->Name : std::string();
    SetCaption(name.empty() ? rptGetResourceById(100) : name);
}

void TrptPreviewForm::SaveBClick(classes::TObject*)
{
    previewControl_->SaveWithDialog();
}

void TrptPreviewForm::PdfBClick(classes::TObject*)
{
    // quickPdfFilter_ comes from BuildExportMenu and is null if no PDF filter was registered then;
    // ShowButtons hides the button in that case.
    previewControl_->ExportPages(quickPdfFilter_);
}

void TrptPreviewForm::EmailBClick(classes::TObject*)
{
    previewControl_->ExportPages(quickMailFilter_);
}

void TrptPreviewForm::ExportMenuClick(classes::TObject* sender)
{
    const auto* item = dynamic_cast<gui::TMenuItem*>(sender);
    const TrptExportFilterCollection& filters = ExportFilterRegistry();
    // The bounds are checked again at click time, because the registry may have become shorter
    // since the menu was built.
    if (item && item->Tag() >= 0 && item->Tag() < filters.Count())
        previewControl_->ExportPages(filters.Items(item->Tag()).Filter);
}

void TrptPreviewForm::FindBClick(classes::TObject*)
{
    previewControl_->FindText();
}

void TrptPreviewForm::ZoomPlusBClick(classes::TObject*)
{
    // One step is 25 percentage points, so 1.0 becomes 1.25. ZoomMinusBClick takes the same step
    // down.
    previewControl_->SetZoom(previewControl_->Zoom() + 0.25);
}

void TrptPreviewForm::ZoomMinusBClick(classes::TObject*)
{
    previewControl_->SetZoom(previewControl_->Zoom() - 0.25);
}

void TrptPreviewForm::FullScreenBtnClick(classes::TObject*)
{
    ToggleFullScreen();
}

void TrptPreviewForm::OutlineBClick(classes::TObject*)
{
    // Down is read as the click left it; SideViewChanged later sets it from the preview's own
    // state.
    previewControl_->SetOutlineVisible(OutlineB->Down());
}

void TrptPreviewForm::ThumbBClick(classes::TObject*)
{
    previewControl_->SetThumbnailVisible(ThumbB->Down());
}

void TrptPreviewForm::PageSettingsBClick(classes::TObject*)
{
    previewControl_->PageSetupDialog();
}

void TrptPreviewForm::DesignerBClick(classes::TObject*)
{
    previewControl_->EditPage();
}

void TrptPreviewForm::DesignerBContextPopup(classes::TObject*, win::POINT, bool& handled)
{
    // The window's own context menu stays closed.
    handled = true;
    // The button's lower left corner in screen coordinates, so the menu opens beneath the button
    // and not at the mouse.
    const win::POINT below = DesignerB->ClientToScreen(win::POINT{0, DesignerB->Height()});
    HiddenMenu->Popup(below.x, below.y);
}

void TrptPreviewForm::ShowTemplateMIClick(classes::TObject*)
{
    previewControl_->EditTemplate();
}

void TrptPreviewForm::FirstBClick(classes::TObject*)
{
    previewControl_->FirstPage();
}

void TrptPreviewForm::PriorBClick(classes::TObject*)
{
    previewControl_->PriorPage();
}

void TrptPreviewForm::NextBClick(classes::TObject*)
{
    previewControl_->NextPage();
}

void TrptPreviewForm::LastBClick(classes::TObject*)
{
    previewControl_->LastPage();
}

// FormCloseQuery refuses to close while a report prepares, so in that state the button cancels and
// leaves the window open; closing takes another press.
void TrptPreviewForm::CancelBClick(classes::TObject*)
{
    if (Preparing())
        previewControl_->CancelPreparation();
    else
        Close();
}

void TrptPreviewForm::CollapseMIClick(classes::TObject*)
{
    SetDrillDown(false);
}

void TrptPreviewForm::ExpandMIClick(classes::TObject*)
{
    SetDrillDown(true);
}

// Writes the wanted state into each drill-down group header and then has the report prepared
// again. The flags must be set before RebuildReport, since the new pages are to show them.
void TrptPreviewForm::SetDrillDown(bool expand)
{
    if (!Report())
        return;
    previewControl_->LockPreview();
    for (TrptComponent* object : Report()->AllObjects())
        if (auto* header = dynamic_cast<TrptGroupHeader*>(object); header && header->DrillDown)
            header->ExpandDrillDown = expand;
    Report()->EngineList().Clear();
    previewControl_->RebuildReport();
}

// --- zoom and page boxes ---

void TrptPreviewForm::ZoomCBSelect(classes::TObject*)
{
    ApplyZoomText();
}

void TrptPreviewForm::ZoomCBKeyPress(classes::TObject*, char& key)
{
    // Enter applies the text, and the zeroed key stops the edit box from handling Enter itself.
    if (key == '\r') {
        ApplyZoomText();
        key = 0;
    }
}

void TrptPreviewForm::ApplyZoomText()
{
    if (previewControl_->CanFocus())
        previewControl_->SetFocus();
    // The item index alone is not enough, because the typed text can differ from the item last
    // chosen: after "page width" someone may type "80%". A mode is taken only if the text still
    // equals its item; here the number 0.8 is used instead. The list's percentages, such as
    // "150%", also go through rptZoomFromText.
    const int item = ZoomCB->ItemIndex();
    const std::string text = ZoomCB->Text();
    if (item == kZoomPageWidthItem && text == ZoomCB->Items()->Strings(item)) {
        previewControl_->SetZoomMode(zmPageWidth);
    } else if (item == kZoomWholePageItem && text == ZoomCB->Items()->Strings(item)) {
        previewControl_->SetZoomMode(zmWholePage);
    } else if (double zoom = 0; rptZoomFromText(text, zoom)) {
        previewControl_->SetZoom(zoom);
    }
    // Also after text that is no number: the box shows the zoom that stays.
    win::PostMessage(Handle(), WM_UPDATEZOOM, 0, 0);
}

// Lets digits and control characters such as backspace through and swallows the rest. The cast to
// unsigned char matters where char is signed: bytes from 128 up would be negative there and pass
// as control characters.
void TrptPreviewForm::PageEKeyPress(classes::TObject*, char& key)
{
    if (key == '\r') {
        ApplyPageText();
        key = 0;
    } else if (static_cast<unsigned char>(key) >= ' ' && (key < '0' || key > '9')) {
        key = 0;
    }
}

void TrptPreviewForm::ApplyPageText()
{
    const std::string text = rtl::Trim(PageE->Text());
    int page = 0;
    // At most nine digits are accepted, so the largest value is 999999999, which fits a 32-bit int
    // and keeps std::stoi from throwing. A sign or an inner blank makes the text no number.
    const bool number = !text.empty() && text.size() < 10 && text.find_first_not_of("0123456789") == std::string::npos;
    if (number) {
        page = std::stoi(text);
        previewControl_->SetPageNo(page);
    }
    // Reads the page back from the preview, so the box shows the page really reached, also when
    // the text was refused.
    PageE->SetText(std::to_string(previewControl_->PageNo()));
    if (previewControl_->CanFocus())
        previewControl_->SetFocus();
}

// --- window ---

void TrptPreviewForm::ToggleFullScreen()
{
    fullScreen_ = !fullScreen_;
    if (fullScreen_) {
        ToolBar->SetVisible(false);
        StatusBar->SetVisible(false);
        // Border and window state must be saved before the two calls below overwrite them; the way
        // back restores exactly these values.
        savedBorderStyle_ = BorderStyle();
        savedWindowState_ = WindowState();
        SetBorderStyle(gui::bsNone);
        SetWindowState(gui::wsMaximized);
    } else {
        SetBorderStyle(savedBorderStyle_);
        SetWindowState(savedWindowState_);
        ToolBar->SetVisible(true);
        StatusBar->SetVisible(true);
    }
}

// A double click only leaves full screen; it never enters it.
void TrptPreviewForm::PreviewDblClick(classes::TObject*)
{
    if (fullScreen_)
        ToggleFullScreen();
}

void TrptPreviewForm::FormKeyDown(classes::TObject*, win::WORD& key, gui::TShiftState)
{
    // A key that is handled here is set to 0, so that it is not processed a second time by the
    // focused control.
    switch (key) {
    case win::VK_ESCAPE:
        // Full screen hides the window's own ways out: Escape first gives them back.
        if (fullScreen_)
            ToggleFullScreen();
        else
            CancelBClick(CancelB);
        key = 0;
        break;
    case win::VK_F11:
        ToggleFullScreen();
        key = 0;
        break;
    case win::VK_F1:
        rptGetResources().ShowHelp(this);
        key = 0;
        break;
    default:
        break;
    }
}

bool TrptPreviewForm::DoMouseWheel(gui::TShiftState shift, int wheelDelta, win::POINT)
{
    // The wheel scrolls the preview wherever the mouse or the focus is, and the Ctrl state is
    // passed along. Returning true marks the message as handled.
    previewControl_->WheelScroll(wheelDelta, false, gui::Has(shift, gui::ssCtrl));
    return true;
}

void TrptPreviewForm::FormResize(classes::TObject*)
{
    // The lines below address panels 0 to 2, so all three have to exist.
    if (StatusBar->Panels()->Count() < 3)
        return;
    // A client width of 1000 leaves 800 after the page status, so panels 1 and 2 get 400 each.
    const int rest = rtl::Round((ClientWidth() - kPageStatusWidth) / 2.0);
    StatusBar->Panel(0)->SetWidth(kPageStatusWidth);
    StatusBar->Panel(1)->SetWidth(rest);
    StatusBar->Panel(2)->SetWidth(rest);
}

void TrptPreviewForm::FormCloseQuery(classes::TObject*, bool& canClose)
{
    canClose = !Preparing();
}

void TrptPreviewForm::FormClose(classes::TObject*, gui::TCloseAction& action)
{
    // Without the flag the action stays as it came in, and the form's owner keeps the window.
    if (ReleaseOnClose)
        action = gui::caFree;
}

void TrptPreviewForm::DoClose(gui::TCloseAction& action)
{
    // The inherited close runs first, so the close action is settled before the report's own
    // handler is told.
    gui::TForm::DoClose(action);
    if (Report() && Report()->OnClosePreview)
        Report()->OnClosePreview(this);
}

// WM_UPDATEZOOM and a redirected minimise end here; everything else, including a handled
// WM_ACTIVATEAPP, still reaches the inherited procedure.
void TrptPreviewForm::WndProc(win::TMessage& message)
{
    switch (message.Msg) {
    case WM_UPDATEZOOM:
        UpdateZoomText();
        return;
    // WParam is nonzero when the program is being activated. HandleAllocated is asked before
    // Handle, so the minimised test runs only on a main window that already exists.
    case win::WM_ACTIVATEAPP: {
        // Coming back to a minimised program brings this window back with it.
        gui::TCustomForm* main = gui::Application() ? gui::Application()->MainForm() : nullptr;
        if (message.WParam && main && main != this && main->HandleAllocated() && win::IsIconic(main->Handle())) {
            gui::Application()->Restore();
            win::SetActiveWindow(Handle());
        }
        break;
    }
    // Windows uses the low four bits of this WParam itself, hence the mask: 0xF022 & 0xFFF0 gives
    // 0xF020, which is SC_MINIMIZE. The whole program is minimised instead, and the return keeps
    // the inherited procedure from minimising this window as well.
    case win::WM_SYSCOMMAND:
        // A modal preview cannot be minimised on its own: the windows it disabled would stay behind.
        if ((message.WParam & 0xFFF0) == win::SC_MINIMIZE && Modal() && gui::Application()) {
            gui::Application()->Minimize();
            message.Result = 0;
            return;
        }
        break;
    default:
        break;
    }
    gui::TForm::WndProc(message);
}

namespace detail {

// Registers the control classes by name, which has to happen before a stored form that uses them
// is loaded.
void InitializePreviewForm()
{
    classes::RegisterClass(TrptTBPanel::StaticClass());
    classes::RegisterClass(TrptComboBox::StaticClass());
    classes::RegisterClass(TrptPreview::StaticClass());
}

// Takes the classes out again in the reverse order of their registration.
void FinalizePreviewForm()
{
    classes::UnRegisterClass(TrptPreview::StaticClass());
    classes::UnRegisterClass(TrptComboBox::StaticClass());
    classes::UnRegisterClass(TrptTBPanel::StaticClass());
}

}  // namespace detail

}  // namespace report
