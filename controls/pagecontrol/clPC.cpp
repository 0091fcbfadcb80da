/*
 * Drives a tab control whose drawing and page area are left to an exchangeable painter object.
 * Many property setters store a value when it differs and then rebuild the layout or repaint, as
 * the change requires. A style of 0 means that the painter follows the look and feel; another
 * style pins it. Tab changes run through ChangeTabIndex, which asks OnChanging first and reports
 * OnChange last. Event handlers may destroy the control, so several methods keep a link holder
 * across such calls and stop once it reads false. During loading, the tab index and page rectangle
 * are only stored for later use.
 */
#include "controls/pagecontrol/clPC.h"

#include "controls/pagecontrol/clPCGoDialog.h"
#include "controls/pagecontrol/clPCImageList.h"
#include "controls/pagecontrol/clPCPainters.h"

#include "controls/clObjectLinkHolder.h"
#include "platform/classes/ComponentReader.h"
#include "platform/classes/ComponentWriter.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/core/Messages.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"

#include <algorithm>

namespace pagecontrol {

const classes::TTypeInfo& PCOptionType()
{
    // Built on the first call and kept, so later calls return the same object and other type
    // functions can refer to it whatever the start-up order.
    static const classes::TTypeInfo type = classes::EnumType(
        "TclPCOption", {"pcoAlwaysShowGoDialogButton", "pcoCloseButton", "pcoFixedTabWidthWhenRotated", "pcoGoDialog",
                        "pcoGradient", "pcoGradientClientArea", "pcoNoArrows", "pcoRedrawOnResize", "pcoSort",
                        "pcoTopToBottomText", "pcoUsePageColorForTab"});
    return type;
}

const classes::TTypeInfo& PCOptionsType()
{
    static const classes::TTypeInfo type = classes::SetType("TclPCOptions", PCOptionType());
    return type;
}

const classes::TTypeInfo& TabPositionType()
{
    static const classes::TTypeInfo type =
        classes::EnumType("TclTabPosition", {"tpTop", "tpBottom", "tpLeft", "tpRight"});
    return type;
}

const classes::TTypeInfo& NavigatorPositionType()
{
    static const classes::TTypeInfo type = classes::EnumType(
        "TclPCNavigatorPosition", {"npLeftTop", "npLeftBottom", "npRightTop", "npRightBottom"});
    return type;
}

TclCustomTabControl::TclCustomTabControl(classes::TComponent* owner)
    : TclControl(owner), visibleTabs_(this)
{
    SetControlStyle(ControlStyle() | gui::csAcceptsControls | gui::csCaptureMouse | gui::csClickEvents
                    | gui::csDoubleClicks | gui::csOpaque | gui::csParentBackground);
    SetBounds(Left(), Top(), 289, 193);
    SetTabStop(true);
    SetWantedKeys(controls::wkArrows);
    SetScrollBars(controls::ssNone);
    tabSlants_ = std::make_unique<TclTabSlants>(this);
    tabSlants_->OnChange = classes::TNotifyEvent::Of<&TclCustomTabControl::TabSlantsChanged>(this);
    imageList_ = std::make_unique<TclPCImageList>(this);
    tabs_ = std::make_unique<TclTabs>(this);
    // Applying a style walks tabs_ and rebuilds the layout, so the members made above must exist
    // by now.
    ChooseStyleByLookAndFeel();
    // In the designer goDialog_ stays null, which ShowGoDialog allows for.
    if (!HasState(classes::csDesigning)) {
        goDialog_ = std::make_unique<TclPCGoDialog>(this);
        goDialog_->OnItemSelected =
            rtl::Method<void(int)>::Of<&TclCustomTabControl::GoDialogItemSelected>(this);
    }
}

TclCustomTabControl::~TclCustomTabControl()
{
    // Raised before the members go, because Paint, RepaintTab and HandleLookAndFeelChange return
    // early on it and so don't touch what is half gone.
    destroying_ = true;
    tabSlants_.reset();
    repeatTimer_.reset();
    goDialog_.reset();
    imageList_.reset();
    tabs_.reset();
    painter_.reset();
}

const classes::TClassInfo& TclCustomTabControl::StaticClass()
{
    static const classes::TClassInfo info(
        "TclCustomTabControl", &TclControl::StaticClass(),
        [](classes::TClassInfo& c) { classes::ClassBuilder<TclCustomTabControl>(c).Implements<IclTabControl>(); });
    return info;
}

std::int32_t TclCustomTabControl::QueryInterface(const classes::TGUID& iid, void** object)
{
    return classes::GetInterface(this, iid, object);
}

void TclCustomTabControl::BeforeDestruction()
{
    destroying_ = true;
    TclControl::BeforeDestruction();
}

// ------------------------------------------------------------------------------------------------------------
// Virtual operations

void TclCustomTabControl::AfterPaintTab(controls::TclCanvas&, TclTab*, const win::RECT&, const win::RECT&) {}

bool TclCustomTabControl::DoCanClose()
{
    bool canClose = true;
    if (OnCanClose) {
        OnCanClose(this, canClose);
    }
    return canClose;
}

void TclCustomTabControl::CloseActiveTab()
{
    if (tabIndex_ < 0) {
        return;
    }
    // Deleting the tab may run code that destroys the control; guard then reads false and no
    // member is touched any more.
    controls::TclObjectLinkHolder guard(this);
    tabs_->Delete(tabIndex_);
    if (guard) {
        NotifyTabChange();
    }
}

bool TclCustomTabControl::SelectTabByAccel(char key)
{
    if (!CanFocus()) {
        return false;
    }
    for (int i = 0; i < tabs_->Count(); ++i) {
        // A match that can't be selected is passed over, so of two tabs sharing a letter the first
        // one visible and enabled wins.
        if (gui::IsAccel(key, tabs_->Tab(i)->Caption()) && IsTabSelectable(i)) {
            SetTabIndex(i);
            // The key counts as used even when OnChanging refused the change.
            return true;
        }
    }
    return false;
}

bool TclCustomTabControl::IsTabSelectable(int tabIndex)
{
    TclTab* tab = tabs_->Tab(tabIndex);
    return tab->Visible() && tab->Enabled() && Enabled();
}

int TclCustomTabControl::GetTabImageIndex(int tabIndex)
{
    int index = tabs_->Tab(tabIndex)->ImageIndex();
    if (OnGetImageIndex) {
        gui::TFreeHold hold(this);
        OnGetImageIndex(this, tabIndex, index);
    }
    // Negative values all become -1, and an index past the list's end does too: with 6 images, 5
    // is kept while 6 and -3 give -1.
    index = std::max(index, -1);
    gui::TCustomImageList* images = Images();
    if (!images || images->Width() <= 0 || images->Height() <= 0 || index >= images->Count()) {
        return -1;
    }
    return index;
}

void TclCustomTabControl::ShowGoDialog()
{
    if (goDialog_) {
        controls::TclObjectLinkHolder guard(this);
        goDialog_->Popup(HasOption(pcoSort));
        // The popup can end with the control destroyed, so the state is reset only while it still
        // exists.
        if (!guard) {
            return;
        }
    }
    ResetGoDialogState();
}

void TclCustomTabControl::GoDialogItemSelected(int tabIndex)
{
    // Reset first, since SetTabIndex raises events that may destroy the control. An index of -1
    // means that no tab was picked.
    ResetGoDialogState();
    if (tabIndex != -1) {
        SetTabIndex(tabIndex);
    }
}

void TclCustomTabControl::ResetGoDialogState()
{
    goDialogOpen_ = false;
    pressedButton_ = 0;
    SetButtonState(nbGoDialog, nbsNormal);
    UpdateHotState();
}

void TclCustomTabControl::ImageListChanged() { RebuildLayout(); }

void TclCustomTabControl::PrepareTabCanvasFont(TclTab* tab, controls::TclCanvas& canvas)
{
    // Three layers in this order: the control's font, the painter's text colour, then the handler,
    // which has the last word.
    canvas.SetCanvasFont(Font());
    if (painter_) {
        canvas.GetCanvasFont()->SetColor(painter_->GetTabTextColor(tab->VisibleIndex()));
    }
    if (OnDrawTabEx) {
        gui::TFreeHold hold(this);
        OnDrawTabEx(this, tab, canvas.GetCanvasFont());
    }
}

bool TclCustomTabControl::ConfirmTabChange(int)
{
    bool allow = true;
    if (!ChangeEventsLocked() && OnChanging) {
        OnChanging(this, allow);
    }
    return allow;
}

void TclCustomTabControl::NotifyTabChange()
{
    if (!ChangeEventsLocked()) {
        controls::clFireNotify(this, OnChange);
    }
}

void TclCustomTabControl::RebuildLayout() { Relayout(); }

// ------------------------------------------------------------------------------------------------------------
// Properties

void TclCustomTabControl::SetTabIndex(int value)
{
    // The tabs may not be read yet, so the index can't be checked now; Loaded applies it.
    if (IsLoading()) {
        storedTabIndex_ = value;
        tabIndexStored_ = true;
        return;
    }
    ChangeTabIndex(value);
}

void TclCustomTabControl::ChangeTabIndex(int value)
{
    // With 3 tabs, -1 to 2 are accepted and anything else is ignored without an error; -1 means no
    // current tab.
    if (value < -1 || value >= tabs_->Count()) {
        return;
    }
    if (value != -1 && RequiresVisibleActiveTab() && !tabs_->Tab(value)->Visible()) {
        value = -1;
    }
    if (value == tabIndex_) {
        return;
    }
    controls::TclObjectLinkHolder guard(this);
    // Nothing has been altered up to here, so a refusal keeps the old tab. guard is tested after
    // the call because the handler runs inside it.
    if (!ConfirmTabChange(value) || !guard) {
        return;
    }
    // The index passes through -1, so the visible index is worked out once with no current tab and
    // once more with the new one, and the selected marks are cleared in between.
    tabIndex_ = -1;
    UpdateCurrentVisibleIndex(true);
    for (int i = 0; i < tabs_->Count(); ++i) {
        tabs_->Tab(i)->SetSelectedValue(false);
    }
    focusedTab_ = -1;
    tabIndex_ = value;
    UpdateCurrentVisibleIndex(true);
    // A single line scrolls the new tab into view before its layout is rebuilt; several lines have
    // their rows rearranged around it instead.
    if (!multiLine_) {
        if (currentVisibleIndex_ != -1) {
            ScrollToTab(currentVisibleIndex_);
        }
        RebuildLayout();
    } else {
        RearrangeRowsForCurrent();
        RealignAndInvalidate();
    }
    UpdateNavigatorButtonStates();
    UpdateHotState();
    // Comes last, because the handler may destroy the control.
    NotifyTabChange();
}

void TclCustomTabControl::SetFocusable(bool value)
{
    if (focusable_ != value) {
        focusable_ = value;
        SetTabStop(value);
    }
}

bool TclCustomTabControl::CanFocus() { return focusable_ && TclControl::CanFocus(); }

void TclCustomTabControl::SetHideTabs(bool value)
{
    if (hideTabs_ != value) {
        hideTabs_ = value;
        RealignAndInvalidate();
    }
}

void TclCustomTabControl::SetHotTrack(bool value)
{
    if (hotTrack_ != value) {
        hotTrack_ = value;
        UpdateHotState();
    }
}

void TclCustomTabControl::SetImageBorder(int value)
{
    if (value < 0 || imageBorder_ == value) {
        return;
    }
    imageBorder_ = value;
    if (visibleTabs_.Count() > 0) {
        RebuildLayout();
    }
}

gui::TCustomImageList* TclCustomTabControl::Images() const { return imageList_->BaseImages(); }

void TclCustomTabControl::SetImages(gui::TCustomImageList* value) { imageList_->SetBaseImages(value); }

void TclCustomTabControl::SetMaxRotatedTabWidth(int value)
{
    // Negative values become 0, and 0 is kept as it is. A positive value is raised to the
    // painter's minimum: with a minimum of 20, 5 is stored as 20.
    value = std::max(value, 0);
    if (value > 0 && painter_) {
        value = std::max(value, painter_->GetTabMinWidth(-1));
    }
    if (maxRotatedTabWidth_ == value) {
        return;
    }
    maxRotatedTabWidth_ = value;
    if (rotate_ && visibleTabs_.Count() > 0) {
        RebuildLayout();
    }
}

void TclCustomTabControl::SetMultiLine(bool value)
{
    if (multiLine_ != value) {
        multiLine_ = value;
        RebuildLayout();
    }
}

void TclCustomTabControl::SetNavigatorPosition(TclPCNavigatorPosition value)
{
    if (navigatorPosition_ != value) {
        navigatorPosition_ = value;
        RebuildLayout();
    }
}

void TclCustomTabControl::SetOptions(TclPCOptions value)
{
    if (options_ == value) {
        return;
    }
    // The exclusive-or leaves just the options that differ, so switching one on and another off
    // shows both.
    const TclPCOptions changed = options_ ^ value;
    options_ = value;
    const TclPCOptions layoutBits = clPCOptionBit(pcoAlwaysShowGoDialogButton) | clPCOptionBit(pcoCloseButton)
                                    | clPCOptionBit(pcoFixedTabWidthWhenRotated) | clPCOptionBit(pcoGoDialog)
                                    | clPCOptionBit(pcoGradient) | clPCOptionBit(pcoGradientClientArea)
                                    | clPCOptionBit(pcoNoArrows) | clPCOptionBit(pcoTopToBottomText);
    // pcoRedrawOnResize and pcoSort need no action here: they are read when the control is resized
    // and when the go dialog opens.
    if (changed & layoutBits) {
        RebuildLayout();
    } else if (changed & clPCOptionBit(pcoUsePageColorForTab)) {
        Invalidate();
    }
}

void TclCustomTabControl::SetOwnerDraw(bool value)
{
    if (ownerDraw_ != value) {
        ownerDraw_ = value;
        Invalidate();
    }
}

void TclCustomTabControl::SetRaggedRight(bool value)
{
    if (raggedRight_ != value) {
        raggedRight_ = value;
        if (multiLine_) {
            RebuildLayout();
        }
    }
}

void TclCustomTabControl::SetRotate(bool value)
{
    if (rotate_ == value) {
        return;
    }
    // Tested before rotate_ is stored, so the exception leaves the control as it was. Switching
    // rotation off is not tested.
    if (value && painter_ && !painter_->ClassRef()->IsTabRotationSupported()) {
        throw rtl::Exception(
            rtl::Format("%s style does not support rotation of tabs", {painter_->ClassRef()->GetStyleName()}));
    }
    rotate_ = value;
    RebuildLayout();
}

void TclCustomTabControl::SetScrollOpposite(bool value)
{
    if (scrollOpposite_ == value) {
        return;
    }
    scrollOpposite_ = value;
    if (!multiLine_) {
        return;
    }
    if (tabIndex_ != -1) {
        RearrangeRowsForCurrent();
        RealignAndInvalidate();
    } else {
        Realign();
    }
}

void TclCustomTabControl::SetShowFrame(bool value)
{
    if (showFrame_ != value) {
        showFrame_ = value;
        RebuildLayout();
    }
}

void TclCustomTabControl::SetTabPosition(TclTabPosition value)
{
    if (tabPosition_ != value) {
        tabPosition_ = value;
        RebuildLayout();
    }
}

void TclCustomTabControl::SetTabWidth(int value)
{
    // The field has 16 bits; unchecked, 40000 would be stored as -25536.
    if (value < INT16_MIN || value > INT16_MAX) {
        throw rtl::EInvalidArgument(rtl::Format("TabWidth %d is outside -32768..32767", {value}));
    }
    if (tabWidth_ != value) {
        tabWidth_ = std::int16_t(value);
        RebuildLayout();
    }
}

void TclCustomTabControl::SetTabHeight(int value)
{
    if (value < INT16_MIN || value > INT16_MAX) {
        throw rtl::EInvalidArgument(rtl::Format("TabHeight %d is outside -32768..32767", {value}));
    }
    if (tabHeight_ != value) {
        tabHeight_ = std::int16_t(value);
        RebuildLayout();
    }
}

void TclCustomTabControl::SetTabSlants(TclTabSlants* value) { tabSlants_->Assign(value); }

void TclCustomTabControl::TabSlantsChanged(classes::TObject*) { RebuildLayout(); }

// ------------------------------------------------------------------------------------------------------------
// Choosing the painter

TclPCCustomPainterClass TclCustomTabControl::PainterClass() const { return painter_ ? painter_->ClassRef() : nullptr; }

void TclCustomTabControl::SetStyle(TclPCStyleID value)
{
    if (value == 0) {
        style_ = 0;
        ChooseStyleByLookAndFeel();
        return;
    }
    // An id that has no registered painter class is ignored, and the present style stays.
    if (value == style_ || !PaintersFactory() || !PaintersFactory()->FindPainterClass(value)) {
        return;
    }
    ApplyStyle(value);
}

void TclCustomTabControl::ChooseStyleByLookAndFeel()
{
    ApplyStyle(clPCStyleIDForLookAndFeel(LookAndFeel()));
    // ApplyStyle has stored the id it was given; putting 0 back keeps the control following later
    // changes of the look and feel.
    style_ = 0;
}

void TclCustomTabControl::ApplyStyle(TclPCStyleID value)
{
    TclPCPaintersFactory* factory = PaintersFactory();
    TclPCCustomPainterClass cls = factory ? factory->FindPainterClass(value) : nullptr;
    if (!cls) {
        return;
    }
    // Stored before the class comparison, so that choosing the style already on show still pins
    // it.
    style_ = value;
    if (painter_ && painter_->ClassRef() == cls) {
        return;
    }
    // The old painter is given back before the new one is asked for; an unknown style has returned
    // above and kept its painter.
    factory->ReleasePainter(painter_);
    painter_ = factory->GetPainterInstance(cls, this);
    // Where SetRotate throws, a change of style drops the rotation silently, so that the new style
    // wins.
    if (rotate_ && !cls->IsTabRotationSupported()) {
        rotate_ = false;
    }
    DropRotatedCaptions();
    RebuildLayout();
    RepaintWithChildren();
}

void TclCustomTabControl::DropRotatedCaptions()
{
    for (int i = 0; i < tabs_->Count(); ++i) {
        tabs_->Tab(i)->DropRotatedCaptionBitmap();
    }
}

void TclCustomTabControl::HandleLookAndFeelChange(controls::TclLookAndFeel*, controls::TclLookAndFeelValues changed)
{
    if (destroying_) {
        return;
    }
    // A pinned style keeps its painter and only gets a new layout.
    if (style_ == 0) {
        ChooseStyleByLookAndFeel();
    }
    RebuildLayout();
    if (changed & controls::lfvNativeStyle) {
        RepaintWithChildren();
    }
}

// ------------------------------------------------------------------------------------------------------------
// Tab reports and selection

void TclCustomTabControl::RepaintTab(int visibleIndex, TclPCTabRepaintReason reason)
{
    if (IsLoading() || destroying_ || IsDestroying()) {
        return;
    }
    // A tab without a visible index can't be drawn on its own, so the whole layout is done again.
    if (reason == clpcrLayout || visibleIndex == -1) {
        RebuildLayout();
        return;
    }
    if (painter_) {
        painter_->RepaintTab(visibleIndex, reason);
    }
}

void TclCustomTabControl::SetSelectedTab(TclTab* tab, bool value)
{
    if (IsLoading()) {
        tab->SetSelectedValue(value);
        return;
    }
    if (painter_ && painter_->ClassRef()->AllowsMultiSelect()) {
        if (value) {
            // Selecting a tab while another is selected turns multi-selection on; the search ends
            // at the first one found.
            for (int i = 0; i < tabs_->Count(); ++i) {
                if (tabs_->Tab(i) != tab && tabs_->Tab(i)->Selected()) {
                    multiSelect_ = true;
                    break;
                }
            }
        }
    } else if (value && !tab->IsCurrent()) {
        // Without multi-selection only the current tab can be selected; clearing the mark is still
        // allowed.
        return;
    }
    // Asked before and after, because the selected mark may decide whether the tab is displayed; a
    // tab that just vanished needs repainting too.
    const bool wasDisplayed = tab->IsDisplayed();
    tab->SetSelectedValue(value);
    if (wasDisplayed || tab->IsDisplayed()) {
        RepaintTab(tab->VisibleIndex(), clpcrSelected);
    }
}

void TclCustomTabControl::RealignAndInvalidate()
{
    Realign();
    Invalidate();
}

// ------------------------------------------------------------------------------------------------------------
// Painting and messages

void TclCustomTabControl::Paint()
{
    if (destroying_ || IsDestroying() || !painter_) {
        return;
    }
    // Taken before our own save, so the handler unwinds that one as well: from depth 0, a failure
    // with 3 regions saved restores 3 times.
    const int depth = painter_->SavedClipRegionCount();
    painter_->SaveClipRegion();
    try {
        painter_->Paint();
    } catch (...) {
        // A painter that failed half-way may leave clips of its own saved above ours.
        while (painter_->SavedClipRegionCount() > depth) {
            painter_->RestoreClipRegion();
        }
        throw;
    }
    painter_->RestoreClipRegion();
}

void TclCustomTabControl::CreateParams(gui::TCreateParams& params)
{
    TclControl::CreateParams(params);
    // With these class styles Windows would repaint the whole window at each change of size;
    // Resize asks for that itself when pcoRedrawOnResize is set and the painter needs it.
    params.windowClass.style &= ~(win::CS_HREDRAW | win::CS_VREDRAW);
}

void TclCustomTabControl::CreateWnd()
{
    TclControl::CreateWnd();
    RebuildLayout();
    Realign();
}

void TclCustomTabControl::Resize()
{
    TclControl::Resize();
    RebuildLayout();
    Realign();
    if (HasOption(pcoRedrawOnResize) && painter_ && painter_->NeedsRedrawOnResize()) {
        RepaintWithChildren();
    }
}

bool TclCustomTabControl::HasFocusWithin()
{
    if (!HandleAllocated()) {
        return false;
    }
    const win::HWND focus = win::GetFocus();
    return focus && controls::clIsSameOrChildWindow(Handle(), focus);
}

void TclCustomTabControl::WndProc(win::TMessage& message)
{
    switch (message.Msg) {
    case win::WM_ERASEBKGND:
        // Reports the background as erased, so Windows doesn't clear it before Paint, which would
        // flicker.
        message.Result = 1;
        return;
    case win::WM_GETDLGCODE:
        message.Result = win::DLGC_WANTARROWS;
        return;
    case gui::CM_DIALOGKEY:
        if (HasFocusWithin()) {
            win::WORD key = win::WORD(message.WParam);
            // A key that isn't used falls through to the inherited handling.
            if (ProcessNavigationKey(key, gui::KeyDataToShiftState(message.LParam))) {
                message.Result = 1;
                return;
            }
        }
        break;
    case gui::CM_DIALOGCHAR:
        if (SelectTabByAccel(char(message.WParam))) {
            message.Result = 1;
            return;
        }
        break;
    case gui::CM_FONTCHANGED:
        TclControl::WndProc(message);
        RebuildLayout();
        return;
    case gui::CM_ENABLEDCHANGED:
    case gui::CM_PARENTCOLORCHANGED:
        TclControl::WndProc(message);
        Invalidate();
        return;
    case gui::CM_MOUSELEAVE: {
        // The inherited handling may run events that destroy the control, hence the check before
        // the hot state is touched.
        controls::TclObjectLinkHolder guard(this);
        TclControl::WndProc(message);
        if (guard) {
            UpdateHotState();
        }
        return;
    }
    case win::WM_SETFOCUS:
    case win::WM_KILLFOCUS: {
        controls::TclObjectLinkHolder guard(this);
        TclControl::WndProc(message);
        // Only the current tab is redrawn, and only while displayed; the -1 test has to come
        // before the index is used.
        if (guard && currentVisibleIndex_ != -1 && visibleTabs_.Tab(currentVisibleIndex_)->IsDisplayed()) {
            RepaintTab(currentVisibleIndex_, clpcrControlFocus);
        }
        return;
    }
    default:
        break;
    }
    TclControl::WndProc(message);
}

// ------------------------------------------------------------------------------------------------------------
// Loading and stored data

void TclCustomTabControl::Loaded()
{
    // Must come first: while the control still counts as loading, SetTabIndex would only store the
    // index again.
    TclControl::Loaded();
    RebuildLayout();
    if (tabIndexStored_) {
        tabIndexStored_ = false;
        // Locked, so that opening a stored window raises neither OnChanging nor OnChange.
        LockChangeEvents();
        SetTabIndex(storedTabIndex_);
        UnlockChangeEvents();
    }
    Realign();
}

void TclCustomTabControl::AdjustClientRect(win::RECT& rect)
{
    // During loading, or without a painter, the rectangle read from the stored data stands in; if
    // none was read, rect stays as the caller passed it.
    if (IsLoading() || !painter_) {
        if (storedClientRectRead_) {
            rect = storedClientRect_;
        }
    } else {
        rect = painter_->GetPageClientRect();
    }
    // Swaps reversed edges, so left 10 and right 4 come out as 4 and 10.
    if (rect.right < rect.left) {
        std::swap(rect.left, rect.right);
    }
    if (rect.bottom < rect.top) {
        std::swap(rect.top, rect.bottom);
    }
}

namespace {

int RectEdge(const win::RECT& rect, int edge)
{
    // Edges are numbered 0 left, 1 top, 2 right and 3 bottom, the order of the names in
    // DefineProperties.
    switch (edge) {
    case 0:
        return rect.left;
    case 1:
        return rect.top;
    case 2:
        return rect.right;
    default:
        return rect.bottom;
    }
}

void SetRectEdge(win::RECT& rect, int edge, int value)
{
    switch (edge) {
    case 0:
        rect.left = value;
        break;
    case 1:
        rect.top = value;
        break;
    case 2:
        rect.right = value;
        break;
    default:
        rect.bottom = value;
        break;
    }
}

}  // namespace

void TclCustomTabControl::DefineProperties(classes::TFiler& filer)
{
    TclControl::DefineProperties(filer);
    static const char* const names[] = {"ClientRectLeft", "ClientRectTop", "ClientRectRight", "ClientRectBottom"};
    const win::RECT current = painter_ ? painter_->GetPageClientRect() : win::RECT{};
    const auto* ancestor = dynamic_cast<const TclCustomTabControl*>(filer.Ancestor());
    const win::RECT ancestorRect =
        ancestor && ancestor->painter_ ? ancestor->painter_->GetPageClientRect() : win::RECT{};
    for (int edge = 0; edge < 4; ++edge) {
        const int value = RectEdge(current, edge);
        bool hasData = false;
        if (ancestor) {
            hasData = value != RectEdge(ancestorRect, edge);
        } else {
            // Top and right are written even when 0; left and bottom only when they differ from 0.
            // ReadClientRectEdge takes the top edge as its sign that a rectangle was stored.
            hasData = edge == 1 || edge == 2 || value != 0;
        }
        filer.DefineProperty(
            names[edge], [this, edge](classes::TReader& reader) { ReadClientRectEdge(reader, edge); },
            [value](classes::TWriter& writer) { writer.WriteInteger(value); }, hasData);
    }
}

void TclCustomTabControl::ReadClientRectEdge(classes::TReader& reader, int edge)
{
    const std::int64_t value = reader.ReadInteger();
    // Stored numbers may be 64 bits wide; 5000000000 is cut to 2147483647 and not wrapped.
    SetRectEdge(storedClientRect_, edge, int(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX)));
    if (edge == 1) {
        storedClientRectRead_ = true;
    }
}

}  // namespace pagecontrol
