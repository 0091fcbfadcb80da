/*
 * Runs the preview pane: a main page view, with an outline tree or a strip of thumbnails beside
 * it. InitPreview attaches the report's pages; changes of zoom, size or side view end in
 * UpdatePages, which works out the zoom, refills the page lists and restores the scroll place. The
 * page number counts from 1, with 0 for no pages, and StorePageNo copies it to both views and the
 * prepared pages, while the views' scroll calls count from 0. Between LockPreview and
 * UnlockPreview, UpdatePages does nothing.
 */
#include "report/preview/rptPreview.h"

#include "platform/gdi/SystemInfo.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/Menus.h"
#include "platform/gui/controls/Panel.h"
#include "platform/gui/controls/Splitter.h"
#include "platform/gui/controls/StdCtrls.h"
#include "platform/gui/controls/TreeView.h"
#include "platform/win/Input.h"
#include "platform/wintypes/Messages.h"
#include "report/model/rptCustomOutline.h"
#include "report/model/rptCustomPreviewPages.h"
#include "report/model/rptReport.h"
#include "report/model/rptRes.h"
#include "report/preview/rptPreviewForm.h"
#include "report/preview/rptPreviewWorkspace.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {

// The lower limit for SetZoom, and the fallback when a fitted zoom is not above zero. The fitting
// modes may otherwise go below it.
constexpr double kMinZoom = 0.25;
// Page rectangles are 32-bit pixels: a larger zoom over many pages would overflow them.
constexpr double kMaxZoom = 20;
// Pixels kept free when a page is fitted, taken off the width as well as the height.
constexpr int kMargin = 26;
constexpr int kWheelStep = 20;
constexpr int kKeyStep = 8;
constexpr int kKeyPage = 300;

}  // namespace

TrptPreview::TrptPreview(classes::TComponent* owner) : gui::TCustomControl(owner)
{
    // Should this already bring on a Resize, UpdatePages returns while there are no pages, before
    // it touches the views made below.
    SetBounds(0, 0, 100, 100);

    // The controls made here are owned by the preview, which frees them, so plain pointers are
    // enough.
    outlineTree_ = new gui::TTreeView(this);
    outlineTree_->SetParent(this);
    outlineTree_->SetAlign(gui::alLeft);
    outlineTree_->SetBorderStyle(gui::bsNone);
    outlineTree_->SetHideSelection(false);
    outlineTree_->SetReadOnly(true);
    outlineTree_->OnClick = gui::TNotifyEvent::Of<&TrptPreview::OutlineClick>(this);
    outlinePopup_ = new gui::TPopupMenu(this);
    outlinePopup_->SetImages(rptGetResources().PreviewButtonIcons());
    auto* collapse = new gui::TMenuItem(outlinePopup_);
    collapse->SetCaption(rptGetResourceById(601));
    collapse->SetImageIndex(13);
    collapse->OnClick = classes::TNotifyEvent::Of<&TrptPreview::CollapseAllClick>(this);
    outlinePopup_->Items()->Add(collapse);
    auto* expand = new gui::TMenuItem(outlinePopup_);
    expand->SetCaption(rptGetResourceById(600));
    expand->SetImageIndex(14);
    expand->OnClick = classes::TNotifyEvent::Of<&TrptPreview::ExpandAllClick>(this);
    outlinePopup_->Items()->Add(expand);
    outlineTree_->SetPopupMenu(outlinePopup_);
    outlineTree_->SetVisible(false);

    thumbnails_ = new TrptPreviewWorkspace(this);
    thumbnails_->SetParent(this);
    thumbnails_->SetAlign(gui::alLeft);
    thumbnails_->SetVisible(false);
    // A tenth of the page's size: a page 800 pixels wide shows about 80 wide. The preview's own
    // zoom never applies to this view.
    thumbnails_->SetZoom(0.1);
    thumbnails_->ThumbnailMode = true;
    // Both views report to the same handler, so a page picked in either one becomes current in
    // both.
    thumbnails_->OnPageSelected = TrptPageSelectedEvent::Of<&TrptPreview::PageSelected>(this);

    splitter_ = new gui::TSplitter(this);
    splitter_->SetParent(this);
    splitter_->SetAlign(gui::alLeft);
    splitter_->SetWidth(4);
    splitter_->SetVisible(false);
    splitter_->OnMoved = classes::TNotifyEvent::Of<&TrptPreview::SplitterMoved>(this);

    workspace_ = new TrptPreviewWorkspace(this);
    workspace_->SetParent(this);
    // The main view takes the space that the side views and the splitter leave.
    workspace_->SetAlign(gui::alClient);
    workspace_->OnPageSelected = TrptPageSelectedEvent::Of<&TrptPreview::PageSelected>(this);
    workspace_->OnButtonUp = classes::TNotifyEvent::Of<&TrptPreview::WorkspaceButtonUp>(this);
    workspace_->OnDblClick = classes::TNotifyEvent::Of<&TrptPreview::WorkspaceDblClick>(this);

    messagePanel_ = new gui::TPanel(this);
    messagePanel_->SetParent(this);
    messagePanel_->SetVisible(false);
    messagePanel_->SetBounds(0, 0, 260, 75);
    messageLabel_ = new gui::TLabel(this);
    messageLabel_->SetParent(messagePanel_);
    messageLabel_->SetAutoSize(false);
    messageLabel_->SetAlignment(gui::taCenter);
    messageLabel_->SetBounds(4, 20, 255, 20);
    cancelButton_ = new gui::TButton(this);
    cancelButton_->SetParent(messagePanel_);
    cancelButton_->SetBounds(92, 44, 75, 25);
    cancelButton_->SetCaption(rptGetResources().Get("clCancel"));
    cancelButton_->SetVisible(false);
    cancelButton_->OnClick = classes::TNotifyEvent::Of<&TrptPreview::CancelClick>(this);

    // Sets the tree and the thumbnails together, so both have to exist by now.
    SetOutlineWidth(120);
}

TrptPreview::~TrptPreview() = default;

namespace {

const classes::TTypeInfo& PageChangedEventType()
{
    static const classes::TTypeInfo type = classes::MethodType<void(TrptPreview*, int)>("TrptPageChangedEvent");
    return type;
}

}  // namespace

const classes::TClassInfo& TrptPreview::StaticClass()
{
    using P = TrptPreview;
    static const classes::TClassInfo info("TrptPreview", &gui::TCustomControl::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<P>(c)
            .Property("ActiveFrameColor", gui::ColorType(), &P::ActiveFrameColor, &P::SetActiveFrameColor)
            .Default(8405024)
            .Property("BackColor", gui::ColorType(), &P::BackColor, &P::SetBackColor).Default(8421504)
            .Property("FrameColor", gui::ColorType(), &P::FrameColor, &P::SetFrameColor).Default(0)
            .Property("BorderStyle", gui::FormBorderStyleType(), &P::BorderStyle, &P::SetBorderStyle)
            .Default(gui::bsSingle)
            .Property("OutlineColor", gui::ColorType(), &P::OutlineColor, &P::SetOutlineColor).Default(gui::clWindow)
            .Property("OutlineVisible", &P::OutlineVisible, &P::SetOutlineVisible)
            .Property("OutlineWidth", &P::OutlineWidth, &P::SetOutlineWidth)
            .Property("ThumbnailVisible", &P::ThumbnailVisible, &P::SetThumbnailVisible)
            .Property("UseReportHints", &P::ReportHints, &P::SetReportHints).Default(1)
            .Property("OnPageChanged", PageChangedEventType(), &P::OnPageChanged);
    });
    return info;
}

TrptPreviewHost* TrptPreview::Host() const
{
    // Null when the owner is no host, as with a preview placed on some other window; callers test
    // for it.
    return dynamic_cast<TrptPreviewHost*>(Owner());
}

TrptPreviewOptions* TrptPreview::Options() const
{
    return Report() ? Report()->PreviewOptions() : nullptr;
}

bool TrptPreview::HasButton(TrptPreviewButton button) const
{
    // The button's value is a bit number: button 3 tests the mask 8. Without a report there are no
    // options, and the answer is false.
    return Options() && (Options()->Buttons & (1u << button));
}

// --- attaching ---

void TrptPreview::InitPreview()
{
    workspace_->SetPreviewPages(PreviewPages());
    thumbnails_->SetPreviewPages(PreviewPages());
    ResetSearch();
    workspace_->SetDoubleBuffered(true);
    if (TrptPreviewOptions* options = Options()) {
        SetOutlineWidth(options->OutlineWidth);
        // The outline comes before the thumbnails: showing one turns the other off, so when the
        // options ask for both, the thumbnails win.
        SetOutlineVisible(options->OutlineVisible);
        SetThumbnailVisible(options->ThumbnailVisible);
        // Written straight to the fields. SetZoom would reset the mode to zmDefault, and each
        // setter would lay the pages out again; UpdatePages below does that once for both.
        zoomMode_ = options->ZoomMode;
        zoom_ = options->Zoom;
    }
    // The report's window mirrors itself whole; a preview placed on a window of its own mirrors here.
    if (!dynamic_cast<TrptPreviewForm*>(Owner()) && UseRightToLeftAlignment())
        FlipChildren(true);
    // The layout has to be there before FirstPage, which scrolls to a page's top.
    UpdatePages();
    UpdateOutline();
    FirstPage();
}

void TrptPreview::ReportDetached()
{
    // The views let go of the pages first, so that a later paint cannot reach pages that are no
    // longer attached.
    workspace_->SetPreviewPages(nullptr);
    thumbnails_->SetPreviewPages(nullptr);
    workspace_->ClearPages();
    thumbnails_->ClearPages();
    outlineTree_->Items()->Clear();
    running_ = false;
    StorePageNo(0);
    workspace_->Invalidate();
    thumbnails_->Invalidate();
}

// Run when a report is attached, so that a search in its pages does not go on from a place found
// in the pages before.
void TrptPreview::ResetSearch()
{
    TrptSearchState& state = SearchState();
    state.Found = false;
    state.LastFoundRecord = -1;
    workspace_->SearchPage = 0;
    findNextAllowed_ = false;
}

// --- pages and zoom ---

int TrptPreview::PageCount() const
{
    return PreviewPages() ? PreviewPages()->GetPageCount() : 0;
}

void TrptPreview::FirstPage()
{
    SetPageNo(1);
}

void TrptPreview::PriorPage()
{
    SetPageNo(pageNo_ - 1);
}

void TrptPreview::NextPage()
{
    SetPageNo(pageNo_ + 1);
}

void TrptPreview::LastPage()
{
    SetPageNo(PageCount());
}

void TrptPreview::SetPageNo(int pageNo)
{
    const int count = PageCount();
    // With 7 pages, PriorPage on page 1 asks for 0 and stays on 1, and NextPage on 7 asks for 8
    // and stays on 7. No pages give 0, tested apart because clamp needs its lower limit not to be
    // above the upper one.
    pageNo = count == 0 ? 0 : std::clamp(pageNo, 1, count);
    const bool changed = pageNo != pageNo_;
    // Stored before the views are drawn, so that they draw with the new number.
    StorePageNo(pageNo);
    if (changed) {
        workspace_->DrawWorkspace(true);
        if (thumbnails_->Visible())
            thumbnails_->DrawWorkspace(true);
    }
    // Scrolling can make a view report a selected page. While this flag is set PageSelected
    // ignores that, which would otherwise call back into this method.
    settingPage_ = true;
    workspace_->ScrollToPageTop(pageNo - 1);
    if (thumbnails_->Visible())
        thumbnails_->ScrollToPageTop(pageNo - 1);
    settingPage_ = false;
    // Fired even when the number is the same as before, so handlers must bear repeated calls.
    FirePageChanged();
}

void TrptPreview::StorePageNo(int pageNo)
{
    pageNo_ = pageNo;
    workspace_->PageNo = pageNo;
    thumbnails_->PageNo = pageNo;
    if (PreviewPages())
        PreviewPages()->PreviewPageNo = pageNo;
}

void TrptPreview::FirePageChanged()
{
    if (OnPageChanged)
        OnPageChanged(this, pageNo_);
}

void TrptPreview::ScrollToPage(int pageNo, int top)
{
    // Moves the view only: the current page number is not set here. A number past the end goes to
    // the last page.
    const int count = PageCount();
    if (count == 0)
        return;
    workspace_->ScrollToPagePosition(std::clamp(pageNo, 1, count) - 1, top);
}

void TrptPreview::WorkspaceButtonUp(classes::TObject*)
{
    // The workspace covers the preview, so its clicks are passed on as the preview's own.
    Click();
}

void TrptPreview::WorkspaceDblClick(classes::TObject*)
{
    DblClick();
}

void TrptPreview::PageSelected(classes::TObject*, int pageNo)
{
    // A selection made by SetPageNo's own scrolling is dropped here.
    if (!settingPage_)
        SetPageNo(pageNo);
}

void TrptPreview::SetZoom(double value)
{
    // NaN is tested first, because clamp would let it through. Otherwise 0.1 becomes 0.25 and 50
    // becomes 20.
    zoom_ = std::isnan(value) ? kMinZoom : std::clamp(value, kMinZoom, kMaxZoom);
    // An explicit zoom ends a fitting mode, which would replace the value in the next UpdatePages.
    zoomMode_ = zmDefault;
    UpdatePages();
}

void TrptPreview::SetZoomMode(TrptZoomMode value)
{
    zoomMode_ = value;
    UpdatePages();
}

void TrptPreview::WheelScroll(int delta, bool horizontal, bool zoomKey)
{
    if (delta == 0)
        return;
    // Only the direction counts, so a large delta moves no further than a small one.
    const int sign = delta > 0 ? 1 : -1;
    if (zoomKey) {
        // From 1 a step up gives 1.1. The wheel stops at 0.3, a little above the limit of SetZoom,
        // and going through SetZoom it ends a fitting mode.
        SetZoom(std::max(zoom_ + sign * 0.1, 0.3));
    } else if (horizontal) {
        // A positive delta moves towards the start, so it is subtracted.
        workspace_->SetHPos(workspace_->HPos() - sign * kWheelStep);
    } else {
        workspace_->SetVPos(workspace_->VPos() - sign * kWheelStep);
    }
}

int TrptPreview::ArrangeWidth(const TrptPreviewWorkspace& workspace)
{
    // Room for the vertical bar is taken off whether or not it shows: a view 800 wide with a bar
    // of 17 leaves 757.
    return workspace.Width() - win::GetSystemMetrics(win::SM_CXVSCROLL) - kMargin;
}

void TrptPreview::ApplyZoomMode(double w, double h)
{
    // For a whole page the tighter side decides. A page of 794 x 1123 in a space of 1000 x 800 has
    // ratios 0.79 and 1.40, so the height rules: (800 - 26) / 1123 gives about 0.69. The last two
    // modes keep the zoom as it is.
    switch (zoomMode_) {
    case zmWholePage:
        // The height that shows: the horizontal bar, always there, and the border take theirs, as the
        // vertical bar's width is taken from the width.
        if (h / ClientHeight() >= w / ClientWidth())
            zoom_ = (workspace_->ClientHeight() - kMargin) / h;
        else
            zoom_ = ArrangeWidth(*workspace_) / w;
        break;
    case zmPageWidth:
        zoom_ = ArrangeWidth(*workspace_) / w;
        break;
    case zmDefault:
    case zmManyPages:
        break;
    }
    // A workspace too small for the margins gives no page size at all.
    if (!(zoom_ > 0))
        zoom_ = kMinZoom;
    // Limits the fitted zoom as well: a page 10 wide in 757 pixels would ask for 75.7 and gets 20.
    zoom_ = std::min(zoom_, kMaxZoom);
}

void TrptPreview::FillPageLists()
{
    // The zoom goes in ahead of the sizes, which are handed over unscaled.
    workspace_->SetZoom(zoom_);
    thumbnails_->SetZoom(0.1);
    workspace_->ClearPages();
    thumbnails_->ClearPages();
    for (int i = 0; i < PageCount(); ++i) {
        const win::POINT size = PreviewPages()->GetPageSize(i);
        workspace_->AddPageSize(size.x, size.y);
        // While a report is running the thumbnails are emptied and not refilled, so only the main
        // view follows its pages.
        if (!running_)
            thumbnails_->AddPageSize(size.x, size.y);
    }
    workspace_->ArrangePages(ArrangeWidth(*workspace_));
    if (!running_)
        thumbnails_->ArrangePages(ArrangeWidth(*thumbnails_));
}

void TrptPreview::UpdatePages()
{
    // A call made while locked is not remembered; UnlockPreview makes up for it by calling this
    // method itself.
    if (locked_ || PageCount() == 0)
        return;
    findNextAllowed_ = false;
    SearchState().Found = false;
    workspace_->ForgetSearchedPage();
    // The current page's size sets the zoom for all pages; with no current page the first one
    // serves.
    const win::POINT size = PreviewPages()->GetPageSize(std::max(pageNo_, 1) - 1);
    // Keeps a zero height away from ApplyZoomMode, which may divide by it.
    if (size.y == 0)
        return;
    ApplyZoomMode(size.x, size.y);
    thumbnails_->SetDoubleBuffered(true);
    FillPageLists();
    thumbnails_->SetDoubleBuffered(false);
    // The scroll place is read before the ranges are renewed and set again after, since new ranges
    // can move it.
    const int h = workspace_->HPos();
    const int v = workspace_->VPos();
    workspace_->UpdateScrollRanges();
    thumbnails_->UpdateScrollRanges();
    workspace_->SetHPos(h);
    workspace_->SetVPos(v);
    // In this mode the view goes to the top of the current page instead of the old scroll place,
    // so the page is seen whole.
    if (zoomMode_ == zmWholePage)
        workspace_->ScrollToPageTop(pageNo_ - 1);
    if (!refreshing_) {
        workspace_->Invalidate();
        thumbnails_->Invalidate();
        // Told last, when the zoom is final.
        if (TrptPreviewHost* host = Host())
            host->UpdateZoomText();
    }
}

void TrptPreview::Resize()
{
    gui::TCustomControl::Resize();
    // The fitted zoom and the rows both depend on the size, so each resize lays the pages out
    // again.
    UpdatePages();
}

void TrptPreview::SplitterMoved(classes::TObject*)
{
    UpdatePages();
}

// --- outline ---

void TrptPreview::UpdateOutline()
{
    gui::TTreeNodes& nodes = *outlineTree_->Items();
    nodes.BeginUpdate();
    nodes.Clear();
    if (PreviewPages() && PreviewPages()->Outline()) {
        // The outline keeps a current level of its own, which has to be the root before
        // AddOutlineLevel starts reading.
        PreviewPages()->Outline()->LevelRoot();
        AddOutlineLevel(nullptr, 0);
        // An empty pane would look as if it failed: once the report is prepared, it says that the report
        // made no entries, in a line that leads nowhere.
        if (!nodes.GetFirstNode() && PageCount() > 0)
            nodes.AddChild(nullptr, rptGetResourceById(153))->SetImageIndex(0);
        if (Options() && Options()->OutlineExpand)
            outlineTree_->FullExpand();
        if (gui::TTreeNode* first = nodes.GetFirstNode())
            outlineTree_->SetTopItem(first);
    }
    // Updating ends before the note is fitted, because the fit measures the laid out line.
    nodes.EndUpdate();
    FitOutlineNote();
}

void TrptPreview::FitOutlineNote()
{
    // The note is the pane's only line, the one that leads to no page.
    gui::TTreeNode* note = outlineTree_->Items()->GetFirstNode();
    // Image index 0 marks the note; a real entry holds its page plus one.
    if (!outlineVisible_ || !HandleAllocated() || !note || note->ImageIndex() != 0)
        return;
    // The lines are laid out by the pane's window, made here if the pane has not been shown yet.
    outlineTree_->HandleNeeded();
    constexpr int kNoteMargin = 4;
    const int needed = note->DisplayRect(true).right + kNoteMargin;
    // The pane is only ever widened here. A note ending at 150 needs 154, so a width of 120 grows
    // and one of 200 stays.
    if (needed <= OutlineWidth())
        return;
    SetOutlineWidth(needed);
    // The splitter is moved along, or it would stay at the pane's old edge. On the right, a
    // preview 800 wide with a pane of 154 and a splitter of 4 puts it at 642.
    if (splitter_->Visible())
        splitter_->SetLeft(outlineTree_->Align() == gui::alLeft ? needed : Width() - needed - splitter_->Width());
}

void TrptPreview::AddOutlineLevel(gui::TTreeNode* parent, int depth)
{
    // A damaged prepared report could nest without end; no outline a report makes is this deep.
    constexpr int kDeepest = 1000;
    if (depth > kDeepest)
        return;
    TrptCustomOutline& outline = *PreviewPages()->Outline();
    const int count = outline.GetItemCount();
    for (int i = 0; i < count; ++i) {
        std::string text;
        int page = 0;
        int top = 0;
        outline.ReadItem(i, text, page, top);
        gui::TTreeNode* node = outlineTree_->Items()->AddChild(parent, text);
        // The tree's image and state indexes carry the target instead of pictures: the page,
        // counted from 1, and the place on it. An entry for page 0 at 250 makes OutlineClick call
        // ScrollToPage(1, 250).
        node->SetImageIndex(page + 1);
        node->SetStateIndex(top);
        // Entering and leaving must stay paired, or the next ReadItem would read from the wrong
        // level.
        outline.EnterItem(i);
        AddOutlineLevel(node, depth + 1);
        outline.LevelUp();
    }
}

void TrptPreview::OutlineClick(classes::TObject*)
{
    gui::TTreeNode* node = outlineTree_->Selected();
    // Nothing selected, or the note, leads nowhere.
    if (!node || node->ImageIndex() < 1)
        return;
    ScrollToPage(node->ImageIndex(), node->StateIndex());
    // The focus moves from the tree to the preview, so that its scrolling keys work after the
    // click.
    if (CanFocus())
        SetFocus();
}

void TrptPreview::CollapseAllClick(classes::TObject*)
{
    outlineTree_->FullCollapse();
}

void TrptPreview::ExpandAllClick(classes::TObject*)
{
    outlineTree_->FullExpand();
    // Expanding can leave the tree scrolled, so its first line is brought back to the top.
    if (gui::TTreeNode* first = outlineTree_->Items()->GetFirstNode())
        outlineTree_->SetTopItem(first);
}

// --- side views ---

gui::TColor TrptPreview::OutlineColor() const
{
    return outlineTree_->Color();
}

void TrptPreview::SetOutlineColor(gui::TColor value)
{
    outlineTree_->SetColor(value);
}

bool TrptPreview::OutlineVisible() const
{
    return outlineVisible_;
}

void TrptPreview::SetOutlineVisible(bool value)
{
    const bool changed = value != outlineVisible_;
    outlineVisible_ = value;
    if (value)
        thumbnailVisible_ = false;
    // The side views change before the pages are laid out, because the layout uses the width left
    // to the main view.
    ShowSideViews();
    if (changed)
        UpdatePages();
}

bool TrptPreview::ThumbnailVisible() const
{
    return thumbnailVisible_;
}

void TrptPreview::SetThumbnailVisible(bool value)
{
    const bool changed = value != thumbnailVisible_;
    thumbnailVisible_ = value;
    if (value)
        outlineVisible_ = false;
    ShowSideViews();
    if (value) {
        // The ranges are renewed first, so that the scroll to the current page has its full reach.
        thumbnails_->UpdateScrollRanges();
        thumbnails_->ScrollToPageTop(pageNo_ - 1);
    }
    if (changed)
        UpdatePages();
}

void TrptPreview::ShowSideViews()
{
    // Right to left the side views stand on the right, and the three controls must share one side.
    const gui::TAlign side = workspace_->RightToLeft ? gui::alRight : gui::alLeft;
    outlineTree_->SetAlign(side);
    thumbnails_->SetAlign(side);
    splitter_->SetAlign(side);
    outlineTree_->SetVisible(outlineVisible_);
    thumbnails_->SetVisible(thumbnailVisible_);
    splitter_->SetVisible(outlineVisible_ || thumbnailVisible_);
    // The splitter sits beside the view it sizes.
    if (splitter_->Visible())
        splitter_->SetLeft(side == gui::alLeft ? OutlineWidth() : Width() - OutlineWidth() - splitter_->Width());
    FitOutlineNote();
    if (TrptPreviewHost* host = Host())
        host->SideViewChanged();
}

int TrptPreview::OutlineWidth() const
{
    return outlineTree_->Width();
}

void TrptPreview::SetOutlineWidth(int value)
{
    outlineTree_->SetWidth(value);
    // Both side views get the same width at run time, so OutlineWidth places the splitter for
    // either of them. In a designer only the tree follows.
    if (!(ComponentState() & classes::csDesigning))
        thumbnails_->SetWidth(value);
}

// --- colours and border ---

gui::TColor TrptPreview::ActiveFrameColor() const
{
    return workspace_->ActiveFrameColor;
}

void TrptPreview::SetActiveFrameColor(gui::TColor value)
{
    // Goes to the main view alone, unlike the back and frame colours, which both views take.
    workspace_->ActiveFrameColor = value;
    workspace_->Invalidate();
}

gui::TColor TrptPreview::BackColor() const
{
    return workspace_->BackColor;
}

void TrptPreview::SetBackColor(gui::TColor value)
{
    workspace_->BackColor = value;
    thumbnails_->BackColor = value;
    workspace_->Invalidate();
    thumbnails_->Invalidate();
}

gui::TColor TrptPreview::FrameColor() const
{
    return workspace_->FrameColor;
}

void TrptPreview::SetFrameColor(gui::TColor value)
{
    workspace_->FrameColor = value;
    thumbnails_->FrameColor = value;
    workspace_->Invalidate();
    thumbnails_->Invalidate();
}

void TrptPreview::SetBorderStyle(gui::TFormBorderStyle value)
{
    if (value == borderStyle_)
        return;
    borderStyle_ = value;
    // The border is a style given when the window is made, so the window has to be made anew to
    // pass through CreateParams.
    RecreateWnd();
}

void TrptPreview::CreateParams(gui::TCreateParams& params)
{
    gui::TCustomControl::CreateParams(params);
    if (borderStyle_ == gui::bsSingle)
        params.exStyle |= win::WS_EX_CLIENTEDGE;
}

// --- locking ---

void TrptPreview::LockPreview()
{
    locked_ = true;
    workspace_->Locked = true;
    thumbnails_->Locked = true;
    workspace_->Invalidate();
    thumbnails_->Invalidate();
}

void TrptPreview::UnlockPreview()
{
    HideStatusMessage();
    // Cleared before UpdatePages, which would return at once while locked.
    locked_ = false;
    workspace_->Locked = false;
    thumbnails_->Locked = false;
    UpdatePages();
    workspace_->Invalidate();
    thumbnails_->Invalidate();
}

void TrptPreview::Repaint()
{
    workspace_->Invalidate();
    thumbnails_->Invalidate();
}

void TrptPreview::ShowObjectHint(const std::string& hint)
{
    workspace_->SetHint(hint);
    workspace_->SetShowHint(true);
}

void TrptPreview::HideObjectHint()
{
    workspace_->SetShowHint(false);
    workspace_->SetHint({});
}

void TrptPreview::ShowStatusMessage(const std::string& text)
{
    // Centred across, with a third of the free height above: a preview of 800 x 675 puts the panel
    // at 270, 200.
    messagePanel_->SetBounds((Width() - 260) / 2, (Height() - 75) / 3, 260, 75);
    messageLabel_->SetCaption(text);
    messagePanel_->SetVisible(true);
    messagePanel_->BringToFront();
    // Painted at once, since the work the text tells of may keep paint messages waiting.
    messagePanel_->Repaint();
}

void TrptPreview::HideStatusMessage()
{
    messagePanel_->SetVisible(false);
    // The button is hidden with the panel, so the next message starts without it.
    cancelButton_->SetVisible(false);
}

// --- keys ---

void TrptPreview::KeyDown(win::WORD& key, gui::TShiftState shift)
{
    // The base runs first and gets the key by reference, so a handler that clears it keeps the
    // switch below from acting.
    gui::TCustomControl::KeyDown(key, shift);
    const bool ctrl = gui::Has(shift, gui::ssCtrl);
    switch (key) {
    case win::VK_UP:
        workspace_->SetVPos(workspace_->VPos() - kKeyStep);
        break;
    case win::VK_DOWN:
        workspace_->SetVPos(workspace_->VPos() + kKeyStep);
        break;
    case win::VK_LEFT:
        workspace_->SetHPos(workspace_->HPos() - kKeyStep);
        break;
    case win::VK_RIGHT:
        workspace_->SetHPos(workspace_->HPos() + kKeyStep);
        break;
    case win::VK_PRIOR:
        // With Ctrl the key turns a whole page; without it the view scrolls by a fixed 300 pixels,
        // whatever the zoom.
        if (ctrl)
            PriorPage();
        else
            workspace_->SetVPos(workspace_->VPos() - kKeyPage);
        break;
    case win::VK_NEXT:
        if (ctrl)
            NextPage();
        else
            workspace_->SetVPos(workspace_->VPos() + kKeyPage);
        break;
    case win::VK_HOME:
        FirstPage();
        break;
    case win::VK_END:
        LastPage();
        break;
    case win::VK_F3:
        // This key and the Ctrl letters below work only when the report's options include the
        // matching button, so a command taken off the tool bar is off the keyboard too.
        if (HasButton(pbFind))
            FindNext();
        break;
    case 'P':
        if (ctrl && HasButton(pbPrint))
            PrintPages();
        break;
    case 'S':
        if (ctrl && HasButton(pbSave))
            SaveWithDialog();
        break;
    case 'F':
        if (ctrl && HasButton(pbFind))
            FindText();
        break;
    case 'O':
        if (ctrl && HasButton(pbLoad))
            LoadWithDialog();
        break;
    default:
        break;
    }
}

void TrptPreview::WndProc(win::TMessage& message)
{
    if (message.Msg == win::WM_ERASEBKGND) {
        // A result of 1 says the background is done, so Windows does not erase it before the child
        // views paint.
        message.Result = 1;
        return;
    }
    gui::TCustomControl::WndProc(message);
    // Asks for the arrow keys, which a dialog would otherwise use to move the focus. The flag is
    // added to the base's answer, so what the base asks for is kept.
    if (message.Msg == win::WM_GETDLGCODE)
        message.Result |= win::DLGC_WANTARROWS;
}

}  // namespace report
