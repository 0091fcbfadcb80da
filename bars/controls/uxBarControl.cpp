/*
 * Implements the window shared by the bar classes and keeps a registry of the living ones. The
 * links of an item collection are given item controls when the window is created. Layout then
 * writes a rectangle into the shown links, and hit tests and painting mostly read the display list
 * in the view info. A rebuild frees and recreates the item controls, with state bits keeping
 * creation, destruction, rebuilding, drawing and closing from nesting. Parent and child bars point
 * at one another, and lookups such as the painter climb that chain before they fall back to the
 * dock or the manager. Closing and notifications can end a bar's life, so order matters around
 * those calls.
 */
#include "bars/controls/uxBarControl.h"

#include "bars/controls/uxBarDockControl.h"
#include "bars/controls/uxBarEditControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarShadow.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/model/drawing/uxBarCanvas.h"
#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/manager/uxBarHooks.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/uxBarUpdateBracket.h"

#include "controls/base/clControls.h"
#include "controls/graphics/clCanvas.h"
#include "controls/graphics/clScreenCanvas.h"
#include "controls/graphics/clTextFitting.h"
#include "editors/container/clContainer.h"
#include "editors/container/clContainerRoutines.h"
#include "editors/container/clPopupWindow.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/core/Messages.h"
#include "platform/gui/core/Screen.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Cursor.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/ControlMessages.h"

#include <algorithm>
#include <cmath>

namespace bars {
namespace {

// Raw pointers that own nothing: the constructor adds a bar and the destructor takes it out, so
// being in the list is the test for a bar that still lives.
struct BarControlsState {
    std::vector<TCustomuxBarControl*> controls;
    TCustomuxBarControl* activeBarControl = nullptr;
    bool menusFullyShown = false;
};

BarControlsState barControls;

// WM_MOUSEACTIVATE's answer: activate nothing.
constexpr win::LRESULT kNoActivate = 3;

// Inverted rectangles count as empty too: {5, 0, 5, 10} and {8, 0, 5, 10} both answer true.
bool IsEmptyRect(const win::RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

// Left and top edges belong to the rectangle, right and bottom do not. Of two neighbours {0, 0,
// 10, 10} and {10, 0, 20, 10}, a point at x = 10 hits the second alone.
bool RectContains(const win::RECT& rect, win::POINT point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// Clears a state bit on every way out of a scope.
class StateBit {
public:
    // Keeps a reference to the state word, so the object that owns it must outlive the scope. The
    // bit is cleared whatever it was before, which is why callers test it first: a nested use of
    // the same bit would clear it too early for the outer one.
    StateBit(TuxBarControlStates& state, TuxBarControlStates bit) : state_(state), bit_(bit) { state_ |= bit_; }
    ~StateBit() { state_ &= TuxBarControlStates(~bit_); }
    StateBit(const StateBit&) = delete;
    StateBit& operator=(const StateBit&) = delete;

private:
    TuxBarControlStates& state_;
    TuxBarControlStates bit_;
};

// The shown links of a collection that have an item control. A link of an item without a registered
// control class has none and is laid out, hit and painted as if it were hidden.
TuxBarItemControl* ControlOfShownLink(TuxBarItemLinks* links, int index)
{
    TuxBarItemLink* link = links->GetShownLink(index);
    return uxBarItemControlOfLink(link);
}

}  // namespace

TCustomuxBarControl* uxBarActiveBarControl() { return barControls.activeBarControl; }
void uxBarSetActiveBarControl(TCustomuxBarControl* control) { barControls.activeBarControl = control; }

void uxBarCloseActiveBarControls()
{
    if (TCustomuxBarControl* active = uxBarActiveBarControl()) {
        // Closing may end the bar's life, so the pointer is not used after this call.
        active->CloseControl();
    }
}
bool uxBarMenusFullyShown() { return barControls.menusFullyShown; }
void uxBarSetMenusFullyShown(bool value) { barControls.menusFullyShown = value; }

void uxBarControlListAdd(TCustomuxBarControl* control) { barControls.controls.push_back(control); }

void uxBarControlListRemove(TCustomuxBarControl* control)
{
    auto& list = barControls.controls;
    list.erase(std::remove(list.begin(), list.end(), control), list.end());
    // The active bar goes with its list entry, otherwise the destructor would leave the active
    // pointer dangling.
    if (barControls.activeBarControl == control) {
        barControls.activeBarControl = nullptr;
    }
}

// Compares addresses without dereferencing, so it may be asked about a bar that has already been
// freed. Null answers false.
bool uxBarControlExists(const TCustomuxBarControl* control)
{
    const auto& list = barControls.controls;
    return control && std::find(list.begin(), list.end(), control) != list.end();
}

void uxBarRebuildExpandingControls(const TuxBarItem* item)
{
    // A rebuild may free controls or make new ones: each is looked up again before it is asked.
    const std::vector<TCustomuxBarControl*> controls = barControls.controls;
    for (TCustomuxBarControl* control : controls) {
        // The loop runs over a copy because the registry may change under it. The existence test
        // has to stand first, since the second call dereferences the pointer.
        if (uxBarControlExists(control) && control->ShowsContainerItem(item)) {
            control->InvalidateAll();
        }
    }
}

// Climbs from a menu to the bar it was opened from. A bar that is being destroyed ends the climb
// and is returned itself, and null comes back as null.
TCustomuxBarControl* uxBarTopParentBar(TCustomuxBarControl* barControl)
{
    // A quick-customising popup heads its own chain: it is not one of the toolbar's menus.
    while (barControl && !barControl->IsDestroying() && !barControl->IsQuickPopup() && barControl->ParentBarControl()) {
        barControl = barControl->ParentBarControl();
    }
    return barControl;
}

// Finds the popup window in which a control is hosted. It takes the outermost non-child window
// and, when crossing is allowed and that window is a bar with a parent bar, starts again from the
// parent, so a control in a submenu reaches the popup that holds the bar heading the chain. The
// answer is null when the last window reached is no popup window or is the control itself.
editors::TclCustomPopupWindow* uxBarHostPopupWindow(gui::TWinControl* control, bool crossToParentBar)
{
    if (!control || control->HasState(classes::csDestroying) || !control->HandleAllocated()) {
        return nullptr;
    }
    win::HWND top = control->Handle();
    for (;;) {
        // Parents only: a popup's owner window is not where the popup is hosted.
        top = editors::clGetNonChildAncestorWindow(top);
        // Without crossing, bar stays null and the loop ends after its first pass.
        auto* bar = crossToParentBar ? dynamic_cast<TCustomuxBarControl*>(gui::FindControl(top)) : nullptr;
        TCustomuxBarControl* parentBar = bar ? bar->ParentBarControl() : nullptr;
        if (!parentBar || !parentBar->HandleAllocated()) {
            break;
        }
        top = parentBar->Handle();
    }
    auto* popup = dynamic_cast<editors::TclCustomPopupWindow*>(gui::FindControl(top));
    return popup != control ? popup : nullptr;
}

// The display list.

void TCustomuxBarControlViewInfo::ResetItemInfos()
{
    // Separators point at the item controls they belong to, so both lists are emptied together and
    // no separator is left from an earlier layout.
    itemInfos_.clear();
    separators_.clear();
}

int TCustomuxBarControlViewInfo::IndexOfItemControl(const TuxBarItemControl* itemControl) const
{
    for (std::size_t i = 0; i < itemInfos_.size(); ++i) {
        if (itemInfos_[i]->OwnerItemControl == itemControl) {
            return int(i);
        }
    }
    return -1;
}

// The first separator recorded for the control wins. On failure index is set to -1, so a caller
// must look at the result before using it.
bool TCustomuxBarControlViewInfo::FindSeparatorOf(const TuxBarItemControl* itemControl, int& index) const
{
    for (std::size_t i = 0; i < separators_.size(); ++i) {
        if (separators_[i].ItemControl == itemControl) {
            index = int(i);
            return true;
        }
    }
    index = -1;
    return false;
}

void TCustomuxBarControlViewInfo::AppendSeparator(const win::RECT& rect, TuxBarSeparatorLine kind,
                                                  TuxBarItemControl* itemControl)
{
    separators_.push_back({itemControl, rect, kind});
}

void TCustomuxBarControlViewInfo::DropItemControl(TuxBarItemControlViewInfo* viewInfo)
{
    // Only the item list changes here; a view info that is not in it leaves the list as it was.
    itemInfos_.erase(std::remove(itemInfos_.begin(), itemInfos_.end(), viewInfo), itemInfos_.end());
}

// Creation and destruction.

const classes::TClassInfo& TCustomuxBarControl::StaticClass()
{
    // Built on the first call, so the parent's class info is ready by then whatever the order in
    // which static objects of different source files are set up.
    static const classes::TClassInfo info("TCustomuxBarControl", &gui::TCustomControl::StaticClass());
    return info;
}

TCustomuxBarControl::TCustomuxBarControl(classes::TComponent* owner) : TCustomControl(owner)
{
    // A bar control lives only under its manager; refusing early leaves nothing registered.
    if (!dynamic_cast<TuxBarManager*>(owner)) {
        throw rtl::EInvalidOperation("Invalid class typecast");
    }
    canvas_ = std::make_unique<controls::TclCanvas>(Canvas());
    viewInfo_ = std::make_unique<TCustomuxBarControlViewInfo>(this);
    // Comes after the owner check: uxBarRebuildExpandingControls asks the bars in this list
    // without knowing how they were made.
    uxBarControlListAdd(this);
    SetControlStyle(ControlStyle() & ~gui::csCaptureMouse);
    // Asks the manager for its style, so it relies on the owner check above.
    UpdateDoubleClicks();
    SetColor(gui::clBtnFace);
    // The value RefreshHotTracking also writes: no position inside the client area equals it.
    lastMousePosition_ = {-1, -1};
    shadow_ = std::make_unique<TuxBarShadow>(this);
    SetVisible(false);
    SetBounds(100, 100, 50, 30);
    backgroundBuffer_ = std::make_unique<gui::TBitmap>();
    viewState_ = bvsNormal;
}

// The order counts. Expanded items and the child bar go first, then whatever outside still points
// here (parent, manager, link collection, registry), then the item controls, and the drawing
// objects last. Derived parts are already gone at this point, so virtual calls end in this class's
// own versions.
TCustomuxBarControl::~TCustomuxBarControl()
{
    // Expanded container items take their places back while the links are still known.
    if (!expandedLinks_.empty()) {
        DestroyItemControls();
    }
    accessibilityHelper_.Detach();
    // A child that is already in its own destructor must not be deleted a second time.
    if (childBarControl_ && !childBarControl_->IsDestroying()) {
        delete childBarControl_;
    }
    childBarControl_ = nullptr;
    // The parent may have opened another child since, and that one must stay linked.
    if (parentBarControl_ && parentBarControl_->childBarControl_ == this) {
        parentBarControl_->childBarControl_ = nullptr;
    }
    // A manager that frees its components has already let go of this one.
    TuxBarManager* manager = GetBarManager();
    if (manager) {
        manager->StopMouseTracking(this);
        // A hint waiting to show for this bar must not ask it for its look later.
        if (manager->HintObject() == this) {
            manager->CancelHint();
        }
    }
    FireNotifyEvent();
    // Read after the notification, because its listeners may have changed the selection.
    TuxBarItemControl* managerSelection = manager ? manager->SelectedItemControl() : nullptr;
    if (managerSelection && managerSelection->ParentBarControl() == this) {
        manager->SetSelectedItemControl(nullptr);
    }
    // The collection may have been given to another bar meanwhile; clearing it then would cut that
    // bar off.
    if (itemLinks_ && itemLinks_->BarControl() == this) {
        itemLinks_->SetBarControl(nullptr);
    }
    uxBarControlListRemove(this);
    controls::clInvalidateObjectLinks(this);
    // The rotated font is a GDI handle made by RefreshCanvasFont and belongs to this object, so
    // nobody else deletes it.
    if (rotatedFont_) {
        win::DeleteObject(rotatedFont_);
    }
    // The window goes with the class library's destructor; item controls go before it.
    if (HandleAllocated()) {
        DestroyItemControls();
    }
    shadow_.reset();
    backgroundBuffer_.reset();
    viewInfo_.reset();
    canvas_.reset();
    temporaryCanvas_.reset();
}

// The cast needs no check because the constructor refuses other owners. The result can be null
// late in destruction, when the owner has let go, and the destructor and DoDestroyItemControls
// allow for that.
TuxBarManager* TCustomuxBarControl::GetBarManager() const { return static_cast<TuxBarManager*>(Owner()); }

bool TCustomuxBarControl::IsDestroying() const { return HasState(classes::csDestroying); }


void TCustomuxBarControl::SetState(TuxBarControlStates bits, bool on)
{
    state_ = on ? TuxBarControlStates(state_ | bits) : TuxBarControlStates(state_ & ~bits);
}

// The handle has to exist first, because GetCanvas hands out the window's own canvas only then.
// The font is updated before MeasureMetrics, which derives its sizes from text measured on that
// canvas.
void TCustomuxBarControl::CreateWnd()
{
    TCustomControl::CreateWnd();
    CreateItemControls();
    ApplyAlphaBlend();
    UpdateFont();
    MeasureMetrics();
}

void TCustomuxBarControl::DestroyWindowHandle()
{
    if (HandleAllocated()) {
        // Item controls are told while the window and the controls both still exist. They are then
        // freed, and only after that does the window go.
        BeforeWindowDestroy();
    }
    DestroyItemControls();
    TCustomControl::DestroyWindowHandle();
}

// The flag is computed once and stored, so this has to run again whenever the bar style or the
// customizing state changes.
void TCustomuxBarControl::UpdateDoubleClicks()
{
    const bool doubleClicks = GetBarManager()->EffectiveBarStyle() != bmsStandard || IsCustomizing();
    SetControlStyle(doubleClicks ? ControlStyle() | gui::csDoubleClicks : ControlStyle() & ~gui::csDoubleClicks);
}

// Canvas and metrics.

controls::TclCanvas* TCustomuxBarControl::GetCanvas()
{
    // With a window the answer is the bar's own canvas; without one it is a screen canvas, so that
    // text can be measured before the window exists. Each switch between the two sets the font
    // anew. The pointer is not to be kept: creating the window makes the next call free the
    // temporary canvas.
    if (HandleAllocated()) {
        if (temporaryCanvas_) {
            // Must go before the font is refreshed, because RefreshCanvasFont prefers the
            // temporary canvas as long as there is one.
            temporaryCanvas_.reset();
            RefreshCanvasFont();
        }
        return canvas_.get();
    }
    if (!temporaryCanvas_) {
        temporaryCanvas_ = std::make_unique<controls::TclScreenCanvas>();
        RefreshCanvasFont();
    }
    return temporaryCanvas_.get();
}

void TCustomuxBarControl::RefreshCanvasFont()
{
    // GetCanvas calls this method, so anything below that asks for the canvas could come back
    // here; the bit ends such a round.
    if (state_ & bcsRefreshingFont) {
        return;
    }
    StateBit refreshing(state_, bcsRefreshingFont);
    controls::TclCanvas* canvas = temporaryCanvas_ ? temporaryCanvas_.get() : canvas_.get();
    if (!RotatesText()) {
        canvas->SetCanvasFont(Font());
        return;
    }
    win::LOGFONT logFont{};
    win::GetObject(Font()->Handle(), sizeof(logFont), &logFont);
    // GDI counts in tenths of a degree, counterclockwise, so -900 turns the text a quarter turn
    // clockwise and it reads from top to bottom. Escapement and orientation carry the same angle,
    // as the default graphics mode requires.
    logFont.lfEscapement = -900;
    logFont.lfOrientation = -900;
    // Raster fonts cannot be turned, so the font mapper is held to TrueType ones.
    logFont.lfOutPrecision = win::OUT_TT_ONLY_PRECIS;
    // The old font is deleted only after the canvas has been given the new one, since a font still
    // selected into a device context must not be deleted.
    const win::HFONT previous = rotatedFont_;
    rotatedFont_ = win::CreateFontIndirect(&logFont);
    canvas->GetCanvasFont()->SetHandle(rotatedFont_);
    if (previous) {
        win::DeleteObject(previous);
    }
}

int TCustomuxBarControl::TextLineHeight() { return GetPainter()->CalcTextLineHeight(GetCanvas()); }

int TCustomuxBarControl::GlyphAreaSize() { return GetPainter()->CalcGlyphAreaSize(this); }

int TCustomuxBarControl::ChildSubMenuTopShift() { return GetPainter()->ChildSubMenuTopShift(); }

int TCustomuxBarControl::ScalingBaseTextSize() { return GetPainter()->ScalingBaseTextSize(); }

void TCustomuxBarControl::MeasureMetrics()
{
    // Comes first, because the ratio and the arrow height below are computed from it.
    textSize_ = TextLineHeight();
    // The ratio does not fall below 1. With a base size of 16, a text size of 24 gives 1.5, while
    // 12 would give 0.75 and is raised to 1.
    ratio_ = std::max(double(textSize_) / ScalingBaseTextSize(), 1.0);
    // A fifth of the text size, but at least 4 pixels: a text size of 30 gives 6, and 16 gives 3
    // by integer division, raised to 4.
    menuArrowHeight_ = std::max(textSize_ / 5, 4);
    iconAreaSize_ = GlyphAreaSize();
    // Measured in the edit font, which may differ from the bar's own. The digit's height sets the
    // edit height and its width the combo button's.
    const win::SIZE digit = controls::clMeasureTextInFont(GetEditFont(), "0");
    editTextSize_ = GetPainter()->CalcEditHeight(this, digit.cy);
    comboArrowWidth_ = GetPainter()->ComboButtonWidth(GetCanvas(), digit.cx);
}

gui::TFont* TCustomuxBarControl::GetEditFont() { return GetBarManager()->EditFont(); }

int TCustomuxBarControl::ItemTextSize(TuxBarItemControl* itemControl)
{
    // Zero from the item means that it has no size of its own and takes the bar's.
    const int own = itemControl->GetItemTextSize();
    return own != 0 ? own : textSize_;
}

// The painter and its brushes.

TuxBarPainter* TCustomuxBarControl::GetPainter()
{
    // The nearest setting wins: the bar's own painter, then the parent's, then the dock's, then
    // the manager's default. The parent is asked through this same method, so a submenu of a
    // docked toolbar ends up with the painter of that toolbar's dock unless a bar on the way has
    // its own.
    if (painter_) {
        return painter_;
    }
    if (parentBarControl_) {
        return parentBarControl_->GetPainter();
    }
    if (dockControl_) {
        return dockControl_->GetPainter();
    }
    return GetBarManager()->DefaultPainter();
}

win::HBRUSH TCustomuxBarControl::DefaultBarBrush() { return GetPainter()->DefaultBarBrush(GetBarManager()); }
win::HBRUSH TCustomuxBarControl::DownButtonBrush() { return GetPainter()->DownButtonBrush(GetBarManager()); }
win::HBRUSH TCustomuxBarControl::DownSelectedButtonBrush()
{
    return GetPainter()->DownSelectedButtonBrush(GetBarManager());
}
win::HBRUSH TCustomuxBarControl::SelectedButtonBrush() { return GetPainter()->SelectedButtonBrush(GetBarManager()); }
win::HBRUSH TCustomuxBarControl::ManagerBarBrush() { return GetPainter()->BarBrushFromManager(GetBarManager()); }
bool TCustomuxBarControl::ReportsFlatItems() { return GetPainter()->ReportsFlatItems(); }
// There is no shadow setting of its own: the painter's answer about flat button arrows decides,
// and IsShadowVisible adds that the window must be showing.
bool TCustomuxBarControl::HasShadow() { return GetPainter()->BarUsesFlatButtonArrows(this); }

// Queries.

bool TCustomuxBarControl::CanActivate()
{
    return uxBarIsAppActive() || IsWindowReallyEnabled() || IsCustomizing();
}

bool TCustomuxBarControl::AllowsCustomizing() { return GetBarManager()->IsDesigning(); }

// Here wnd is the window the user turned to. A bar without a window compares it with null, so a
// real window counts as another one. Outside customizing the selected item control decides, and
// with nothing selected the bar may close.
bool TCustomuxBarControl::CanCloseFor(TuxBarManager* manager, win::HWND wnd)
{
    // While its own manager is customised, whatever the user turns to closes the control.
    if (manager->IsCustomizingOrDesigning() && IsCustomizedInWindow()
        && wnd != (HandleAllocated() ? Handle() : nullptr)) {
        return true;
    }
    TuxBarItemControl* selected = GetSelectedControl();
    return !selected || selected->AllowsBarCloseFor(manager);
}

// True guarantees that the customizing window exists and has a handle; HandleSetFocus uses both
// without checking again.
bool TCustomuxBarControl::IsCustomizedInWindow()
{
    const IuxBarCustomizingWindow* window = uxBarCustomizingWindow();
    return GetBarManager()->IsCustomizing() && window && window->IsOpen() && window->Window();
}

bool TCustomuxBarControl::IsUpdateLocked() { return GetBarManager()->IsUpdateLocked(); }

bool TCustomuxBarControl::IsCustomizing() { return GetBarManager()->IsCustomizingOrDesigning(); }

TuxBarControlKind TCustomuxBarControl::ControlKind()
{
    // The question climbs the chain, so a submenu takes the kind of the bar it came from. The
    // fixed value answers for a bar without a parent.
    return parentBarControl_ ? parentBarControl_->ControlKind() : TuxBarControlKind(0x13);
}

bool TCustomuxBarControl::IsShadowVisible() { return HasShadow() && uxBarIsWindowShowing(this); }

int TCustomuxBarControl::BeginGroupSpace(TuxBarItemLink* link)
{
    // The first shown link gets no space even if it begins a group, as nothing stands before it to
    // be separated from. With a separator size of 6, a group starting at shown index 3 gets 6 and
    // one at index 0 gets 0. A null link gets 0.
    return link && link->ReadBeginGroup() && link->ShownIndex() > 0 ? SeparatorSize() : 0;
}

int TCustomuxBarControl::MarkSize() { return IsMarkVisible() ? markSize_ : 0; }

// An owner control without owner bounds counts as none.
gui::TWinControl* TCustomuxBarControl::GetOwnerControl() { return IsEmptyRect(ownerBounds_) ? nullptr : ownerControl_; }

// Walks down from the given control through its open children. In a chain A, B, C, bar C is a
// child of A, but A is not a child of itself. Null answers false.
bool TCustomuxBarControl::IsChildOf(TCustomuxBarControl* control)
{
    for (TCustomuxBarControl* parent = control ? control->childBarControl_ : nullptr; parent;
         parent = parent->childBarControl_) {
        if (parent == this) {
            return true;
        }
    }
    return false;
}

bool TCustomuxBarControl::HasItemControl(TuxBarItemControl* itemControl)
{
    return itemLinks_ && itemLinks_->HasItemControl(itemControl);
}

// The two must share an edge exactly and overlap along it; meeting at a corner is not enough. An
// owner {0, 0, 50, 20} touches a bar {0, 20, 120, 200}, because both have an edge at y = 20 and
// overlap in x. A bar starting at {50, 20} shares only the corner and does not touch.
bool TCustomuxBarControl::TouchesOwnerBounds()
{
    if (IsEmptyRect(ownerBounds_)) {
        return false;
    }
    const win::RECT bounds = BoundsRect();
    const bool overlapsAcross = ownerBounds_.left < bounds.right && bounds.left < ownerBounds_.right;
    const bool overlapsAlong = ownerBounds_.top < bounds.bottom && bounds.top < ownerBounds_.bottom;
    const bool sharesHorizontalEdge = ownerBounds_.bottom == bounds.top || ownerBounds_.top == bounds.bottom;
    const bool sharesVerticalEdge = ownerBounds_.right == bounds.left || ownerBounds_.left == bounds.right;
    return (sharesHorizontalEdge && overlapsAcross) || (sharesVerticalEdge && overlapsAlong);
}

bool TCustomuxBarControl::IsWindowReallyEnabled() { return HandleAllocated() && uxBarIsWindowReallyEnabled(Handle()); }

bool TCustomuxBarControl::HasBackgroundBitmap() { return dockControl_ && dockControl_->HasBackgroundBitmap(); }

bool TCustomuxBarControl::UseBufferedBackground() { return dockControl_ && dockControl_->UseBufferedBackground(); }

// More than a query: it also writes the window's double-buffering flag. SetDockControl and
// RepaintBar call it for that effect alone and drop the result.
bool TCustomuxBarControl::UseDoubleBuffering()
{
    const bool buffered = UseBufferedBackground() || GetBarManager()->OtherManagerCustomizing();
    SetDoubleBuffered(buffered);
    return buffered;
}

void TCustomuxBarControl::FreeBackgroundBuffer()
{
    // The bitmap is emptied to no size while the object stays, so the buffer can be filled again
    // without a new allocation of the object.
    if (backgroundBuffer_) {
        backgroundBuffer_->Dormant();
        backgroundBuffer_->SetSize(0, 0);
    }
}

// The selected item control is asked as well, since it may own a window that is no child of the
// bar, such as an open drop-down.
bool TCustomuxBarControl::OwnsWindow(win::HWND wnd)
{
    if (HandleAllocated() && controls::clIsSameOrChildWindow(Handle(), wnd)) {
        return true;
    }
    TuxBarItemControl* selected = GetSelectedControl();
    return selected && selected->OwnsWindow(wnd);
}

// Geometry.

TuxBarItemControl* TCustomuxBarControl::GetSelectedControl() const
{
    // The selection is stored as a link and its control is looked up on each call, because a
    // rebuild replaces the control while the link stays.
    return uxBarItemControlOfLink(selectedLink_);
}

TuxBarItemControl* TCustomuxBarControl::GetDesignSelectedControl() const
{
    TuxBarItemLink* link = GetBarManager()->SelectedDesignLink();
    // The selected design link is one for the whole manager, so it counts here only if it comes
    // from this bar's own collection.
    if (!link || link->Collection() != itemLinks_) {
        return nullptr;
    }
    return link->Control();
}

TuxBarItemControl* TCustomuxBarControl::GetItemControlAtPos(win::POINT clientPoint)
{
    const bool customizing = IsCustomizing();
    // While the manager is being customized, a bar that does not take part reports no hit at all.
    if (customizing && !AllowsCustomizing()) {
        return nullptr;
    }
    for (int i = 0; i < viewInfo_->ItemControlViewInfoCount(); ++i) {
        TuxBarItemControlViewInfo* info = viewInfo_->ItemControlViewInfoAt(i);
        if (!RectContains(info->Bounds, clientPoint)) {
            continue;
        }
        TuxBarItemControl* control = info->OwnerItemControl;
        if (customizing && control->IgnoredInCustomizingHitTest()) {
            // An ignored control ends the search with no hit instead of letting a later one answer
            // for the same point.
            return nullptr;
        }
        return control;
    }
    return nullptr;
}

TuxBarItemControl* TCustomuxBarControl::GetItemControlAtCursor()
{
    if (!HandleAllocated()) {
        return nullptr;
    }
    win::POINT cursor{};
    win::GetCursorPos(&cursor);
    win::ScreenToClient(Handle(), &cursor);
    return GetItemControlAtPos(cursor);
}

void TCustomuxBarControl::GetItemRectOf(TuxBarItemControl* itemControl, win::RECT& rect) const
{
    TuxBarItemLink* link = uxBarLinkOfItemControl(itemControl);
    // A control without a link gives an empty rectangle, so later hit tests against it fail.
    rect = link ? link->ItemRect() : win::RECT{};
}

void TCustomuxBarControl::GetItemScreenRect(TuxBarItemControl* itemControl, win::RECT& rect)
{
    GetItemRectOf(itemControl, rect);
    if (HandleAllocated()) {
        // A rectangle is passed as its two corner points; given exactly two, the call also keeps
        // left and right in order for mirrored windows. Without a window the rectangle stays in
        // client coordinates.
        win::MapWindowPoints(Handle(), nullptr, reinterpret_cast<win::POINT*>(&rect), 2);
    }
}

void TCustomuxBarControl::GetItemBounds(TuxBarItemControl* itemControl, int, win::RECT& rect)
{
    GetItemRectOf(itemControl, rect);
}

// The caller owns the region and has to delete it, as FindLinkAtPoint does.
win::HRGN TCustomuxBarControl::CreateItemRegion(TuxBarItemControl* itemControl)
{
    win::RECT bounds{};
    GetItemBounds(itemControl, 0, bounds);
    return win::CreateRectRgnIndirect(&bounds);
}

void TCustomuxBarControl::GetWindowRectOf(win::RECT& rect)
{
    rect = {};
    if (HandleAllocated()) {
        win::GetWindowRect(Handle(), &rect);
    }
}

// Gives the window's size at origin 0, 0, the coordinates of a window device context: {300, 200,
// 500, 230} becomes {0, 0, 200, 30}.
void TCustomuxBarControl::GetWindowRectLocal(win::RECT& rect)
{
    GetWindowRectOf(rect);
    win::OffsetRect(&rect, -rect.left, -rect.top);
}

// The distance from the window's corner to its client area, that is, the thickness of the frame at
// the left and the top. With the window at 300, 200 and the client origin at 303, 225 on the
// screen, the result is 3, 25. Without a window it is 0, 0.
void TCustomuxBarControl::ClientOriginInWindow(win::POINT& point)
{
    point = {};
    if (!HandleAllocated()) {
        return;
    }
    win::RECT window{};
    win::GetWindowRect(Handle(), &window);
    win::ClientToScreen(Handle(), &point);
    point.x -= window.left;
    point.y -= window.top;
}

void TCustomuxBarControl::GetClientRectInWindow(win::RECT& rect)
{
    rect = ClientRect();
    win::POINT origin{};
    ClientOriginInWindow(origin);
    win::OffsetRect(&rect, origin.x, origin.y);
}

// Gives the strip, one pixel thick, along which the bar meets its owner, either just inside the
// bar or, with inParent, just inside the owner and in the parent's coordinates. For a bar {100,
// 50, 300, 250} under an owner {100, 30, 160, 50} the strip is {1, 0, 59, 1}, and with inParent it
// is {101, 49, 159, 50}. Without contact the rectangle is empty.
void TCustomuxBarControl::GetOwnerJointRect(bool inParent, win::RECT& rect)
{
    rect = {};
    if (IsEmptyRect(ownerBounds_) || !TouchesOwnerBounds()) {
        return;
    }
    win::RECT self = BoundsRect();
    win::RECT owner = ownerBounds_;
    win::OffsetRect(&owner, -self.left, -self.top);
    win::OffsetRect(&self, -self.left, -self.top);
    const bool horizontal = ownerBounds_.bottom == BoundsRect().top || ownerBounds_.top == BoundsRect().bottom;
    // Swaps the axes, so an owner at the left or right goes through the same arithmetic as one
    // above or below. The result is swapped back before the move into parent coordinates.
    auto transpose = [](win::RECT& r) { r = {r.top, r.left, r.bottom, r.right}; };
    if (!horizontal) {
        transpose(self);
        transpose(owner);
    }
    const bool ownerAbove = owner.bottom <= self.top;
    rect = ownerAbove ? win::RECT{self.left, self.top, self.right, self.top + 1}
                      : win::RECT{self.left, self.bottom - 1, self.right, self.bottom};
    if (inParent) {
        win::OffsetRect(&rect, 0, ownerAbove ? -1 : 1);
    }
    // The strip is cut to the part both share and loses one pixel at each end, leaving the corner
    // pixels of both frames out.
    rect.left = std::max(owner.left + 1, rect.left + 1);
    rect.right = std::min(owner.right - 1, rect.right - 1);
    if (!horizontal) {
        transpose(rect);
    }
    if (inParent) {
        win::OffsetRect(&rect, Left(), Top());
    }
}

void TCustomuxBarControl::AdjustPopupPoint(win::POINT& point, int height)
{
    const win::RECT workArea = controls::clGetWorkAreaAtPoint(point);
    // Without enough room below, the popup goes above the bar. With the work area ending at 1040,
    // a point at y = 1000 leaves 40; a popup 200 high does not fit, so for a client origin at y =
    // 970 the point moves to 770. The x coordinate stays.
    if (workArea.bottom - point.y < height) {
        win::POINT origin{};
        if (HandleAllocated()) {
            win::ClientToScreen(Handle(), &origin);
        }
        point.y = origin.y - height;
    }
}

// Links, parents and docks.

void TCustomuxBarControl::SetChildBar(TCustomuxBarControl* control)
{
    // The pointer is set before the other side is called, and that ends the mutual calls:
    // A.SetChildBar(B) calls B.SetParentBar(A), which finds A already pointing at B and stops.
    // SetParentBar relies on the same order. Null clears this side alone.
    childBarControl_ = control;
    if (control && control->parentBarControl_ != this) {
        control->SetParentBar(this);
    }
}

void TCustomuxBarControl::SetParentBar(TCustomuxBarControl* control)
{
    parentBarControl_ = control;
    if (control && control->childBarControl_ != this) {
        control->SetChildBar(this);
    }
}

void TCustomuxBarControl::SetDockControl(TuxDockControl* dockControl)
{
    dockControl_ = dockControl;
    // Whether the background is buffered depends on the dock, so the flag is worked out again for
    // the new one.
    UseDoubleBuffering();
}

void TCustomuxBarControl::SetDockingStyle(TuxBarDockingStyle style)
{
    if (style == dockingStyle_) {
        return;
    }
    dockingStyle_ = style;
    FreeBackgroundBuffer();
    Perform(gui::CM_FONTCHANGED, 0, 0);
    ApplyAlphaBlend();
}

void TCustomuxBarControl::SetViewState(TuxBarViewState state)
{
    // While customizing, the view state stays frozen and the request is dropped.
    if (state == viewState_ || IsCustomizing()) {
        return;
    }
    const TuxBarViewState old = viewState_;
    // Stored before the notification, so ViewStateChanged finds the new state in the member and
    // the old one in its argument.
    viewState_ = state;
    ViewStateChanged(old);
}

void TCustomuxBarControl::FireNotifyEvent() { controls::clFireNotify(this, OnNotify); }

// The layout pipeline.

void TCustomuxBarControl::RebuildBar(bool recreate)
{
    // A request at a wrong moment is dropped and not remembered here. Without a window there is
    // nothing to rebuild, and during creation, destruction or another rebuild the item controls
    // are in flux.
    if (IsDestroying() || !HandleAllocated()
        || (state_ & (bcsCreatingItemControls | bcsDestroyingItemControls | bcsRebuilding)) || IsUpdateLocked()) {
        return;
    }
    StateBit rebuilding(state_, bcsRebuilding);
    TuxBarItemLink* reselect = nullptr;
    if (IsCustomizing()) {
        TuxBarManager* manager = GetBarManager();
        TuxBarItemControl* managerSelection = manager->SelectedItemControl();
        const bool selectedHere = managerSelection && managerSelection->ParentBarControl() == this;
        if (selectedHere) {
            // The link is remembered because the rebuild may free the control. The manager's
            // selection is cleared first, so that it does not point at a freed control.
            reselect = managerSelection->ItemLink();
            manager->SetSelectedItemControl(nullptr);
        }
        // A drop rebuilds the bar before the link it placed has a control for the manager to select: the bar
        // itself knows the link, and selects it over the one the drag went over last.
        if ((selectedHere || !managerSelection) && dropLink_) {
            reselect = dropLink_;
        }
        selectedLink_ = nullptr;
    }
    Rebuild(recreate);
    // Asks the link again, since its control may now be a new object. Nothing is selected when no
    // link was remembered or the link has no control any more.
    if (TuxBarItemControl* control = uxBarItemControlOfLink(reselect)) {
        SetSelectedControl(control);
    }
}

void TCustomuxBarControl::Rebuild(bool recreate)
{
    // Without recreate this level does nothing; the existing controls stay.
    if (recreate) {
        RecreateItemControls();
    }
}

void TCustomuxBarControl::RecreateItemControls()
{
    DestroyItemControls();
    CreateItemControls();
    // The item under a resting cursor has a new control that has not seen the mouse yet, so a move
    // has to be brought about.
    RefreshHotTracking();
}

void TCustomuxBarControl::RefreshHotTracking()
{
    win::POINT cursor{};
    win::GetCursorPos(&cursor);
    // Works on the bar under the cursor, which need not be the one that was rebuilt.
    auto* control = dynamic_cast<TCustomuxBarControl*>(gui::FindControl(uxBarWindowAtScreenPoint(cursor)));
    if (!control) {
        return;
    }
    // Makes the position in the posted message differ from the last one recorded, even though the
    // cursor has not moved.
    control->lastMousePosition_ = {-1, -1};
    win::ScreenToClient(control->Handle(), &cursor);
    // Posted and not sent, so the bar handles it after the current rebuild has finished.
    win::PostMessage(control->Handle(), win::WM_MOUSEMOVE, 0, win::MAKELPARAM(cursor.x, cursor.y));
}

void TCustomuxBarControl::CalcItemsRect() { itemsRect_ = ClientRect(); }

void TCustomuxBarControl::LayoutItemControls(ItemPaintKind paintKind, int firstIndex)
{
    // The room is narrowed in steps: the whole items area, less the upper scroll button before
    // anything is placed, less the lower one once the placing is done. The first index matters to
    // menus only.
    visibleItemsRect_ = itemsRect_;
    ReserveTopScrollButtonSpace();
    if (itemLinks_) {
        // A menu stops placing at its lower edge, and links beyond that would otherwise keep the
        // rectangles of the previous layout.
        itemLinks_->ClearLinkRects();
    }
    int bottom = 0;
    switch (paintKind) {
    case ipkMenu:
        CalcVisibleItemsRect(firstIndex, bottom);
        break;
    case ipkToolbar:
    case ipkVerticalToolbar:
        LayoutItems();
        break;
    }
    ReserveBottomScrollButtonSpace();
}

void TCustomuxBarControl::CalcVisibleItemsRect(int firstIndex, int& bottom)
{
    const win::RECT visible = visibleItemsRect_;
    bottom = visible.top;
    if (!itemLinks_) {
        return;
    }
    // Stacks entries downwards until one does not fit. In a space 50 high with entries of 20 and
    // no groups, two take 0 to 20 and 20 to 40, while the third would end at 60. If partial
    // entries are shown it is still placed and bottom becomes 50; otherwise it gets no rectangle
    // and bottom is 40. A negative first index starts at 0.
    int position = visible.top;
    bool placedAny = false;
    for (int i = std::max(firstIndex, 0); i < itemLinks_->ShownLinkCount(); ++i) {
        TuxBarItemLink* link = itemLinks_->GetShownLink(i);
        TuxBarItemControl* control = uxBarItemControlOfLink(link);
        if (!control) {
            continue;
        }
        const int top = position + BeginGroupSpace(link);
        const win::RECT rect{visible.left, top, visible.right, top + control->GetHeight()};
        if (rect.bottom > visible.bottom) {
            if (ShowsPartialItem(rect)) {
                link->SetItemRect(rect);
                bottom = visible.bottom;
            } else {
                // With nothing placed yet, the bottom includes the group space above the entry
                // that did not fit.
                bottom = placedAny ? position : top;
            }
            return;
        }
        link->SetItemRect(rect);
        placedAny = true;
        position = rect.bottom;
        bottom = position;
    }
}

void TCustomuxBarControl::CreateItemControls()
{
    // A request that arrives while controls are being made or freed is ignored; serving it would
    // change the links under the running loop.
    if (state_ & (bcsCreatingItemControls | bcsDestroyingItemControls)) {
        return;
    }
    StateBit creating(state_, bcsCreatingItemControls);
    DoCreateItemControls();
}

void TCustomuxBarControl::DestroyItemControls()
{
    if (state_ & (bcsCreatingItemControls | bcsDestroyingItemControls)) {
        return;
    }
    StateBit destroying(state_, bcsDestroyingItemControls);
    DoDestroyItemControls();
    // Here rather than in the kinds that expand: a control being freed is no such kind any more.
    CollapseContainerItems();
}

void TCustomuxBarControl::DoCreateItemControls()
{
    if (!itemLinks_) {
        return;
    }
    // Walks the showable links, the same set DoDestroyItemControls frees, while layout and hit
    // tests walk the shown ones.
    for (int i = 0; i < itemLinks_->ShowableLinkCount(); ++i) {
        itemLinks_->GetShowableLink(i)->CreateItemControl();
    }
}

void TCustomuxBarControl::DoDestroyItemControls()
{
    if (!itemLinks_) {
        return;
    }
    TuxBarManager* manager = GetBarManager();
    for (int i = 0; i < itemLinks_->ShowableLinkCount(); ++i) {
        TuxBarItemLink* link = itemLinks_->GetShowableLink(i);
        // A hint waiting to show for a control about to go must not ask it for its text later.
        TuxBarItemControl* control = link->Control();
        if (control && manager && manager->HintObject() == static_cast<classes::TObject*>(control)) {
            manager->CancelHint();
        }
        link->FreeItemControl();
    }
}

void TCustomuxBarControl::BeforeWindowDestroy()
{
    // A bar in its destructor skips the mouse handling, which is meant for a bar that lives on
    // without its window.
    if (!IsDestroying()) {
        MouseLeaveHandling();
    }
    if (!itemLinks_) {
        return;
    }
    for (int i = 0; i < itemLinks_->ShowableLinkCount(); ++i) {
        // When the window is destroyed through DestroyWindowHandle, this runs a second time on
        // WM_DESTROY; the controls are freed by then, so the links have none to tell.
        if (TuxBarItemControl* control = itemLinks_->GetShowableLink(i)->Control()) {
            control->BarWindowDestroying();
        }
    }
}

// Hit tests.

void TCustomuxBarControl::FindLinkAtPoint(win::POINT point, TuxBarItemLink*& link, bool& vertical, bool& before,
                                          bool& onSeparator)
{
    // Outputs are set before the first way out, so a miss leaves a null link and defined flags.
    link = nullptr;
    before = false;
    onSeparator = false;
    vertical = ArrangesVertically();
    if (!itemLinks_) {
        return;
    }
    for (int i = 0; i < itemLinks_->ShownLinkCount(); ++i) {
        TuxBarItemControl* control = ControlOfShownLink(itemLinks_, i);
        if (!control || !control->CanDragInCustomizing()) {
            continue;
        }
        const win::HRGN region = CreateItemRegion(control);
        const bool hit = win::PtInRegion(region, point.x, point.y);
        win::DeleteObject(region);
        if (!hit) {
            continue;
        }
        link = control->ItemLink();
        win::RECT rect{};
        GetItemRectOf(control, rect);
        int separator = -1;
        // A hit outside the item's own rectangle lies in the wider area of its region, and counts
        // as the separator if the control has one. As CreateItemRegion and GetItemBounds stand
        // here, the two areas are equal, so this needs bounds that reach beyond the item.
        if (!RectContains(rect, point) && viewInfo_->FindSeparatorOf(control, separator)) {
            onSeparator = true;
            // The separator is above the item, so the point is judged by upper and lower half even
            // on a bar that runs across.
            if (point.y < rect.top) {
                vertical = true;
            }
            rect = viewInfo_->SeparatorAt(separator).Bounds;
        }
        // The near half means before and the middle itself means after: for an item from x = 10 to
        // 50 the middle is 30, so 29 is before and 30 after.
        before = vertical ? point.y < (rect.top + rect.bottom) / 2 : point.x < (rect.left + rect.right) / 2;
        return;
    }
}

// Painting.

bool TCustomuxBarControl::CanDrawItemControl(TuxBarItemControl* itemControl)
{
    // A repaint can be asked for while links, items or the bar are going away, so each of them is
    // checked before anything is drawn. The last test also refuses controls that the current
    // display list does not hold, as their bounds are not valid.
    if (IsDestroying() || !itemControl) {
        return false;
    }
    TuxBarItemLink* link = itemControl->ItemLink();
    if (!link || !link->Control()) {
        return false;
    }
    TuxBarItem* item = itemControl->GetItem();
    if (item && item->HasState(classes::csDestroying)) {
        return false;
    }
    return !(state_ & bcsDrawingItemControl) && !IsUpdateLocked() && viewInfo_->ContainsItemControl(itemControl);
}

void TCustomuxBarControl::DrawItemControl(controls::TclCanvas* canvas, TuxBarItemControl* itemControl)
{
    // While the bit is set CanDrawItemControl refuses, so painting asked for from within an item's
    // painting does not nest.
    StateBit drawing(state_, bcsDrawingItemControl);
    backgroundBrush_ = DefaultBarBrush();
    win::RECT rect{};
    GetItemRectOf(itemControl, rect);
    PaintItemControl(itemControl, canvas, rect);
}

void TCustomuxBarControl::PaintItemControl(TuxBarItemControl* itemControl, controls::TclCanvas* canvas,
                                           const win::RECT& rect)
{
    {
        // The block ends before the designer's selection frame is drawn, so the frame is not cut
        // to the item's bounds.
        const SavedCanvasClip clip(*canvas);
        const win::RECT& bounds = itemControl->ViewInfo().Bounds;
        canvas->ClipToRect(bounds);
        // The window is never erased and the background pass leaves every item's place out, while an item
        // draws no more than its own parts (a caption-only button or a menu title its text, a combo its
        // box): on a toolbar and on the main menu bar alike the rest of the place, across the row and beside
        // the parts, is the bar's background, laid before the item draws so that nothing of an earlier
        // paint (a hot frame, another style's or layout's text, a fresh buffer's black) shows through.
        // A menu's entries paint their whole place themselves.
        const ItemPaintKind paintKind = GetItemPaintKind();
        if (paintKind != ipkMenu) {
            GetPainter()->FillItemBackground(itemControl, canvas->GetDCHandle(), bounds, BackgroundBrush(), false);
        }
        itemControl->Paint(canvas, rect, paintKind);
    }
    TuxBarItemLink* link = itemControl->ItemLink();
    if (link && link->IsSelectedInDesigner()) {
        uxBarDrawDesignerSelection(canvas->GetDCHandle(), rect, link);
    }
}

void uxBarDrawDesignerSelection(win::HDC dc, const win::RECT& rect, IuxBarSelectableItem* item)
{
    TuxBarDesignController* design = uxBarDesignControllerInstance();
    // The solid frame is for the item the design controller treats as the default selection.
    // Without a controller the focus frame is drawn.
    if (design && design->WantsDefaultSelection(item)) {
        uxBarDrawDoubleFrame(dc, rect, win::COLOR_WINDOWTEXT);
    } else {
        uxBarDrawDoubleFocusRect(dc, rect);
    }
}

void TCustomuxBarControl::PaintItemControls()
{
    controls::TclCanvas* canvas = GetCanvas();
    for (int i = 0; i < viewInfo_->ItemControlViewInfoCount(); ++i) {
        TuxBarItemControlViewInfo* info = viewInfo_->ItemControlViewInfoAt(i);
        if (CanDrawItemControl(info->OwnerItemControl)) {
            DrawItemControl(canvas, info->OwnerItemControl);
        }
        // Taken out of the clip even if the item was not drawn. What is painted on this canvas
        // afterwards falls around the items, so the background has to come after them.
        canvas->ExcludeFromClip(info->Bounds);
    }
}

void TCustomuxBarControl::Paint()
{
    if (IsDestroying()) {
        return;
    }
    PaintItemControls();
}

void TCustomuxBarControl::PaintWithClipRegion(win::HDC dc, win::HRGN region, bool useClientOffset, win::HBRUSH brush)
{
    // Declared before the bracket because its closing step still uses both variables when the
    // method is left.
    win::HRGN stored = nullptr;
    bool existed = false;
    const UpdateBracket clip([&] { uxBarStoreClipRegion(dc, stored, existed); },
                             [&] { uxBarRestoreStoredClipRegion(dc, stored, existed); });
    // Narrows the clip already in the device context instead of replacing it, so an earlier limit
    // on the painting still holds.
    win::ExtSelectClipRgn(dc, region, win::RGN_AND);
    win::RECT window{};
    GetWindowRectLocal(window);
    FillBackground(dc, window, useClientOffset, gui::clNone, brush);
}

win::HDC TCustomuxBarControl::GetWindowDC(win::WPARAM) { return win::GetWindowDC(Handle()); }

void TCustomuxBarControl::ReleaseWindowDC(win::HDC dc) { win::ReleaseDC(Handle(), dc); }

void TCustomuxBarControl::HandleNCPaint(win::TMessage& message)
{
    // A bar that is not on the screen (it or a window around it hidden) has nothing to paint: showing
    // redraws the frames of every window within. The manager's updates repaint every bar's frame, those of
    // a hidden main window's toolbars among them.
    if (!HasNonClientArea() || !win::IsWindowVisible(Handle())) {
        TCustomControl::WndProc(message);
        return;
    }
    win::HDC dc = nullptr;
    const UpdateBracket windowDC([&] { dc = GetWindowDC(message.WParam); }, [&] { ReleaseWindowDC(dc); });
    // The default painting of the frame comes first, and the bar's own frame is drawn over it.
    TCustomControl::WndProc(message);
    DrawNonClient(dc);
}

void TCustomuxBarControl::RepaintWithFrame()
{
    if (!HandleAllocated()) {
        return;
    }
    // The frame is painted at once by the sent message, while the client area waits for the next
    // WM_PAINT.
    win::SendMessage(Handle(), win::WM_NCPAINT, 0, 0);
    Invalidate();
}

void TCustomuxBarControl::NotifyFrameChanged()
{
    if (HandleAllocated()) {
        win::SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, 55);
    }
}

void TCustomuxBarControl::RepaintBar()
{
    UseDoubleBuffering();
    NotifyFrameChanged();
    InvalidateAll();
}

// The shadow.

void TCustomuxBarControl::UpdateShadowBounds()
{
    if (!shadow_) {
        return;
    }
    // The owner's rectangle is passed on only when the bar touches it and the painter agrees.
    // Otherwise it is empty and the shadow is placed from the bar's bounds alone.
    const bool touches = TouchesOwnerBounds() && GetPainter()->ControlUsesFlatButtonArrows(this);
    shadow_->SetBounds(touches ? ownerBounds_ : win::RECT{}, BoundsRect());
}

void TCustomuxBarControl::HandleWindowPosChanged(const win::WINDOWPOS& windowPos)
{
    // Only both flags together mean that nothing changed. SWP_NOSIZE alone is a move and gives
    // true.
    const bool movedOrSized = (windowPos.flags & (win::SWP_NOSIZE | win::SWP_NOMOVE))
                              != (win::SWP_NOSIZE | win::SWP_NOMOVE);
    // A shadow that does not show is placed when it shows: its parts were built again for every move of a
    // control that casts none (each docked toolbar at each layout of its dock).
    if (shadow_) {
        const bool shows = IsShadowVisible();
        // Placed before it is made visible, and also without a move when it is about to show for
        // the first time, since its bounds were not followed while it was hidden.
        if (shows && (movedOrSized || !shadow_->Visible())) {
            UpdateShadowBounds();
        }
        shadow_->SetVisible(shows);
    }
    FreeBackgroundBuffer();
}

// Closing.

void TCustomuxBarControl::CloseByEscape()
{
    // Set before closing, so DoClose can see the reason, and because the bar may be gone
    // afterwards.
    closedByEscape_ = true;
    CloseControl();
}

void TCustomuxBarControl::CloseControl()
{
    // Closing moves focus and windows, which can ask for another close, as WM_KILLFOCUS does; the
    // second request is ignored.
    if (state_ & bcsClosing) {
        return;
    }
    const controls::TclObjectLinkHolder alive(this);
    // DoClose may free the bar, so the bit is cleared only if the bar still lives. The holder is
    // declared first and therefore still exists when this runs, as locals are destroyed in reverse
    // order.
    const rtl::ScopeExit closed([this, &alive] {
        if (alive) {
            state_ &= TuxBarControlStates(~bcsClosing);
        }
    });
    state_ |= bcsClosing;
    DoClose();
}

// Window messages other than input.

void TCustomuxBarControl::HandleSetFocus(win::TMessage& message)
{
    TuxBarItemControl* selected = GetSelectedControl();
    // An item control with a window of its own, such as an edit, takes part in the normal focus
    // handling; otherwise the bar passes the focus on.
    if (selected && selected->HasWindow()) {
        TCustomControl::WndProc(message);
        return;
    }
    if (IsCustomizedInWindow()) {
        // The customising window takes the focus; the bar stays above it.
        win::SetWindowPos(Handle(), win::HWND_TOPMOST, 0, 0, 0, 0,
                          win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
        win::SetFocus(uxBarCustomizingWindow()->Window());
        win::SetWindowPos(Handle(), win::HWND_NOTOPMOST, 0, 0, 0, 0,
                          win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
        return;
    }
    TuxBarManager* manager = GetBarManager();
    gui::TWinControl* ownerWindow = dynamic_cast<gui::TWinControl*>(manager->Owner());
    // The focus goes back to the window that owns the manager. If that window is not showing, the
    // next one in the z-order takes it.
    if (uxBarIsWindowShowing(ownerWindow)) {
        win::SetFocus(ownerWindow->Handle());
    } else if (HandleAllocated()) {
        win::SetFocus(win::GetWindow(Handle(), win::GW_HWNDNEXT));
    }
}

void TCustomuxBarControl::HandleEditColors(win::TMessage& message)
{
    const win::HWND edit = win::HWND(message.LParam);
    TuxBarEditControl* editControl = nullptr;
    if (itemLinks_ && edit) {
        for (int i = 0; i < itemLinks_->ShownLinkCount() && !editControl; ++i) {
            auto* control = dynamic_cast<TuxBarEditControl*>(ControlOfShownLink(itemLinks_, i));
            // The message names the inner window, so the edit is found by comparing handles with
            // the shown items.
            if (control && control->InnerEditWindow() == edit) {
                editControl = control;
            }
        }
    }
    if (!editControl) {
        TCustomControl::WndProc(message);
        return;
    }
    gui::TColor text = gui::clDefault;
    gui::TColor back = gui::clDefault;
    GetPainter()->GetEditColors(editControl, text, back);
    const win::HDC dc = win::HDC(message.WParam);
    // GDI needs real RGB values, so symbolic colors are resolved first.
    win::SetBkColor(dc, gui::ColorToRGB(back));
    win::SetTextColor(dc, gui::ColorToRGB(text));
    // The returned brush fills the edit's background. Windows uses it after this call and does not
    // free it, so it must stay valid and owned on this side.
    message.Result = win::LRESULT(editControl->EditBrush());
    // At most one request is under way per edit, however many color messages arrive. It is posted,
    // so the repaint follows the painting that is going on now.
    if (PaintsEditsBuffered() && !editControl->RepaintRequested()) {
        editControl->SetRepaintRequested();
        win::PostMessage(edit, UXBAR_REPAINTEDIT, 0, 0);
    }
}

void TCustomuxBarControl::WndProc(win::TMessage& message)
{
    // Copied before the dispatch, so methods called from here can look at the message being
    // handled.
    currentMessage_ = message;
    if (GatesMouseMessage(message.Msg)) {
        return;
    }
    switch (message.Msg) {
    case win::WM_DESTROY:
        // The window may also be destroyed along with its parent, without DestroyWindowHandle, so
        // the clean-up is done here as well. A bar in its destructor looks after itself.
        if (!IsDestroying()) {
            SetMarkState(0);
            BeforeWindowDestroy();
        }
        TCustomControl::WndProc(message);
        return;
    case win::WM_ERASEBKGND:
        // Reports the background as erased. Painting covers the whole area itself, and an erase
        // before it would flicker.
        message.Result = 1;
        return;
    case win::WM_PAINT:
        if (IsDestroying()) {
            return;
        }
        break;
    case win::WM_NCPAINT:
        HandleNCPaint(message);
        return;
    case win::WM_WINDOWPOSCHANGED:
        // The library's handling goes first, so the bar's bounds are current when the shadow is
        // placed from them.
        TCustomControl::WndProc(message);
        if (!IsDestroying()) {
            HandleWindowPosChanged(*reinterpret_cast<const win::WINDOWPOS*>(message.LParam));
        }
        return;
    case win::WM_SETCURSOR:
        // Limited to the bar's own client area: child windows, such as an inner edit, keep their
        // own cursors.
        if (win::LOWORD(message.LParam) == win::HTCLIENT && win::HWND(message.WParam) == Handle()) {
            win::SetCursor(gui::Screen()->Cursors(Cursor()));
            message.Result = 1;
            return;
        }
        break;
    case UXBAR_INVALIDATEALL:
        InvalidateAll();
        return;
    case win::WM_SETFOCUS:
        HandleSetFocus(message);
        return;
    case win::WM_KILLFOCUS:
        TCustomControl::WndProc(message);
        // WParam is the window that gets the focus. It is null when the focus leaves for a window
        // of another application, and then the bar closes. Closing comes last because it may free
        // the bar.
        if (message.WParam == 0) {
            CloseControl();
        }
        return;
    case win::WM_NCACTIVATE:
        // Keeps the parent's title bar drawn as active while the bar holds the activation.
        // Customizing leaves the parent alone.
        if (message.WParam == 1 && !GetBarManager()->IsCustomizingOrDesigning() && Parent()
            && Parent()->HandleAllocated()) {
            win::SendMessage(Parent()->Handle(), win::WM_NCACTIVATE, 1, 0);
        }
        // Forced for deactivation as well, so the bar's own frame keeps its active look.
        message.WParam = 1;
        break;
    case win::WM_COMMAND:
        TCustomControl::WndProc(message);
        // A change notice that nobody handled is sent back to the edit it came from, so the edit's
        // own window procedure can react to it.
        if (message.Result == 0 && win::HIWORD(message.WParam) == win::EN_CHANGE && message.LParam != 0) {
            message.Result = win::SendMessage(win::HWND(message.LParam), message.Msg, message.WParam, message.LParam);
        }
        return;
    case win::WM_CTLCOLOREDIT:
    case win::WM_CTLCOLORSTATIC:
        HandleEditColors(message);
        return;
    case win::WM_MOUSEACTIVATE:
        // The press is still delivered, but the window the user works in stays active.
        message.Result = kNoActivate;
        return;
    case win::WM_LBUTTONDOWN:
    case win::WM_LBUTTONDBLCLK:
        if (ignoreMouseClick_) {
            return;
        }
        break;
    case win::WM_LBUTTONUP:
        HandleLeftButtonUp(message);
        return;
    case win::WM_CAPTURECHANGED:
        HandleCaptureChanged(message);
        return;
    case win::WM_KEYDOWN:
        HandleKeyDown(message);
        return;
    default:
        break;
    }
    TCustomControl::WndProc(message);
}

// The helper this element names, of the class registered for its kind.

IuxBarAccessibilityHelper* TCustomuxBarControl::IAccessibilityHelper()
{
    // Handed out through the holder that the destructor detaches, so a helper that is kept longer
    // no longer belongs to this bar.
    return accessibilityHelper_.Get(this, GetAccessibilityHelperClass());
}

TclAccessibilityHelperClass TCustomuxBarControl::GetAccessibilityHelperClass()
{
    return uxBarAccessibilityHelperClass(TuxBarAccessibleKind::BarControl);
}

}  // namespace bars
