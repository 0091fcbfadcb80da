/*
 * Decides when a button's drop-down opens and closes, how presses and clicks act on it, and what
 * its painter is told. Activating a control with a drop-down opens it at once or starts a
 * process-wide delay that ends in Activate(true); deactivating mirrors this with a close delay.
 * The base class holds the timing and keys, while the button adds parts, sizes and the
 * droppedDown_ flag that spans opening to closing. uxBarDropDownButtonMenu ties an opened menu to
 * its button, and CloseDropDown later uses that tie to hide it. Hiding or opening menus can
 * destroy objects, so link holders are tested before members are used again.
 */
#include "bars/controls/uxBarButtonControl.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/links/uxBarPopupMenu.h"
#include "bars/model/uxBarRoutines.h"

#include "controls/clObjectLinkHolder.h"
#include "controls/painters/uxOffice11Colors.h"
#include "platform/gui/controls/Menus.h"
#include "platform/win/Input.h"
#include "platform/win/Timers.h"
#include "platform/win/Window.h"

#include <utility>

namespace bars {

namespace {

// One open delay and one close delay for the whole process; each names the control it is for.
struct DelayTimer {
    // Null while no delay is running. It is a bare pointer, so a control must be cleared from here
    // before it is destroyed.
    TuxBarButtonLikeControl* control = nullptr;
    // The id SetTimer returned: for a timer without a window the system picks it, so it has to be
    // kept for the kill.
    win::UINT_PTR id = 0;
};
DelayTimer openDelay;
DelayTimer closeDelay;

// Resets the record along with the timer, so a killed delay names no control. It is also called
// when no delay is running, with id 0.
void Kill(DelayTimer& timer)
{
    uxBarKillTimerId(nullptr, timer.id);
    timer = {};
}

void OpenDelayElapsed(win::HWND, win::UINT, win::UINT_PTR, win::DWORD)
{
    // The control is read before Kill clears the record. Killing first makes the timer fire once,
    // since a system timer otherwise repeats, and leaves the record free for a delay started from
    // within the call below.
    TuxBarButtonLikeControl* control = openDelay.control;
    Kill(openDelay);
    if (control) {
        control->Activate(true);
    }
}

void CloseDelayElapsed(win::HWND, win::UINT, win::UINT_PTR, win::DWORD)
{
    TuxBarButtonLikeControl* control = closeDelay.control;
    Kill(closeDelay);
    if (control) {
        // True closes the drop-down now; false could start the close delay over again.
        control->Deactivate(true);
    }
}

}  // namespace

// The button-like base.

TuxBarButtonLikeControl::~TuxBarButtonLikeControl()
{
    // A delay still naming this control would call into freed memory when it elapses.
    StopDelayTimers();
    if (TCustomuxBarControl* dropped = GetDropDownBarControl(); dropped && !dropped->IsDestroying()) {
        dropped->HideWindow();
    }
}

std::unique_ptr<TuxBarItemControlDrawParams> TuxBarButtonLikeControl::CreateDrawParams()
{
    return std::make_unique<TuxBarButtonLikeControlDrawParams>(this);
}

bool TuxBarButtonLikeControl::InSubMenu() { return dynamic_cast<TuxBarSubMenuControl*>(ParentBarControl()) != nullptr; }

bool TuxBarButtonLikeControl::OnToolbar() { return dynamic_cast<TuxBarControl*>(ParentBarControl()) != nullptr; }

void TuxBarButtonLikeControl::CalcDrawParams(bool full)
{
    TuxBarItemControl::CalcDrawParams(full);
    TuxBarButtonLikeControlDrawParams& params = ButtonParams();
    if (full) {
        params.ResolvedGroupPosition = ViewInfo().ResolvedGroupPosition;
        params.DrawnDown = IsDrawnDown();
        params.KeepTextColor = KeepsNormalTextColor();
    }
    // Refreshed on partial calculations too, unlike the look above, which is resolved only on a
    // full one.
    params.ArrowSize = {GetArrowWidth(), ParentBarControl()->MenuArrowHeight()};
}

// Kills only the delays that name this control; another control's pending opening or closing goes
// on.
void TuxBarButtonLikeControl::StopDelayTimers()
{
    if (openDelay.control == this) {
        Kill(openDelay);
    }
    if (closeDelay.control == this) {
        Kill(closeDelay);
    }
}

// Drops the pending opening whichever control it is for, unlike StopDelayTimers.
void TuxBarButtonLikeControl::CancelOpenDelay() { Kill(openDelay); }

// Starts the wait before opening or closing. Opening first cancels this control's own pending
// close, so returning to an entry in time keeps its menu open; closing likewise cancels its own
// pending opening.
void TuxBarButtonLikeControl::StartDelayTimer(bool open)
{
    if (open) {
        if (closeDelay.control == this) {
            Kill(closeDelay);
        }
        // Only the control that asked last opens: passing quickly over three entries leaves one
        // delay, for the third.
        Kill(openDelay);
        openDelay.control = this;
        // With no window given, the callback is run from this thread's message loop, so nothing
        // elapses while messages are not dispatched.
        openDelay.id = win::SetTimer(nullptr, 0, uxBarMenuDelayTime, OpenDelayElapsed);
        return;
    }
    if (openDelay.control == this) {
        Kill(openDelay);
    }
    // With nothing open there is nothing to wait for: leaving an entry before its menu appeared
    // merely cancels the opening.
    if (IsDroppedDown()) {
        Kill(closeDelay);
        closeDelay.control = this;
        closeDelay.id = win::SetTimer(nullptr, 0, uxBarMenuDelayTime, CloseDelayElapsed);
    }
}

void TuxBarButtonLikeControl::Activate(bool immediately)
{
    // Activating an open control again only cancels its pending close; the drop-down is left as it
    // is.
    if (IsDroppedDown()) {
        StopDelayTimers();
        return;
    }
    TuxBarItemControl::Activate(immediately);
    if (!HasDropDown() || !CanDropDownNow()) {
        return;
    }
    bool open = immediately;
    TuxBarManager* manager = GetBarManager();
    const bool customizing = manager && manager->IsCustomizingOrDesigning();
    if (OnToolbar()) {
        // On a toolbar the caller's wish is overruled: the drop-down opens if the bar is downed or
        // being customized, otherwise not at all, and the delay is never used.
        open = customizing || ParentBarControl()->Downed();
        if (!open) {
            return;
        }
    }
    if (open || customizing) {
        // A control still waiting to close is closed now. Moving from entry A, whose menu is open,
        // to entry B starts A's close delay and B's open delay; if B's ends first, A's menu goes
        // here before B's opens.
        if (TuxBarButtonLikeControl* closing = closeDelay.control) {
            Kill(closeDelay);
            closing->Deactivate(true);
        }
        OpenDropDown(true);
    } else {
        StartDelayTimer(true);
    }
}

void TuxBarButtonLikeControl::Deactivate(bool immediately)
{
    TCustomuxBarControl* bar = ParentBarControl();
    TuxBarManager* manager = GetBarManager();
    // Only an entry of a live bar that is no toolbar, outside customizing and designing, waits. On
    // that path the base Deactivate is held back too, until the close delay elapses and calls
    // again with true.
    if (OnToolbar() || immediately || !bar || bar->IsDestroying() || (manager && manager->IsCustomizingOrDesigning())) {
        TuxBarItemControl::Deactivate(immediately);
        // The argument tells the override whether there is a bar control it may have to hide.
        CloseDropDown(GetDropDownBarControl() != nullptr);
    } else {
        StartDelayTimer(false);
    }
}

void TuxBarButtonLikeControl::CloseDropDown(bool) { StopDelayTimers(); }

void TuxBarButtonLikeControl::SetSelectedByMouse(bool value)
{
    TuxBarItemControl::SetSelectedByMouse(value);
    animateSubMenu_ = value;
}

// Reading clears the flag, so one selection by the mouse grants the animation at most once.
bool TuxBarButtonLikeControl::TakeAnimateSubMenu() { return std::exchange(animateSubMenu_, false); }

void TuxBarButtonLikeControl::Draw(const win::RECT& rect, ItemPaintKind)
{
    GetPainter()->DrawButtonControl(ButtonParams(), rect);
}

bool TuxBarButtonLikeControl::WantsKey(win::WORD key)
{
    if (!HasDropDown()) {
        return false;
    }
    if (InSubMenu()) {
        return key == win::VK_RIGHT;
    }
    return OnToolbar() && (key == win::VK_UP || key == win::VK_DOWN);
}

void TuxBarButtonLikeControl::KeyDown(win::WORD& key, gui::TShiftState shift)
{
    TuxBarItemControl::KeyDown(key, shift);
    // The base gets the key first and by reference, so the test sees whatever it left there.
    if (WantsKey(key)) {
        ShowDropDown(false);
    }
}

int TuxBarButtonLikeControl::GetArrowWidth()
{
    if (InSubMenu()) {
        return ParentBarControl()->MenuArrowWidth();
    }
    return GetPainter()->ArrowPartWidth(GetBarManager());
}

// Designing lets a disabled item through here; OpenDropDown still makes its own checks.
bool TuxBarButtonLikeControl::CanDropDownNow()
{
    TuxBarManager* manager = GetBarManager();
    return IsEnabled() || (manager && manager->IsDesigning());
}

// The first press on an item goes to the base. A further press, with the bar downed and the
// drop-down open, deactivates the bar, so pressing twice opens and then closes.
void TuxBarButtonLikeControl::ActiveBarMouseDown(bool alreadySelected, bool& handled)
{
    if (!alreadySelected) {
        TuxBarItemControl::ActiveBarMouseDown(alreadySelected, handled);
        return;
    }
    TCustomuxBarControl* bar = ParentBarControl();
    if (bar->Downed() && IsDroppedDown()) {
        bar->DeactivateIfFocused();
    }
}

// Downing the bar is what lets Activate open drop-downs on a toolbar; the button's override calls
// this before opening its own.
void TuxBarButtonLikeControl::ShowDropDown(bool) { ParentBarControl()->SetDowned(true); }

bool TuxBarButtonLikeControl::KeepsNormalTextColor() { return GetPainter()->ArrowsUseCaptionColor(); }

bool TuxBarButtonLikeControl::IsDrawnDown() { return GetPainter()->ItemDrawnSelectedByPainter(this); }

bool TuxBarButtonLikeControl::IsPressedByMouseNow()
{
    TCustomuxBarControl* bar = ParentBarControl();
    if (pressedByMouse_) {
        return true;
    }
    // Without a recorded press, the item still counts as pressed when the left button is held over
    // it, as after dragging from a neighbour. The arrow part is excluded, and the handle must
    // exist for the conversion below. The high bit of GetKeyState means the key is down.
    if (!bar->Active() || !IsEnabled() || TrackedPart() != 0 || !bar->HandleAllocated()
        || (win::GetKeyState(win::VK_LBUTTON) & 0x8000) == 0) {
        return false;
    }
    win::POINT cursor{};
    win::GetCursorPos(&cursor);
    // The item rectangle is in the bar's client coordinates, the cursor in screen ones. PtInRect
    // leaves out the right and bottom edges, so adjoining items never both match.
    win::ScreenToClient(bar->Handle(), &cursor);
    const win::RECT itemRect = GetItemRect();
    return win::PtInRect(&itemRect, cursor);
}

// The button.

const classes::TClassInfo& TuxBarButtonControl::StaticClass()
{
    static const classes::TClassInfo info("TuxBarButtonControl", &TuxBarItemControl::StaticClass());
    return info;
}

TuxBarButton* TuxBarButtonControl::Button() const { return dynamic_cast<TuxBarButton*>(GetItem()); }

// The flag is set before the menu has been shown, so it proves an open drop-down only together
// with a bar control.
bool TuxBarButtonControl::IsDroppedDown() { return droppedDown_ && GetDropDownBarControl(); }

void TuxBarButtonControl::CalcDrawParams(bool full)
{
    TuxBarButtonLikeControl::CalcDrawParams(full);
    if (!full) {
        return;
    }
    TuxBarButtonLikeControlDrawParams& params = ButtonParams();
    TuxBarButton* button = Button();
    params.ShortCutText = GetShortCut() ? gui::ShortCutToText(GetShortCut()) : std::string();
    params.ShowPressed = IsShownPressed();
    // The bare flag, not IsDroppedDown, so the open look can be painted from the moment opening
    // begins.
    params.ShowDroppedDown = droppedDown_;
    params.ButtonDown = button && button->Down();
    params.ButtonPressed = params.ShowPressed;
    params.FlatDroppedLook = GetPainter()->DrawsFlat() && droppedDown_;
    params.IsButtonControl = true;
    params.DropDownEnabledFlag = !button || button->DropDownEnabled();
    params.GrayScaled = IsGlyphGrayScaled();
    params.LoweredFlag = button && button->Lowered();
}

void TuxBarButtonControl::CalcParts()
{
    TuxBarButtonLikeControl::CalcParts();
    // A single part keeps the base's rectangle; only a button with a drop-down is split.
    if (PartRectCount() < 2) {
        return;
    }
    // Both parts start as the whole item and the painter narrows them. Part 0 is the button proper
    // and part 1 the arrow, the numbers TrackedPart is compared with.
    TuxBarButtonParts parts{GetItemRect(), GetItemRect()};
    GetPainter()->CalcButtonDrawParts(ButtonParams(), GetItemRect(), parts);
    SetPartRect(0, parts.Main);
    SetPartRect(1, parts.Arrow);
}

void TuxBarButtonControl::ActiveBarMouseDown(bool alreadySelected, bool& handled)
{
    TCustomuxBarControl* bar = ParentBarControl();
    // Only a repeated press on the main part of an open button is handled here. A press on the
    // arrow goes to the base, which just deactivates the bar.
    if (!alreadySelected || !bar->Downed() || !IsDroppedDown() || TrackedPart() != 0) {
        TuxBarButtonLikeControl::ActiveBarMouseDown(alreadySelected, handled);
        return;
    }
    if (bar->ControlKind() & bckDeactivatesOnDroppedPress) {
        bar->DeactivateIfFocused();
    }
    // The bar is activated with this item again, where the base would leave it deactivated.
    TCustomuxBarControl::ActivateWithItemControl(this);
}

bool TuxBarButtonControl::CapturesMouseOnPress()
{
    return !droppedDown_ && ParentBarControl()->GetItemPaintKind() == ipkMenu;
}

// Pressing the arrow opens the drop-down at once, while pressing the main part only repaints; the
// action waits for Click. On a toolbar nothing happens until the bar is downed.
void TuxBarButtonControl::Press(bool, win::WORD)
{
    TCustomuxBarControl* bar = ParentBarControl();
    if (OnToolbar() && !bar->Downed()) {
        return;
    }
    if (HasDropDown() && TrackedPart() == 1) {
        Activate(true);
    } else if (OnToolbar() || HasDropDown()) {
        Invalidate();
    }
}

void TuxBarButtonControl::Click(bool byMouse)
{
    // A mouse click on the arrow is no click of the button. A keyboard click passes whatever part
    // is tracked.
    if (byMouse && TrackedPart() != 0) {
        return;
    }
    TuxBarButton* button = Button();
    // Toggled before the base runs the click, so a handler sees the new state.
    if (button && button->IsCheckable()) {
        button->SetDown(!button->Down());
    }
    // Deactivating can hide the menu this control belongs to and destroy the control with it.
    const controls::TclObjectLinkHolder alive(this);
    Deactivate(true);
    if (alive) {
        TuxBarButtonLikeControl::Click(byMouse);
    }
}

void TuxBarButtonControl::CloseDropDown(bool hasDropDownBar)
{
    // The drop-down goes with its button's deactivation, as a sub-item's menu goes with its entry's: left
    // open it would stay the menu mode's active bar after the menu it hangs from closed.
    if (auto* menu = hasDropDownBar ? dynamic_cast<TuxBarSubMenuControl*>(GetDropDownBarControl()) : nullptr;
        menu && menu->DropDownButton() == this) {
        // Untied before hiding, so a nested call for this button while the window goes no longer
        // matches and does not hide it twice.
        menu->SetDropDownButton(nullptr);
        const controls::TclObjectLinkHolder alive(this);
        menu->HideWindow();
        if (!alive) {
            return;
        }
    }
    droppedDown_ = false;
    TuxBarButtonLikeControl::CloseDropDown(hasDropDownBar);
}

void TuxBarButtonControl::OpenDropDown(bool byMouse)
{
    TuxBarButton* button = Button();
    // The flag also stops a second opening while the first is still under way.
    if (droppedDown_ || !IsEnabled() || !button || !button->DropDownEnabled() || !button->DropDownMenu()) {
        return;
    }
    // Set before the menu is shown, so the repaint can already show the open look.
    droppedDown_ = true;
    Invalidate();
    const win::RECT rect = GetItemRect();
    TCustomuxBarControl* bar = ParentBarControl();
    // The menu hangs below the item on a horizontal bar and beside it otherwise. An item from (10,
    // 0) to (90, 22) gives (10, 22) on a horizontal bar and (90, 0) on a vertical one; in a menu
    // with a top shift of 3 it gives (90, -3).
    win::POINT anchor{rect.left, rect.bottom};
    if (InSubMenu() || bar->IsVerticalLayout()) {
        anchor = {rect.right, rect.top};
        if (InSubMenu()) {
            anchor.y -= bar->ChildSubMenuTopShift();
        }
    }
    if (bar->HandleAllocated()) {
        win::ClientToScreen(bar->Handle(), &anchor);
    }
    // The drop-down can end in this control's destruction, so the painter is asked only if it
    // survived.
    const controls::TclObjectLinkHolder alive(this);
    button->DropDown(this, anchor.x, anchor.y, byMouse);
    if (alive && GetPainter()->RepaintsAfterDropDown()) {
        Invalidate();
    }
}

bool TuxBarButtonControl::IsHighlighted()
{
    return !ParentBarControl()->IsCustomizing() ? TuxBarButtonLikeControl::IsHighlighted() : Pressed();
}

// Opens without any delay, after downing the bar. With byMouse false the opened menu gets its
// first selectable item selected.
void TuxBarButtonControl::ShowDropDown(bool byMouse)
{
    TuxBarButtonLikeControl::ShowDropDown(byMouse);
    OpenDropDown(byMouse);
}

// Null as soon as one link of the chain is absent: the button, its menu, the menu's links or their
// bar control.
TCustomuxBarControl* TuxBarButtonControl::GetDropDownBarControl()
{
    TuxBarButton* button = Button();
    TuxBarPopupMenu* menu = button ? button->DropDownMenu() : nullptr;
    TuxBarItemLinks* links = menu ? menu->ItemLinks() : nullptr;
    return links ? links->BarControl() : nullptr;
}

bool TuxBarButtonControl::KeepsNormalTextColor()
{
    return !IsDrawnDown() || TuxBarButtonLikeControl::KeepsNormalTextColor();
}

bool TuxBarButtonControl::IsShownPressed()
{
    if (IsHighlighted() && IsPressedByMouseNow()) {
        return true;
    }
    TuxBarButton* button = Button();
    // A checkable button shows its checked state through Down instead, so it looks pressed only
    // while the mouse holds it.
    return Pressed() && !(button && button->IsCheckable());
}

bool TuxBarButtonControl::IsDrawnDown()
{
    TuxBarPainter* painter = GetPainter();
    if (!painter->DrawsFlat()) {
        return false;
    }
    TuxBarButton* button = Button();
    const bool down = button && button->Down();
    const bool pressed = IsShownPressed();
    const bool highlighted = IsHighlighted();
    // A button that is down but not highlighted fails this test unless pressed, and is decided by
    // the painter's general rule below.
    if ((pressed || (down && highlighted)) && painter->HighlightsDownButtons()) {
        return true;
    }
    return (pressed || down || highlighted)
           && ((controls::uxWhiteHighContrastActive() && !droppedDown_) || painter->ItemDrawnSelectedByPainter(this));
}

int TuxBarButtonControl::CalcHeight()
{
    int height = TuxBarButtonLikeControl::CalcHeight();
    TuxBarButton* button = Button();
    if (button && button->Lowered()) {
        // The frame takes room on both sides: a frame 2 wide adds 4 to the height, and CalcWidth
        // does the same across.
        height += 2 * GetPainter()->LoweredFrameWidth();
    }
    return height;
}

int TuxBarButtonControl::CalcWidth()
{
    int width = TuxBarButtonLikeControl::CalcWidth();
    // The painter changes the width in place, before the lowered frame is added.
    GetPainter()->AdjustCaptionLeft(DrawParams(), width);
    TuxBarButton* button = Button();
    if (button && button->Lowered()) {
        width += 2 * GetPainter()->LoweredFrameWidth();
    }
    return width;
}

int TuxBarButtonControl::CalcNormalHeight()
{
    int height = TuxBarButtonLikeControl::CalcNormalHeight();
    // A button with text is at least as large across the bar as the toolbar's glyphs, so a caption
    // does not come out smaller than its neighbours.
    if (DrawParams().ContentParts & icpText) {
        const win::SIZE extent = DrawParams().ToolbarGlyphExtent;
        height = std::max(height, PickAlongBar(extent.cx, extent.cy));
    }
    return height;
}

ItemContentParts TuxBarButtonControl::GetDefaultContentParts()
{
    const bool menu = GetPaintKind() == ipkMenu;
    switch (GetEffectivePaintStyle()) {
    case psStandard:
        if (menu) {
            return icpGlyph | icpText;
        }
        // Off a menu the standard style shows one part only, falling back to the text when there
        // is no glyph in the current size.
        return HasGlyphAt(GetViewSize()) ? icpGlyph : icpText;
    case psCaption:
        return icpText;
    case psCaptionInMenu:
        return menu ? icpText : icpGlyph;
    case psCaptionGlyph:
        return icpGlyph | icpText;
    }
    return icpText;
}

ItemContentParts TuxBarButtonControl::GetContentParts()
{
    // At the small icon level the text is dropped whatever the paint style says.
    return ViewInfo().CurrentLevel == ivlSmallIcon ? icpGlyph : TuxBarButtonLikeControl::GetContentParts();
}

TuxBarPaintStyle TuxBarButtonControl::GetEffectivePaintStyle()
{
    TuxBarItemLink* link = ItemLink();
    TuxBarItem* item = GetItem();
    TuxBarPaintStyle style = psStandard;
    // A style set on the link beats the item's own, so one item can look different in two places.
    if (link && (link->UserDefine() & UserDefineBit(udPaintStyle))) {
        style = link->UserPaintStyle();
    } else if (item) {
        style = item->PaintStyle();
    }
    // Only the standard style is adjusted; a style chosen explicitly is kept even without a glyph.
    if (OnToolbar() && style == psStandard) {
        AdjustPaintStyle(style);
    }
    return style;
}

void TuxBarButtonControl::AdjustPaintStyle(TuxBarPaintStyle& paintStyle)
{
    if (!HasGlyphAt(GetViewSize())) {
        paintStyle = psCaption;
    }
}

int TuxBarButtonControl::GetPartCount() { return DrawParams().HasDropDown ? 2 : 1; }

bool TuxBarButtonControl::ClosesMenusOnClick()
{
    TuxBarButton* button = Button();
    return OnToolbar() || !button || button->CloseSubMenuOnClick();
}

bool TuxBarButtonControl::HasDropDown()
{
    TuxBarButton* button = Button();
    return button && button->IsDropDown();
}

bool TuxBarButtonControl::UnclicksAfterAction()
{
    TuxBarButton* button = Button();
    return !button || button->UnclickAfterDoing();
}

// The style decides which parts are shown and thus the item's size, so the bar is rebuilt rather
// than only repainted.
void TuxBarButtonControl::PaintStyleChanged() { ParentBarControl()->RebuildBar(false); }

// The helper this element names, of the class registered for its kind.

TclAccessibilityHelperClass TuxBarButtonLikeControl::GetAccessibilityHelperClass()
{
    return uxBarAccessibilityHelperClass(TuxBarAccessibleKind::ButtonLikeControl);
}

TclAccessibilityHelperClass TuxBarButtonControl::GetAccessibilityHelperClass()
{
    return uxBarAccessibilityHelperClass(TuxBarAccessibleKind::ButtonControl);
}

// A button's drop-down menu.

void uxBarDropDownButtonMenu(TuxBarPopupMenu* menu, TuxBarItemControl* control, int x, int y, bool byMouse)
{
    TCustomuxBarControl* bar = control ? control->ParentBarControl() : nullptr;
    // Stays empty without a bar, so both sizes below are then 0.
    win::RECT ownerRect{};
    if (bar) {
        bar->GetItemScreenRect(control, ownerRect);
    }
    const int itemWidth = ownerRect.right - ownerRect.left;
    const int itemHeight = ownerRect.bottom - ownerRect.top;
    auto* inMenu = dynamic_cast<TuxBarSubMenuControl*>(bar);
    const bool beside = inMenu || (bar && bar->IsVerticalLayout());
    const bool animate = control && control->SelectedByMouse();
    const controls::TclObjectLinkHolder alive(menu);
    // The menu names its owner only while PopupEx runs; the lasting tie is the one made by
    // SetDropDownButton below.
    menu->SetOwnerItemControl(control);
    // Only the size along the opening direction is passed: an item of 80 by 22 gives 80 and 0
    // beside, 0 and 22 below.
    menu->PopupEx(x, y, beside ? itemWidth : 0, beside ? 0 : itemHeight, animate, &ownerRect, false, bar);
    // The menu can be destroyed while it pops up, so nothing of it is touched before this test.
    if (!alive) {
        return;
    }
    menu->SetOwnerItemControl(nullptr);
    auto* opened = dynamic_cast<TuxBarSubMenuControl*>(menu->ItemLinks() ? menu->ItemLinks()->BarControl() : nullptr);
    // The popup may have shown nothing or closed again already, leaving no control to tie.
    if (!opened) {
        return;
    }
    // CloseDropDown compares against this tie. A control of another kind leaves it null.
    opened->SetDropDownButton(dynamic_cast<TuxBarButtonControl*>(control));
    // Opened from the keyboard, the menu starts with a selection for the arrow keys to move from;
    // the mouse makes its own.
    if (!byMouse && opened->ItemLinks()) {
        if (TuxBarItemControl* first = uxBarItemControlOfLink(opened->ItemLinks()->FirstSelectableLink())) {
            opened->SetSelectedControl(first);
        }
    }
    if (inMenu) {
        inMenu->SetChildBar(opened);
    }
}

}  // namespace bars
