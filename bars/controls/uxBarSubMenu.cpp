// The menu window: its data, placement, creation and showing, layout, painting and closing. What it does
// with the mouse, the keys and its timers is in uxBarSubMenuInput.cpp.

#include "bars/controls/uxBarSubMenu.h"

#include "bars/controls/uxBarButtonControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarPainterHelpers.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/drawing/uxBarCanvas.h"
#include "bars/model/uxBarFlagHold.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/links/uxBarPopupMenu.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/links/uxBarSubMenuOwner.h"
#include "bars/model/uxBarUnit.h"
#include "bars/model/uxBarUndoOnFailure.h"
#include "bars/model/uxBarUpdateBracket.h"

#include "controls/clEntryPoints.h"
#include "controls/clObjectLinkHolder.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/core/Messages.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/rtl/Random.h"
#include "platform/win/Input.h"
#include "platform/win/Layered.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

#include <algorithm>
#include <cmath>

namespace bars {
namespace {

// A colour of the one-entry palette that holds the light brush on palette displays.
constexpr win::COLORREF kPaletteIndexZero = 0x01000000;

// The sum is made as an int and capped before it is narrowed: 250 raised by, say, 20 gives 255,
// where a byte would wrap round to 14.
win::BYTE Lighter(win::BYTE channel) { return win::BYTE(std::min(int(channel) + uxBarLightBrushIncrease, 255)); }

// The link is shown below the top of the menu and not right under a scroll button at the top: only
// such links draw the separator of their group.
bool HasSeparatorAbove(TuxBarSubMenuControl* menu, TuxBarItemLink* link)
{
    if (!link || !link->BeginGroup()) {
        return false;
    }
    // With the top at 3 and a scroll button above, links 3 and 4 draw no separator and link 5 is
    // the first that may. BeginGroupSpace, GetItemBounds and the display list all ask here, so the
    // room kept and the lines drawn agree.
    const int index = link->ShownIndex();
    return index > menu->TopIndex() && !(menu->CanScrollUp() && index == menu->TopIndex() + 1);
}

}  // namespace

// The display list.

void TuxBarSubMenuControlViewInfo::Recompute()
{
    // The list is made from nothing each time, from the rectangles the layout has left in the
    // links. It is therefore right only after LayoutItemControls, as in RecalculateLayout.
    ResetItemInfos();
    TuxBarItemLinks* links = menu_->ItemLinks();
    if (!links || links->ShowableLinkCount() == 0) {
        return;
    }
    const win::RECT visible = menu_->VisibleItemsRect();
    // LastVisibleIndex counts at least one row, so it is held to the links there are.
    const int last = std::min(menu_->LastVisibleIndex(), links->ShownLinkCount() - 1);
    for (int i = std::max(menu_->FirstVisibleIndex(), 0); i <= last; ++i) {
        TuxBarItemLink* link = links->GetShownLink(i);
        TuxBarItemControl* control = uxBarItemControlOfLink(link);
        if (!control) {
            continue;
        }
        win::RECT rect = link->ItemRect();
        // An item that hangs over the lower edge is cut there. One wholly below it gets an empty
        // rectangle: it stays in the list but gets no separator.
        rect.bottom = std::min(rect.bottom, visible.bottom);
        control->ViewInfo().SetBounds(rect);
        AppendItemControl(&control->ViewInfo());
        if (!win::IsRectEmpty(&rect) && HasSeparatorAbove(menu_, link)) {
            win::RECT separator{};
            menu_->GetPainter()->CalcSubMenuSeparatorRect(menu_, link, separator, rect);
            AppendSeparator(separator, slHorizontal, control);
        }
    }
}

// The menu control.

const classes::TClassInfo& TuxBarSubMenuControl::StaticClass()
{
    static const classes::TClassInfo info("TuxBarSubMenuControl", &TCustomuxBarControl::StaticClass());
    return info;
}

TuxBarSubMenuControl::TuxBarSubMenuControl(classes::TComponent* owner) : TCustomuxBarControl(owner)
{
    // The base class's display list is replaced by the one that knows the menu's scrolling and
    // separators.
    ReplaceViewInfo(std::make_unique<TuxBarSubMenuControlViewInfo>(this));
    // The real width comes from PlaceMenu, when the window is created.
    SetWidth(0);
}

TuxBarSubMenuControl::~TuxBarSubMenuControl()
{
    // The end of a running animation must see a menu on its way out.
    Destroying();
    StopAnimation();
    TuxBarManager* manager = GetBarManager();
    // The manager keeps a plain pointer to the changed menu; left there, it would point at a freed
    // one.
    if (manager && manager->ChangedSubMenu() == this) {
        manager->SetChangedSubMenu(nullptr);
    }
    // An active menu leaves menu mode the regular way, which needs the manager. Otherwise only the
    // global pointer is cleared, and only if it names this menu.
    if (Active() && manager) {
        SetActiveState(false);
    } else if (uxBarActiveBarControl() == this) {
        // A manager that frees its menus has let go of them first: menu mode ends with them.
        uxBarSetActiveBarControl(nullptr);
    }
    FreeLightBrush();
}

TuxBarItemControl* TuxBarSubMenuControl::GetOpenerControl() const
{
    // A drop-down button goes before a sub-item when both are set.
    if (dropDownButton_) {
        return dropDownButton_;
    }
    return subItemControl_;
}

TuxBarCustomPopupMenu* TuxBarSubMenuControl::OwnerPopupMenu() const
{
    TuxBarItemLinks* links = ItemLinks();
    return links ? dynamic_cast<TuxBarCustomPopupMenu*>(links->OwnerObject()) : nullptr;
}

int TuxBarSubMenuControl::SideBarWidth()
{
    TuxBarItemLinks* links = ItemLinks();
    // Only an owner that implements IuxBarSubMenuOwner can ask for a side bar; for any other the
    // width is 0 and the places that add it change nothing.
    auto* owner = links ? dynamic_cast<IuxBarSubMenuOwner*>(links->OwnerObject()) : nullptr;
    return owner ? owner->SubMenuBarWidth() : 0;
}

void TuxBarSubMenuControl::GetSideBarRect(win::RECT& rect)
{
    const win::RECT items = ItemsRect();
    // The bar lies directly left of the items: with items starting at 24 and a width of 20 it
    // covers 4 to 24. ApplyClientIndents keeps that room free.
    rect = {items.left - SideBarWidth(), items.top, items.left, items.bottom};
}


int TuxBarSubMenuControl::GlyphColumnWidth() { return IconAreaSize(); }

int TuxBarSubMenuControl::BandOffset() { return SideBarWidth(); }

int TuxBarSubMenuControl::DetachCaptionSize()
{
    // Half the text height, made odd: a height of 14 gives 7, and 13 gives 6, raised to 7.
    int size = GetCanvas()->MeasureTextHeight("Qq") / 2;
    if (size % 2 == 0) {
        ++size;
    }
    return size;
}

bool TuxBarSubMenuControl::IsDetachable()
{
    // Two things must hold before the item is asked: bit 0x01 in the control kind, and a sub-item
    // as the opener. A popup menu has no such opener and is not detachable.
    if (!(ControlKind() & 0x01) || !subItemControl_) {
        return false;
    }
    auto* subItem = dynamic_cast<TCustomuxBarSubItem*>(subItemControl_->GetItem());
    return subItem && subItem->Detachable();
}

void TuxBarSubMenuControl::GetDetachCaptionRect(win::RECT& rect)
{
    // The painter takes its insets from the whole window rectangle first; the caption's height is
    // then counted down from the new top.
    GetWindowRectLocal(rect);
    GetPainter()->DetachCaptionInsets(this, rect);
    rect.bottom = rect.top + DetachCaptionSize();
}

// Operations the menus add.

void TuxBarSubMenuControl::DrawFrame(win::HDC dc, const win::RECT& rect) { GetPainter()->DrawSubMenuFrame(this, dc, rect); }

bool TuxBarSubMenuControl::QueryResize(win::SIZE& size)
{
    // A plain menu wants no other size than its own, so PlaceMenu ends after its first step. A
    // descendant that returns true gets a second placement with the size it gives.
    size = {0, 0};
    return false;
}

bool TuxBarSubMenuControl::AcceptsRightButton()
{
    // No owner size means that the menu was opened at a point, as a context menu is. A nested menu
    // has an owner size and passes the question up, so the whole chain answers as its root does:
    // yes under a context menu, no under a drop-down of a toolbar.
    if (ownerWidth_ == 0 && ownerHeight_ == 0) {
        return true;
    }
    auto* parent = dynamic_cast<TuxBarSubMenuControl*>(ParentBarControl());
    return parent && parent->AcceptsRightButton();
}

void TuxBarSubMenuControl::CalcContentSize(win::SIZE& size)
{
    size = {0, 0};
    TuxBarItemLinks* links = ItemLinks();
    if (!links) {
        return;
    }
    // Links scrolled off above the top do not count. The index is held at 0 because it is -1 for a
    // moment in CreateWnd.
    for (int i = std::max(topIndex_, 0); i < links->ShownLinkCount(); ++i) {
        TuxBarItemLink* link = links->GetShownLink(i);
        TuxBarItemControl* control = uxBarItemControlOfLink(link);
        if (!control) {
            continue;
        }
        // The widest control gives the width; the heights add up, each with the room for its
        // separator.
        size.cx = std::max(size.cx, win::LONG(control->GetWidth()));
        size.cy += BeginGroupSpace(link) + control->GetHeight();
    }
    TuxBarPainter* painter = GetPainter();
    // A button that takes its own room pushes the rows down, so the height has to include it. One
    // drawn over the rows costs nothing.
    if (painter->ScrollButtonsReserveSpace() && CanScrollUp()) {
        size.cy += painter->ScrollButtonHeight(this);
    }
}

unsigned TuxBarSubMenuControl::ScrollInterval() { return GetPainter()->ScrollButtonsReserveSpace() ? 200 : 80; }

void TuxBarSubMenuControl::FillMenuBackground(controls::TclCanvas* canvas, const win::RECT& rect, win::HBRUSH brush,
                                              gui::TColor color)
{
    GetPainter()->FillSubMenuBackground(this, canvas, rect, brush, color);
}

void TuxBarSubMenuControl::GetBorderMargins(bool withCaption, win::RECT& margins)
{
    TuxBarPainter* painter = GetPainter();
    const int width = painter->SubMenuBorderWidth();
    margins = {width, width, width, width};
    // The caption of a detachable menu stands above the items inside the border, so only the top
    // margin grows.
    if (withCaption && IsDetachable()) {
        margins.top += painter->DetachCaptionHeight(this);
    }
}

void TuxBarSubMenuControl::ApplyClientIndents(win::RECT& indents)
{
    GetPainter()->SubMenuClientIndents(this, indents);
    indents.left += SideBarWidth();
}

// Size, recent runs and the shown limit.

void TuxBarSubMenuControl::CalcMenuSize(win::SIZE& size)
{
    // The runs must be marked before measuring, as BeginGroupSpace adds a pixel where a run
    // starts.
    MarkRecentRuns();
    GetContentSize(size);
    // An empty menu still gets a body: 100 wide and one line of text high.
    if (size.cx == 0) {
        size.cx = 100;
    }
    if (size.cy <= 2) {
        size.cy += TextSize();
    }
    // The mark's row, the border and the indents come on top of the content. Content of 150 by 200
    // with a mark of 12, margins of 3 and indents of 1 on each side gives 158 by 220.
    if (IsMarkVisible()) {
        size.cy += markSize_;
    }
    win::RECT margins{};
    GetBorderMargins(true, margins);
    win::RECT indents{};
    ApplyClientIndents(indents);
    size.cx += margins.left + margins.right + indents.left + indents.right;
    size.cy += margins.top + margins.bottom + indents.top + indents.bottom;
}

void TuxBarSubMenuControl::MarkRecentRuns()
{
    TuxBarItemLinks* links = ItemLinks();
    if (!links) {
        return;
    }
    // Runs exist only while the menu shows both recent and other links. In a shortened menu, or
    // with the feature off, all the marks below are cleared.
    const bool expandedRecent = GetBarManager()->RecentItemsFirstInEffect() && uxBarMenusFullyShown();
    int recentCount = links->CalcRecentLinkCount();
    // -1 means that there is no limit, so the count is raised to all the showable links.
    if (recentCount == -1) {
        recentCount = links->ShowableLinkCount();
    }
    bool first = true;
    bool previousNonRecent = false;
    for (int i = std::max(topIndex_, 0); i < links->ShownLinkCount(); ++i) {
        TuxBarItemLink* link = links->GetShownLink(i);
        TuxBarItemControl* control = uxBarItemControlOfLink(link);
        if (!control) {
            continue;
        }
        const bool nonRecent = expandedRecent && link->GetRecentIndex() >= recentCount;
        control->SetNonRecentItem(nonRecent);
        // The first link starts a run only after a detach caption, which stands for a recent row.
        const bool before = first ? (IsDetachable() ? false : nonRecent) : previousNonRecent;
        // The flag marks each change of kind, in both directions: for recent, recent, other,
        // other, recent it is set on the third and on the fifth link. A first link without a
        // caption above is compared with itself and starts nothing.
        control->SetStartsNonRecentRun(expandedRecent && nonRecent != before);
        previousNonRecent = nonRecent;
        first = false;
    }
}

void TuxBarSubMenuControl::ApplyShownLimit()
{
    TuxBarItemLinks* links = ItemLinks();
    if (!links) {
        return;
    }
    // -1 lifts the limit. The limit decides ShownLinkCount, which measuring and layout go by, so
    // it is set before the menu is placed, both in CreateWnd and in Rebuild.
    if (!GetBarManager()->RecentItemsFirstInEffect() || uxBarMenusFullyShown()) {
        links->SetShownLimit(-1);
    } else {
        links->SetShownLimit(links->CalcRecentLinkCount());
    }
}

bool TuxBarSubMenuControl::IsMarkVisible()
{
    TuxBarItemLinks* links = ItemLinks();
    // The mark stands for hidden links: it shows when the limit leaves out at least one that could
    // be shown.
    return links && GetBarManager()->RecentItemsFirstInEffect()
           && links->ShownLinkCount() < links->ShowableLinkCount();
}

void TuxBarSubMenuControl::GetMarkRect(win::RECT& rect)
{
    rect = ClientRect();
    const int indent = GetPainter()->SubMenuInnerIndent();
    rect.left += indent + SideBarWidth();
    rect.right -= indent;
    rect.bottom -= indent;
    // Counted up from the bottom: a client height of 200 with an indent of 2 and a mark of 12 puts
    // it from 186 to 198.
    rect.top = rect.bottom - markSize_;
}

// Placement.

void TuxBarSubMenuControl::PlaceMenu(win::SIZE size, bool& flippedX, bool& flippedY)
{
    flippedX = false;
    flippedY = false;
    win::RECT dictated{};
    // A parent that dictates the bounds has the last word: no fitting to the work area follows,
    // and both flips stay false.
    if (ParentBarControl() && ParentBarControl()->DictatesSubMenuBounds(dictated)) {
        SetBoundsRect(dictated);
        return;
    }
    PlaceStep(size, flippedX, flippedY);
    if (sizeLock_) {
        return;
    }
    win::SIZE resized{};
    if (QueryResize(resized)) {
        // The lock holds during the second step, so a placement that comes in meanwhile ends after
        // its own first step and does not ask for a new size again.
        const FlagHold locked(sizeLock_);
        bool againX = false;
        bool againY = false;
        // The second step starts from where the first one left the menu, not from the point that
        // was asked for.
        PlaceStep(resized, againX, againY);
        // Two flips on one axis cancel out: a menu turned left by the first step and right again
        // by the second counts as not flipped.
        flippedX = flippedX != againX;
        flippedY = flippedY != againY;
    }
}

void TuxBarSubMenuControl::PlaceStep(win::SIZE size, bool& flippedX, bool& flippedY)
{
    // A size of zero by zero asks for the menu's own size.
    if (size.cx == 0 && size.cy == 0) {
        CalcMenuSize(size);
    }
    int left = Left();
    int top = Top();
    int width = size.cx;
    int height = size.cy;
    // Left and Top come in as the anchor, just past the opener. Going back by the owner's width or
    // height reaches its far side. A width alone means a menu beside its opener, a height alone
    // one below it, and neither a menu at a point.
    const win::RECT area = uxBarWorkAreaAt({left, top});
    const int ownerWidth = ownerWidth_;
    const int ownerHeight = ownerHeight_;
    flippedX = false;
    flippedY = false;

    // Across: flip to the other side of the opener or of the point when that side has more room.
    if (left + width > area.right) {
        // A menu below an opener slides left until it fits. One at a point turns to the point's
        // left, unless it would not fit there either, and then slides too.
        if (ownerWidth == 0) {
            if (ownerHeight != 0 || left - width < area.left) {
                left = area.right - width;
            } else {
                left -= width;
                flippedX = true;
            }
        } else if (area.right - left < left - ownerWidth - area.left) {
            left = left - ownerWidth - width;
            flippedX = true;
        }
    }
    if (left < area.left) {
        if (ownerWidth == 0) {
            left = area.left;
        } else if (horizontalDirection_ == 0 && (left + width) - area.left < area.right - (left + width + ownerWidth)) {
            left = left + width + ownerWidth;
            flippedX = true;
        }
    }
    // What still sticks out is pushed in, first from the right and then from the left, so a menu
    // wider than the area keeps its left edge in view.
    if (left + width > area.right) {
        left = area.right - width;
    }
    if (left < area.left) {
        left = area.left;
    }
    if (LimitsWidthToWorkArea() && left + width > area.right) {
        width = area.right - left;
    }

    // Down: open above the opener when there is more room, else shorten the menu to scroll.
    if (top + height > area.bottom) {
        if (ownerHeight != 0) {
            // With the area ending at 800, a menu 300 high at 700 under an opener of 20 has 100
            // below and 680 above, so it opens at 380. With more room below it stays and is cut to
            // what is there.
            if (area.bottom - top < top - ownerHeight - area.top) {
                top = top - ownerHeight - height;
                flippedY = true;
            } else {
                height = area.bottom - top;
            }
        } else if (ownerWidth != 0 || top - height < area.top) {
            top = area.bottom - height;
        } else {
            top -= height;
            flippedY = true;
        }
    }
    if (top < area.top) {
        if (verticalDirection_ == 1) {
            // A menu above its opener loses only what sticks out at the top, so its lower edge
            // stays at the opener: -30 with a height of 300 becomes 0 with 270.
            if (flippedY && ownerHeight != 0) {
                height += top - area.top;
                top = area.top;
            } else {
                top = area.top;
                height = std::min(height, int(area.bottom - top));
            }
        } else if (ownerHeight != 0 && (top + height) - area.top < area.bottom - (top + height + ownerHeight)) {
            top = top + height + ownerHeight;
            height = std::min(height, int(area.bottom - top));
            flippedY = true;
        }
    }
    // An upward menu whose flip did not pay off, or one cut below a work area it was anchored beyond,
    // would still reach out of it or have no rows at all; a menu never opens where the user cannot reach
    // it, and is shortened to scroll instead.
    const int areaHeight = area.bottom - area.top;
    if (height <= 0) {
        height = size.cy;
    }
    // The height must be cut before the top is clamped: with a menu higher than the area the upper
    // bound would lie under the lower one, which std::clamp does not allow.
    height = std::min(height, areaHeight);
    top = std::clamp(top, int(area.top), int(area.bottom) - height);
    SetBounds(left, top, width, height);
}

// The window.

void TuxBarSubMenuControl::CreateParams(gui::TCreateParams& params)
{
    TCustomuxBarControl::CreateParams(params);
    params.windowClass.style = win::CS_VREDRAW | win::CS_HREDRAW | win::CS_DBLCLKS | win::CS_OWNDC | win::CS_SAVEBITS;
    params.style = win::WS_POPUP | win::WS_CLIPSIBLINGS | win::WS_CLIPCHILDREN;
    params.exStyle |= win::WS_EX_TOPMOST;
    // A window set by the caller goes first, then the form. The form counts only if its window
    // exists, so that opening a menu does not create one.
    if (parentWindow_) {
        params.wndParent = parentWindow_;
    } else if (gui::TCustomForm* form = GetBarManager()->TopLevelForm(); form && form->HandleAllocated()) {
        params.wndParent = form->Handle();
    } else {
        params.wndParent = nullptr;
    }
}

void TuxBarSubMenuControl::CreateLightBrush()
{
    // A brush from an earlier call is freed first, so the method can be called again without
    // leaking.
    FreeLightBrush();
    const win::COLORREF face = win::GetSysColor(win::COLOR_BTNFACE);
    const win::COLORREF light = win::RGB(Lighter(win::GetRValue(face)), Lighter(win::GetGValue(face)),
                                         Lighter(win::GetBValue(face)));
    const win::HDC screen = win::GetDC(nullptr);
    const int bits = win::GetDeviceCaps(screen, win::BITSPIXEL);
    win::ReleaseDC(nullptr, screen);
    // On a palette display of 8 bits or fewer the light colour would be approximated by a solid
    // brush. A palette of one entry holds the exact colour and the brush names the entry, so
    // PaintItemControl has to select and realize lightPalette_ before it paints with it.
    if (bits <= 8 && GetBarManager()->RecentItemsFirstInEffect()) {
        win::LOGPALETTE palette;
        palette.palNumEntries = 1;
        palette.palPalEntry[0] = {win::GetRValue(light), win::GetGValue(light), win::GetBValue(light), 0};
        lightPalette_ = win::CreatePalette(&palette);
        lightBrush_ = win::CreateSolidBrush(kPaletteIndexZero);
    } else {
        lightBrush_ = win::CreateSolidBrush(light);
    }
}

void TuxBarSubMenuControl::FreeLightBrush()
{
    uxBarFreeGdiObject(lightBrush_);
    uxBarFreeGdiObject(lightPalette_);
}

void TuxBarSubMenuControl::CreateWnd()
{
    // The brush lives as long as the window: DestroyWnd frees it again.
    CreateLightBrush();
    TCustomuxBarControl::CreateWnd();
    // The asked place is kept before PlaceMenu may shift or flip the menu. Rebuild goes back to it
    // to place the menu afresh.
    shownLeft_ = Left();
    shownTop_ = Top();
    SetActiveState(true);
    // The limit has to stand before PlaceMenu measures, or the window would get the height of the
    // full list.
    ApplyShownLimit();
    // -1 differs from any index that can be set, so SetTopIndex(0) does not stop at its test for
    // an unchanged value.
    topIndex_ = -1;
    SetTopIndex(0);
    bool flippedX = false;
    bool flippedY = false;
    PlaceMenu({0, 0}, flippedX, flippedY);
    // The flips tell the animation from which side the menu grows, so it starts only after the
    // placement.
    if (showAnimation_) {
        StartAnimation(flippedX, flippedY);
    }
    uxBarPlayMenuSound(msMenuPopup);
}

void TuxBarSubMenuControl::Show()
{
    // The mark of an earlier Escape must not stick to a menu shown again.
    SetClosedByEscape(false);
    // The popup handler is the application's code and may free the menu; after it the object is
    // touched only if the holder still has it.
    controls::TclObjectLinkHolder alive(this);
    controls::clFireNotify(this, OnPopupHandler);
    if (!alive) {
        return;
    }
    // The animation setting comes from the manager of the toolbar at the root of the chain, and
    // from the menu's own manager when there is no toolbar.
    auto* topToolbar = uxBarTopParentToolbar(this);
    TuxBarManager* manager = topToolbar ? topToolbar->GetBarManager() : GetBarManager();
    TuxBarMenuAnimations animation = manager->MenuAnimations();
    if (animation == maRandom) {
        // The draw runs from 0 to 99: 0 to 32 unfolds, 33 to 65 slides and 66 to 99 fades.
        const int draw = rtl::Random(100);
        animation = draw < 33 ? maUnfold : draw < 66 ? maSlide : maFade;
    }
    menuAnimation_ = animation;
    TuxBarItemLinks* links = ItemLinks();
    // This must be settled before AnimateShow, because creating the window there runs CreateWnd,
    // which reads the flag. Fading is left out since AnimateShow does it without StartAnimation.
    showAnimation_ = showAnimation_ && animation != maNone && animation != maFade && links
                     && links->ShowableLinkCount() > 0 && !GetBarManager()->IsCustomizingOrDesigning();
    AnimateShow();
}

void TuxBarSubMenuControl::AnimateShow()
{
    const controls::TclEntryPoints& entries = controls::clEntryPoints();
    if (menuAnimation_ == maFade && entries.AnimateWindow && !uxBarIsWin9x()) {
        // The window is created and the pending paints are done first, so the blend of 150
        // milliseconds runs without other repainting in between.
        HandleNeeded();
        uxBarDispatchPendingPaints();
        entries.AnimateWindow(Handle(), 150, win::AW_BLEND);
        return;
    }
    win::UINT flags = win::SWP_NOSIZE | win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOACTIVATE;
    // Handle() creates the window if there is none, and with it perhaps the animation thread, so
    // it must be called before the thread is tested.
    const win::HWND wnd = Handle();
    // The animation thread shows the window with its first frame.
    if (!animationThread_) {
        flags |= win::SWP_SHOWWINDOW;
    }
    win::SetWindowPos(wnd, nullptr, 0, 0, 0, 0, flags);
    uxBarDispatchPendingPaints();
}

void TuxBarSubMenuControl::SetTopIndex(int value)
{
    // Scrolling above the first link stops at 0.
    value = std::max(value, 0);
    if (value == topIndex_) {
        return;
    }
    topIndex_ = value;
    if (HandleAllocated()) {
        const win::RECT items = ItemsRect();
        // Without erasing, the old rows stay until the new ones are painted, which avoids a flash.
        win::InvalidateRect(Handle(), &items, false);
    }
}

void TuxBarSubMenuControl::Rebuild(bool recreate)
{
    // Noted before the base class rebuilds, which may take the window down.
    const bool wasVisible = uxBarIsWindowShowing(this);
    TCustomuxBarControl::Rebuild(recreate);
    ApplyShownLimit();
    const win::RECT before = BoundsRect();
    // A menu that was shifted or flipped goes back to the asked place, since PlaceStep takes Left
    // and Top as the anchor. It is hidden first, so that it does not show there on the way.
    if (Left() != shownLeft_ || Top() != shownTop_) {
        if (HandleAllocated()) {
            win::ShowWindow(Handle(), win::SW_HIDE);
        }
        SetBounds(shownLeft_, shownTop_, Width(), Height());
    }
    bool flippedX = false;
    bool flippedY = false;
    PlaceMenu({0, 0}, flippedX, flippedY);
    RecalculateLayout();
    const int topBefore = topIndex_;
    // A menu scrolled to its end may now have room to spare. It goes back until a row falls out at
    // the bottom, then one step forward: 20 links with room for 10 and the top at 12 go back to 9
    // and end at 10. Each step needs a new layout, as CanScrollDown reads the laid out rectangles.
    if (CanScrollUp() && !CanScrollDown()) {
        while (!CanScrollDown() && topIndex_ > 0) {
            SetTopIndex(topIndex_ - 1);
            RecalculateLayout();
        }
        if (CanScrollDown()) {
            SetTopIndex(topIndex_ + 1);
            RecalculateLayout();
        }
    }
    if (wasVisible) {
        // Show runs the popup handler, which may free the menu.
        controls::TclObjectLinkHolder alive(this);
        Show();
        if (!alive) {
            return;
        }
    }
    const win::RECT after = BoundsRect();
    // Only a changed place, size or top row calls for another layout and repaint.
    if (topIndex_ != topBefore || before.left != after.left || before.top != after.top || before.right != after.right
        || before.bottom != after.bottom) {
        RecalculateLayout();
        Repaint();
    }
}

// Layout.

void TuxBarSubMenuControl::CalcItemsRect()
{
    win::RECT rect = ClientRect();
    win::RECT indents{};
    ApplyClientIndents(indents);
    rect.left += indents.left;
    rect.top += indents.top;
    rect.right -= indents.right;
    // The mark's row is taken off the bottom, so the rows never run under it.
    rect.bottom -= indents.bottom + MarkSize();
    itemsRect_ = rect;
}

void TuxBarSubMenuControl::RecalculateLayout()
{
    TCustomuxBarControl::RecalculateLayout();
    // The order is fixed: the rows are laid out from the top index, and the display list then
    // reads the rectangles they were given.
    LayoutItemControls(ipkMenu, topIndex_);
    RecomputeViewInfo();
}

bool TuxBarSubMenuControl::ShowsPartialItem(const win::RECT& rect)
{
    win::RECT bottomButton{};
    GetPainter()->CalcScrollButtonRect(this, true, bottomButton);
    // A row that does not fit whole is still shown if it starts above the lower scroll button.
    return rect.top < bottomButton.top;
}

void TuxBarSubMenuControl::MeasureMetrics()
{
    TCustomuxBarControl::MeasureMetrics();
    GetPainter()->CalcSubMenuMarkSizes(GetCanvas(), TextSize(), markSize_, menuArrowWidth_);
}

void TuxBarSubMenuControl::ReserveTopScrollButtonSpace()
{
    TuxBarPainter* painter = GetPainter();
    // Only a button with its own room moves the rows. One drawn over them hides a row instead,
    // which FirstVisibleIndex and LastVisibleIndex allow for.
    if (painter->ScrollButtonsReserveSpace() && CanScrollUp()) {
        visibleItemsRect_.top += painter->ScrollButtonHeight(this);
    }
}

void TuxBarSubMenuControl::ReserveBottomScrollButtonSpace()
{
    TuxBarPainter* painter = GetPainter();
    if (painter->ScrollButtonsReserveSpace() && CanScrollDown()) {
        visibleItemsRect_.bottom -= painter->ScrollButtonHeight(this);
    }
}

int TuxBarSubMenuControl::BeginGroupSpace(TuxBarItemLink* link)
{
    int space = 0;
    TuxBarItemControl* control = uxBarItemControlOfLink(link);
    // What is added here GetItemBounds takes in again above the item, the pixel of a run as well
    // as the separator. The two must change together, or strips between the rows would belong to
    // no item.
    if (control && control->StartsNonRecentRun() && GetPainter()->ShiftsNonRecentItemsUp()) {
        space = 1;
    }
    if (HasSeparatorAbove(this, link)) {
        space += SeparatorSize();
    }
    return space;
}

void TuxBarSubMenuControl::GetItemBounds(TuxBarItemControl* itemControl, int flag, win::RECT& rect)
{
    TCustomuxBarControl::GetItemBounds(itemControl, flag, rect);
    if (itemControl->StartsNonRecentRun() && GetPainter()->ShiftsNonRecentItemsUp()) {
        --rect.top;
    }
    // A flag other than 0 asks for the item with its separator, as a repaint of the item needs; 0
    // leaves the separator out, as for finding where the last row ends.
    if (flag != 0 && HasSeparatorAbove(this, itemControl->ItemLink())) {
        rect.top -= SeparatorSize();
    }
}

int TuxBarSubMenuControl::VisibleCount()
{
    TuxBarItemLinks* links = ItemLinks();
    if (!links) {
        return 0;
    }
    int count = 0;
    for (int i = std::max(topIndex_, 0); i < links->ShownLinkCount(); ++i) {
        // A bottom of 0 marks a link that the layout gave no place. The rows are laid out from the
        // top down, so the first such link ends the count.
        if (links->GetShownLink(i)->ItemRect().bottom == 0) {
            break;
        }
        ++count;
    }
    return count;
}

int TuxBarSubMenuControl::FirstVisibleIndex()
{
    // A button drawn over the rows hides the top one: with the top at 3 the first visible link is
    // then 4.
    return topIndex_ + (CanScrollUp() && !GetPainter()->ScrollButtonsReserveSpace() ? 1 : 0);
}

int TuxBarSubMenuControl::LastVisibleIndex()
{
    // At least one row is counted, so that the result does not fall below the top index merely
    // because nothing has been laid out.
    const int count = std::max(VisibleCount(), 1);
    if (GetPainter()->ScrollButtonsReserveSpace()) {
        return topIndex_ + count - 1;
    }
    // With the top at 0 and 10 rows counted the last visible link is 8 while the lower button
    // covers a row, and 9 when there is none.
    return topIndex_ + count - 2 + (CanScrollDown() ? 0 : 1);
}

bool TuxBarSubMenuControl::CanScrollDown()
{
    TuxBarItemLinks* links = ItemLinks();
    if (!links || links->ShownLinkCount() == 0) {
        return false;
    }
    // Two cases: some links got no place at all, or all of them did and the last one reaches over
    // the lower edge.
    if (VisibleCount() < links->ShownLinkCount() - topIndex_) {
        return true;
    }
    return links->GetShownLink(links->ShownLinkCount() - 1)->ItemRect().bottom > ItemsRect().bottom;
}

void TuxBarSubMenuControl::PaintItemControls()
{
    TCustomuxBarControlViewInfo& info = ViewInfo();
    if (TuxBarItemLinks* links = ItemLinks()) {
        // This goes over all the shown links, not just the display list, so that controls scrolled
        // out of view are told so too.
        for (int i = 0; i < links->ShownLinkCount(); ++i) {
            if (TuxBarItemControl* control = links->GetShownLink(i)->Control()) {
                control->UpdateVisibleInView(info.ContainsItemControl(control));
            }
        }
    }
    // The mark is taken off every listed control first. The last row changes with scrolling, and
    // an earlier one would otherwise keep it.
    for (int i = 0; i < info.ItemControlViewInfoCount(); ++i) {
        info.ItemControlViewInfoAt(i)->OwnerItemControl->SetLastInMenu(false);
    }
    TCustomuxBarControl::PaintItemControls();
    if (info.ItemControlViewInfoCount() > 0) {
        info.ItemControlViewInfoAt(info.ItemControlViewInfoCount() - 1)->OwnerItemControl->SetLastInMenu(true);
    }
}

// Painting.

void TuxBarSubMenuControl::Paint()
{
    // While the animation runs the thread brings up the picture, and a paint in between would show
    // the finished menu too early.
    if (animationThread_ || IsDestroying()) {
        return;
    }
    const win::HDC dc = Canvas()->Handle();
    // A null region drops any clip left on the context, so that the frame and the side bar are
    // drawn whole.
    win::SelectClipRgn(dc, nullptr);
    const win::RECT client = ClientRect();
    GetPainter()->DrawSubMenuInnerFrame(this, dc, DefaultBarBrush(), client);
    PaintContent();
    win::RECT side{};
    GetSideBarRect(side);
    // Empty when the owner asks for no side bar.
    if (win::IsRectEmpty(&side)) {
        return;
    }
    if (GetBarManager()->IsDesigning()) {
        DrawDesignSideBar(side);
        return;
    }
    TuxBarItemLinks* links = ItemLinks();
    if (auto* owner = links ? dynamic_cast<IuxBarSubMenuOwner*>(links->OwnerObject()) : nullptr) {
        owner->PaintSubMenuBar(Canvas(), side);
    }
}

void TuxBarSubMenuControl::DrawDesignSideBar(const win::RECT& rect)
{
    win::TRIVERTEX vertices[2];
    vertices[0].x = rect.left;
    vertices[0].y = rect.top;
    vertices[1].x = rect.right;
    vertices[1].y = rect.bottom;
    vertices[1].Blue = 0xFF00;
    win::GRADIENT_RECT mesh{0, 1};
    win::GradientFill(Canvas()->Handle(), vertices, 2, &mesh, 1, win::GRADIENT_FILL_RECT_V);
}

void TuxBarSubMenuControl::PaintContent()
{
    // The layout is made again at every paint, so the rows and the display list fit the links as
    // they are now.
    RecalculateLayout();
    TuxBarItemLinks* links = ItemLinks();
    // With nothing to show, the items' area still has to be filled, or it would keep what was on
    // the screen before.
    const bool anything = links && (links->ShowableLinkCount() > 0 || ViewInfo().ItemControlViewInfoCount() > 0);
    if (anything) {
        DrawScrollButtonsAndMark();
        PaintItemControls();
        return;
    }
    const win::RECT items = ItemsRect();
    FillBackground(Canvas()->Handle(), items, false, gui::clNone, DefaultBarBrush());
}

void TuxBarSubMenuControl::DrawScrollButtonsAndMark()
{
    controls::TclCanvas* canvas = GetCanvas();
    TuxBarPainter* painter = GetPainter();
    const SavedCanvasClip clip(*canvas);
    {
        if (CanScrollUp()) {
            painter->DrawSubMenuScrollButton(this, canvas, false);
        }
        if (CanScrollDown()) {
            painter->DrawSubMenuScrollButton(this, canvas, true);
        }
        if (IsMarkVisible()) {
            win::RECT mark{};
            GetMarkRect(mark);
            painter->DrawSubMenuExpandButton(this, mark, GetMarkState() == 1);
        }
        // Done here and not with the items, since no item covers the strip under the last one.
        FillBelowLastControl();
    }
}

void TuxBarSubMenuControl::FillBelowLastControl()
{
    TuxBarItemLinks* links = ItemLinks();
    TCustomuxBarControlViewInfo& info = ViewInfo();
    if (!links || links->ShownLinkCount() == 0 || info.ItemControlViewInfoCount() == 0) {
        return;
    }
    TuxBarItemControl* last = info.ItemControlViewInfoAt(info.ItemControlViewInfoCount() - 1)->OwnerItemControl;
    win::RECT bounds{};
    GetItemBounds(last, 0, bounds);
    const win::RECT items = ItemsRect();
    // From the last row's lower edge to the end of the items' area. The strip is empty, and
    // skipped, when the rows fill the area or the last one is cut off.
    const win::RECT rest{items.left, bounds.bottom, items.right, items.bottom};
    if (!win::IsRectEmpty(&rest)) {
        FillMenuBackground(GetCanvas(), rest, GetPainter()->SubMenuBackBrush(), gui::clNone);
    }
}

void TuxBarSubMenuControl::PaintItemControl(TuxBarItemControl* itemControl, controls::TclCanvas* canvas,
                                            const win::RECT& rect)
{
    // Rows that the display list has cut down to nothing end here.
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    TuxBarPainter* painter = GetPainter();
    const win::HDC dc = canvas->GetDCHandle();
    win::HPALETTE previousPalette = nullptr;
    // The brush is set on the menu for this item alone and is chosen anew for the next one. Links
    // that are not recent get the light brush, unless the painter ignores it.
    if (!painter->IgnoresNonRecentItemBrush() && itemControl->NonRecentItem()) {
        if (lightPalette_) {
            // The brush for palette displays names a palette entry and shows the light colour only
            // while this palette is selected and realized.
            previousPalette = win::SelectPalette(dc, lightPalette_, true);
            win::RealizePalette(dc);
        }
        SetBackgroundBrush(lightBrush_);
    } else {
        win::HBRUSH brush = nullptr;
        if (painter->SubMenuBrushOverride(this, brush)) {
            SetBackgroundBrush(brush);
        }
    }
    {
        // The earlier palette goes back when the block is left, also when drawing throws.
        const UpdateBracket palette([&] {
            if (previousPalette) {
                win::SelectPalette(dc, previousPalette, true);
            }
        });
        int separatorIndex = -1;
        if (ViewInfo().FindSeparatorOf(itemControl, separatorIndex)) {
            // The separator and the frame come first, and the item is drawn over them.
            painter->DrawSubMenuGroupSeparator(this, itemControl, ViewInfo().SeparatorAt(separatorIndex).Bounds,
                                               canvas);
        }
        painter->FrameSubMenuItem(this, itemControl, rect);
        TCustomuxBarControl::PaintItemControl(itemControl, canvas, rect);
    }
}

void TuxBarSubMenuControl::InvalidateItemControl(TuxBarItemControl* itemControl)
{
    if (!HandleAllocated() || !CanDrawItemControl(itemControl)) {
        return;
    }
    win::RECT area{};
    // With its separator, which belongs to the item and changes with it.
    GetItemBounds(itemControl, 1, area);
    if (GetPainter()->PaintsOwnBackground()) {
        DrawItemControlBuffered(itemControl, area);
        return;
    }
    controls::TclCanvas* canvas = GetCanvas();
    const SavedCanvasClip clip(*canvas);
    // The clip keeps the drawing of this one item off its neighbours.
    canvas->ClipToRect(area);
    DrawItemControl(canvas, itemControl);
}

// A painter that paints its own backgrounds fills the item's place before it draws the item: drawn
// straight on the window, the item would show empty for a moment. The item and the separator above it are
// drawn off screen and copied in one step, only where the item lies.
void TuxBarSubMenuControl::DrawItemControlBuffered(TuxBarItemControl* itemControl, const win::RECT& area)
{
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0) {
        return;
    }
    gui::TBitmap* buffer = BackgroundBuffer();
    buffer->SetSize(width, height);
    const win::HDC bufferDC = buffer->Canvas()->Handle();
    {
        win::POINT origin{};
        // The origin is moved so that drawing in the menu's coordinates lands in the buffer: for
        // an item at (10, 120) that point becomes the buffer's (0, 0). It goes back at the end of
        // the block, because the copy below reads from (0, 0).
        const UpdateBracket moved([&] { win::SetWindowOrgEx(bufferDC, area.left, area.top, &origin); },
                                  [&] { uxBarRestoreWindowOrg(bufferDC, origin); });
        controls::TclCanvas canvas(buffer->Canvas());
        DrawItemControl(&canvas, itemControl);
    }
    const win::HDC dc = GetCanvas()->GetDCHandle();
    // The narrowed clip is undone by RestoreDC below, so the menu's context comes out unchanged.
    const int saved = win::SaveDC(dc);
    const win::HRGN region = CreateItemRegion(itemControl);
    win::ExtSelectClipRgn(dc, region, win::RGN_AND);
    // ExtSelectClipRgn works with a copy of the region, so ours can be deleted at once.
    win::DeleteObject(region);
    win::BitBlt(dc, area.left, area.top, width, height, bufferDC, 0, 0, win::SRCCOPY);
    win::RestoreDC(dc, saved);
}

void TuxBarSubMenuControl::FillBackground(win::HDC dc, const win::RECT& rect, bool, gui::TColor backColor,
                                          win::HBRUSH brush)
{
    // The shared canvas draws on this context while the target stands. The clip is declared after
    // it and so is undone before it, while the canvas still has the same context.
    const detail::BarCanvasTarget target(dc);
    TuxBarCanvas* canvas = uxBarCanvasInstance();
    const SavedCanvasClip clip(*canvas);
    canvas->ClipToRect(rect);
    FillMenuBackground(canvas, rect, brush, backColor);
}

void TuxBarSubMenuControl::DrawNonClient(win::HDC dc)
{
    win::RECT window{};
    GetWindowRectLocal(window);
    // The caption lies inside the frame and is drawn after it.
    DrawFrame(dc, window);
    DrawDetachCaption(dc);
}

// The bar control's answers as a menu gives them.

gui::TBitmap* TuxBarSubMenuControl::GetBackgroundBitmap()
{
    if (TuxBarCustomPopupMenu* popupMenu = OwnerPopupMenu()) {
        gui::TBitmap* bitmap = popupMenu->BackgroundBitmap();
        // An empty bitmap counts as none, and the manager's background for menus is taken.
        if (bitmap && !bitmap->Empty()) {
            return bitmap;
        }
    }
    return GetBarManager()->Backgrounds()->SubMenu();
}

bool TuxBarSubMenuControl::UseBufferedBackground()
{
    if (TuxBarCustomPopupMenu* popupMenu = OwnerPopupMenu()) {
        gui::TBitmap* bitmap = popupMenu->BackgroundBitmap();
        if (bitmap && !bitmap->Empty()) {
            return true;
        }
    }
    gui::TBitmap* subMenu = GetBarManager()->Backgrounds()->SubMenu();
    // The same two sources as in GetBackgroundBitmap, so the two must be kept in step. A painter
    // that draws the bar's frame itself needs the buffer even without a bitmap.
    return (subMenu && !subMenu->Empty()) || GetPainter()->DrawsBarFrameItself();
}

int TuxBarSubMenuControl::SeparatorSize() { return GetPainter()->SubMenuSeparatorHeight(); }

int TuxBarSubMenuControl::ChildSubMenuTopShift() { return GetPainter()->SubMenuFrameDepth(); }

int TuxBarSubMenuControl::TextLineHeight() { return GetPainter()->SubMenuTextLineHeight(GetCanvas()); }

TuxBarControlKind TuxBarSubMenuControl::ControlKind()
{
    TuxBarControlKind kind = TCustomuxBarControl::ControlKind();
    // A menu sets bits 0x02 and 0x10 and clears 0x40 and 0x200. The others come through from the
    // base class, among them 0x01, which IsDetachable asks for.
    kind |= 0x02 | 0x10;
    kind &= TuxBarControlKind(~(0x40 | 0x200));
    return kind;
}

int TuxBarSubMenuControl::ItemTextSize(TuxBarItemControl* itemControl)
{
    const int size = TCustomuxBarControl::ItemTextSize(itemControl);
    TuxBarItemLinks* links = ItemLinks();
    if (!links || !itemControl || itemControl->GetMenuItemSize() != misLarge) {
        return size;
    }
    // Large items are twice as high, and two and a half times with descriptions: a size of 15
    // gives 30, or 37.5 rounded to 38.
    return links->EffectiveShowDescriptions() ? int(std::lround(size * 2.5)) : size * 2;
}

void TuxBarSubMenuControl::UpdateFont()
{
    // A nested menu takes its parent's font, so a whole chain looks like its root. A root takes
    // the popup menu's font if it has one, else the manager's.
    if (TCustomuxBarControl* parent = ParentBarControl()) {
        Font()->Assign(parent->Font());
    } else if (TuxBarCustomPopupMenu* popupMenu = OwnerPopupMenu()) {
        Font()->Assign(popupMenu->Font() ? popupMenu->Font() : GetBarManager()->Font());
    } else {
        Font()->Assign(GetBarManager()->Font());
    }
    // The canvas holds its own copy of the font's state and has to follow the change before text
    // is measured again.
    RefreshCanvasFont();
}

gui::TFont* TuxBarSubMenuControl::GetEditFont()
{
    // The question goes up to the root, whose popup menu answers only if it uses a font of its
    // own.
    if (TCustomuxBarControl* parent = ParentBarControl()) {
        return parent->GetEditFont();
    }
    if (TuxBarCustomPopupMenu* popupMenu = OwnerPopupMenu(); popupMenu && popupMenu->UseOwnFont()) {
        return popupMenu->Font();
    }
    return TCustomuxBarControl::GetEditFont();
}

bool TuxBarSubMenuControl::IsShadowVisible() { return TCustomuxBarControl::IsShadowVisible() && !showAnimation_; }

bool TuxBarSubMenuControl::AllowsCustomizing()
{
    if (TCustomuxBarControl::AllowsCustomizing()) {
        return true;
    }
    TuxBarItemLinks* links = ItemLinks();
    // Beyond what the base class allows, the links' owner decides: a sub-item by its own setting,
    // a popup menu with yes, anything else with no.
    classes::TPersistent* owner = links ? links->OwnerObject() : nullptr;
    if (auto* subItem = dynamic_cast<TuxBarSubItem*>(owner)) {
        return subItem->AllowCustomizing();
    }
    return dynamic_cast<TuxBarCustomPopupMenu*>(owner) != nullptr;
}

bool TuxBarSubMenuControl::IsCustomizing()
{
    // Menus of the library itself are not customised, even while the manager is in that mode. They
    // are known by their chain of parents or by an internal sub-item that opened them.
    if (IsInternalPopup()) {
        return false;
    }
    if (subItemControl_) {
        auto* subItem = dynamic_cast<TCustomuxBarSubItem*>(subItemControl_->GetItem());
        if (subItem && subItem->Internal()) {
            return false;
        }
    }
    return TCustomuxBarControl::IsCustomizing();
}

bool TuxBarSubMenuControl::IsInternalPopup()
{
    TCustomuxBarControl* parent = ParentBarControl();
    return parent && parent->IsInternalPopup();
}

bool TuxBarSubMenuControl::IsUpdateLocked()
{
    if (!TCustomuxBarControl::IsUpdateLocked()) {
        return false;
    }
    TuxBarManager* manager = GetBarManager();
    TCustomuxBarControl* changed = manager->ChangedSubMenu();
    // The manager has one place for a menu changed while updates are locked. The destructor
    // empties that place if it still names this menu.
    if (!changed || IsChildOf(changed)) {
        manager->SetChangedSubMenu(this);
    }
    return true;
}

classes::TPersistent* TuxBarSubMenuControl::GetDesignObject()
{
    // An entry selected in the parent goes before the owner of the links, so the design tools act
    // on the link that opened this menu.
    if (TCustomuxBarControl* parent = ParentBarControl()) {
        if (TuxBarItemControl* selected = parent->GetSelectedControl()) {
            return selected->ItemLink();
        }
    }
    TuxBarItemLinks* links = ItemLinks();
    return links ? links->OwnerObject() : nullptr;
}

void TuxBarSubMenuControl::ShowContextPopup()
{
    // An empty menu stands for the entry that opened it: a right click in it is one on that entry.
    TCustomuxBarControl* parent = ParentBarControl();
    TuxBarItemLinks* links = ItemLinks();
    const bool customizing =
        GetBarManager()->IsCustomizingOrDesigning() || !uxBarLinkOfItemControl(GetDesignSelectedControl());
    if (customizing && parent && (!links || links->Count() == 0)) {
        parent->ShowLinkCustomizingPopup(parent->GetDesignSelectedControl());
        return;
    }
    TCustomuxBarControl::ShowContextPopup();
}

bool TuxBarSubMenuControl::AcceptsAsOwnWindow(win::HWND wnd)
{
    // The window of the owner control counts as the menu's own. A control without a window is not
    // made to create one.
    gui::TWinControl* owner = GetOwnerControl();
    return owner && owner->HandleAllocated() && owner->Handle() == wnd;
}

void TuxBarSubMenuControl::AdjustPopupPoint(win::POINT& point, int height)
{
    // A menu's hint goes below the item under the cursor, else above it.
    TuxBarItemControl* control = GetItemControlAtCursor();
    win::RECT rect{};
    if (control) {
        GetItemScreenRect(control, rect);
    } else {
        // With no item under the cursor the point stands for one, as an empty rectangle.
        rect = {point.x, point.y, point.x, point.y};
    }
    point.y = rect.bottom + 20;
    // For an item from 100 to 120 and a hint 50 high the point is 140. If the work area ends at
    // 180 only 40 are left, so the hint goes to 100 - 50 - 20 = 30.
    if (uxBarWorkAreaAt(point).bottom - point.y < height) {
        point.y = rect.top - height - 20;
    }
}

void TuxBarSubMenuControl::DoCreateItemControls()
{
    // Container items bring their links in before the controls are made, so that these links get
    // controls as well. While customising, the container itself is what the user works on.
    if (!IsCustomizing()) {
        ExpandContainerItems();
    }
    TCustomuxBarControl::DoCreateItemControls();
}

void TuxBarSubMenuControl::ClickItemControl(TuxBarItemControl* itemControl, bool notUnique)
{
    // A hidden entry shows the whole menu first, unless its unique access key chose it and the control acts
    // on the Enter that follows itself.
    TuxBarItemLink* link = uxBarLinkOfItemControl(itemControl);
    if (link && link->ShownIndex() == -1 && GetBarManager()->EffectiveBarStyle() != bmsStandard
        && (notUnique || !itemControl->WantsKey(win::VK_RETURN))) {
        controls::TclObjectLinkHolder alive(this);
        controls::TclObjectLinkHolder linkAlive(link);
        SetMarkState(2);
        // Expanding makes the menu's controls anew: the entry goes on with its link's new control.
        if (!alive || !linkAlive || !link->Control()) {
            return;
        }
        itemControl = link->Control();
    }
    TCustomuxBarControl::ClickItemControl(itemControl, notUnique);
}

// Closing.

void TuxBarSubMenuControl::DoClose()
{
    if (ParentBarControl()) {
        TCustomuxBarControl::DoClose();
        return;
    }
    // A menu without a parent closes its child first, then itself. HideWindow may free the object,
    // so nothing of it is touched afterwards; the pending paints are done by a free function.
    SetChildBar(nullptr);
    HideWindow();
    uxBarDispatchPendingPaints();
}

void TuxBarSubMenuControl::EscapeClose()
{
    // Set before hiding, because the close-up handler runs inside HideWindow and the object may be
    // gone after it.
    SetClosedByEscape(true);
    HideWindow();
}

void TuxBarSubMenuControl::HideWindow()
{
    // Taking the window down runs handlers that may ask for closing again. The flag turns such
    // calls away, so the menu is deleted once.
    if (IsDestroying() || hiding_) {
        return;
    }
    hiding_ = true;
    SetState(bcsClosing, true);
    // The object is freed here and by no caller, so a menu must be created with new and not used
    // after it has been hidden.
    controls::TclObjectLinkHolder alive(this);
    DestroyHandle();
    // The close-up handler may have freed the menu already.
    if (alive) {
        delete this;
    }
}

void TuxBarSubMenuControl::DestroyWnd()
{
    // The state bit keeps a second call out while the first is still taking the window down.
    if (!HandleAllocated() || (State() & bcsDestroyingWindow)) {
        return;
    }
    SetState(bcsDestroyingWindow, true);
    // The animation draws on this window and the timers belong to its handle, so both end while
    // the handle still exists.
    StopAnimation();
    uxBarKillTimerId(Handle(), scrollTimer_);
    uxBarKillTimerId(Handle(), expandTimer_);
    // The child's window goes before its parent's, unless it is already on its way out.
    if (TCustomuxBarControl* child = ChildBarControl()) {
        if (child->HandleAllocated() && !child->IsDestroying()) {
            child->DestroyHandle();
        }
    }
    // While the menu is expanding its window goes only to be made again, so menu mode has to last.
    if (!expanding_) {
        SetActiveState(false);
    }
    TCustomuxBarControl::DestroyWnd();
    SetState(bcsDestroyingWindow, false);
    controls::clFireNotify(this, OnCloseUpHandler);
    FreeLightBrush();
}

void TuxBarSubMenuControl::DestroyWindowHandle()
{
    // The drag of one of this menu's links runs inside this window's mouse message: the drag keeps the
    // window, hidden and no longer ours, until it ends.
    TuxBarManager* manager = GetBarManager();
    TuxBarItemLink* dragged = manager ? manager->DraggedItemLink() : nullptr;
    if (dragged && dragged->OwnerLinks() == ItemLinks() && IsCustomizing()
        && manager->KeepDragSourceWindow(Handle())) {
        // The window itself stays, so it gets no WM_DESTROY from the system. The message is sent
        // by hand to let its handlers clean up as usual.
        Perform(win::WM_DESTROY, 0, 0);
        DestroyItemControls();
        // DetachHandle takes the handle from the menu. The menu can then be freed or get a new
        // window while the old one lives on, hidden, with the manager.
        win::ShowWindow(DetachHandle(), win::SW_HIDE);
        return;
    }
    TCustomuxBarControl::DestroyWindowHandle();
}

// The window procedure: the non-client frame and the messages of the menu itself.

void TuxBarSubMenuControl::WndProc(win::TMessage& message)
{
    switch (message.Msg) {
    case win::WM_NCCALCSIZE: {
        TCustomuxBarControl::WndProc(message);
        win::RECT margins{};
        GetBorderMargins(true, margins);
        // With a nonzero WParam the message carries a structure whose first rectangle is the new
        // window's; otherwise LParam points at the rectangle itself. The margins cut from it
        // become the non-client border.
        auto* rect = message.WParam ? &reinterpret_cast<win::NCCALCSIZE_PARAMS*>(message.LParam)->rgrc[0]
                                    : reinterpret_cast<win::RECT*>(message.LParam);
        rect->left += margins.left;
        rect->top += margins.top;
        rect->right -= margins.right;
        rect->bottom -= margins.bottom;
        return;
    }
    case win::WM_GETDLGCODE:
        message.Result = 7;
        return;
    case win::WM_NCHITTEST:
        TCustomuxBarControl::WndProc(message);
        // The detach caption lies outside the client area. Reporting it as client makes the mouse
        // messages over it come as ordinary client ones.
        if (InDetachCaption({win::GET_X_LPARAM(message.LParam), win::GET_Y_LPARAM(message.LParam)})) {
            message.Result = win::HTCLIENT;
        }
        return;
    case win::WM_PRINT:
        TCustomuxBarControl::WndProc(message);
        // The base class does not know the menu's frame and caption, so they are added to the
        // printed picture.
        DrawNonClient(win::HDC(message.WParam));
        return;
    case win::WM_PRINTCLIENT: {
        // Painting sets its own clip, origin and objects on the context; the caller gets it back as it was.
        const win::HDC dc = win::HDC(message.WParam);
        const int saved = win::SaveDC(dc);
        TCustomuxBarControl::WndProc(message);
        win::RestoreDC(dc, saved);
        return;
    }
    case gui::CM_FONTCHANGED:
        TCustomuxBarControl::WndProc(message);
        // The canvas must have the new font before the metrics are measured with it.
        RefreshCanvasFont();
        MeasureMetrics();
        return;
    default:
        break;
    }
    // Only messages that the cases above have not finished come here.
    HandleInputMessage(message);
}

// The two descendants.

const classes::TClassInfo& TuxBarInternalSubMenuControl::StaticClass()
{
    static const classes::TClassInfo info("TuxBarInternalSubMenuControl", &TuxBarSubMenuControl::StaticClass());
    return info;
}

TuxBarInternalSubMenuControl::TuxBarInternalSubMenuControl(classes::TComponent* owner) : TuxBarSubMenuControl(owner)
{
    // The menu owns its links, where an ordinary one shows those of an item. They have no owner
    // object, so the answers that ask for one take their defaults.
    ownLinks_ = std::make_unique<TuxBarSubMenuControlItemLinks>(GetBarManager(), nullptr);
    ownLinks_->SetInternal(true);
    ownLinks_->SetBarControl(this);
    SetItemLinks(ownLinks_.get());
}

TuxBarInternalSubMenuControl::~TuxBarInternalSubMenuControl()
{
    // The links go first, while the menu they point at still stands.
    if (HandleAllocated()) {
        DestroyItemControls();
    }
    // The menu lets go of the links before they are freed, because the base class's destructor
    // still runs after this one and must not find them.
    SetItemLinks(nullptr);
    // The links would free the menu they show in, which is this one, already going.
    ownLinks_->SetBarControl(nullptr);
    ownLinks_.reset();
}

const classes::TClassInfo& TuxBarCustomizingPopup::StaticClass()
{
    static const classes::TClassInfo info("TuxBarCustomizingPopup", &TuxBarInternalSubMenuControl::StaticClass());
    return info;
}

TuxBarCustomizingPopup::TuxBarCustomizingPopup(classes::TComponent* owner) : TuxBarInternalSubMenuControl(owner)
{
    SetShowAnimation(false);
}

void TuxBarCustomizingPopup::NotifyShowCustomizingPopup()
{
    TuxBarManager* manager = GetBarManager();
    // The handler is given the links, so it can change the entries before the popup shows.
    if (manager->OnShowCustomizingPopup) {
        manager->OnShowCustomizingPopup(manager, ItemLinks());
    }
}

const classes::TClassInfo& TuxBarToolbarsPopup::StaticClass()
{
    static const classes::TClassInfo info("TuxBarToolbarsPopup", &TuxBarInternalSubMenuControl::StaticClass());
    return info;
}

TuxBarToolbarsPopup::TuxBarToolbarsPopup(classes::TComponent* owner) : TuxBarInternalSubMenuControl(owner)
{
    SetShowAnimation(false);
}

// The helper this element names, of the class registered for its kind.

TclAccessibilityHelperClass TuxBarSubMenuControl::GetAccessibilityHelperClass()
{
    return uxBarAccessibilityHelperClass(TuxBarAccessibleKind::SubMenu);
}

// A popup menu's window.

void uxBarShowPopupMenu(TuxBarSubMenuControl* menu, const TuxBarMenuPlacement& placement)
{
    // The point has to be set before Show: creating the window takes Left and Top as the anchor
    // for the placement and keeps them for later rebuilds.
    menu->SetBounds(placement.At.x, placement.At.y, menu->Width(), menu->Height());
    if (TuxBarItemControl* owner = placement.OwnerItemControl; owner && owner->ParentBarControl()) {
        // As the child of the opener's bar the menu joins that bar's chain, and is closed along
        // with it.
        owner->ParentBarControl()->SetChildBar(menu);
    }
    if (placement.OwnerBounds) {
        menu->SetOwnerBounds(*placement.OwnerBounds);
    }
    menu->SetOwnerControl(placement.OwnerControl);
    // The owner's size decides how the menu turns at the screen's edge. Zero by zero makes it a
    // menu at a point, which also accepts the right button.
    menu->SetOwnerSize(placement.OwnerWidth, placement.OwnerHeight);
    if (placement.ParentWindow) {
        // This has to be known before the window is created, since CreateParams reads it.
        menu->SetParentWindowHandle(placement.ParentWindow);
    }
    menu->OnCloseUpHandler = placement.OnCloseUp;
    menu->OnPopupHandler = placement.OnPopup;
    menu->SetShowAnimation(placement.ShowAnimation);
    controls::TclObjectLinkHolder menuAlive(menu);
    // If Show fails with an exception, the half-opened menu is closed. The holder is needed
    // because a handler may have freed the menu before the failure.
    const UndoOnFailure closeOnFailure([&] {
        if (menuAlive) {
            menu->CloseControl();
        }
    });
    menu->Show();
}

}  // namespace bars
