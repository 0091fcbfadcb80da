// The flat painter: the flat look's answers, brushes and drawing.

#include "bars/painters/uxBarFlatPainter.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarDropDownFrame.h"
#include "bars/controls/uxBarItemControl.h"
#include "bars/controls/uxBarPainterClass.h"
#include "bars/controls/uxBarPainterHelpers.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"

#include "controls/painters/uxOffice11Colors.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Lines.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/win/WindowPos.h"

#include <algorithm>

namespace bars {
namespace {

using detail::BarOf;

// Tolerates a null item and an item without a bar, answering false for both. A true answer
// therefore guarantees a parent bar, which SubMenuItemExtraWidth relies on when it uses that bar
// without a check of its own.
bool OnSubMenu(TuxBarItemControl* itemControl)
{
    TCustomuxBarControl* bar = itemControl ? itemControl->ParentBarControl() : nullptr;
    return bar && bar->GetItemPaintKind() == ipkMenu;
}

// Asked of the system on each call, so a changed colour scheme shows at the next paint.
// FrameHighlightRect uses the answer to pick a frame that stands out against a black face.
bool BlackFace() { return win::GetSysColor(win::COLOR_BTNFACE) == win::RGB(0, 0, 0); }

}  // namespace

UXBAR_PAINTER_CLASS(TuxBarFlatPainter, &TuxBarPainter::StaticClass())

namespace {

// The flat painter the XP painter draws with where the visual style has no part: made on first request,
// and not again once the style painters have ended.
struct SharedFlatPainter {
    // Sole owner of the shared painter; callers get a plain pointer that stays good until the
    // painter is reset or replaced.
    std::unique_ptr<TuxBarFlatPainter> painter;
    // Tells "not made yet" from "already ended", since the pointer is null in both cases. Without
    // it a late request after the end would make the painter anew.
    bool ended = false;
};

SharedFlatPainter sharedFlat;

}  // namespace

// The caller does not own the result and must be ready for null, which is what it gets once
// EndSharedFlatPainter has run. Between a start and an end, repeated calls return the same object.
TuxBarFlatPainter* uxBarFlatPainterInstance()
{
    if (!sharedFlat.painter && !sharedFlat.ended) {
        sharedFlat.painter = std::make_unique<TuxBarFlatPainter>();
    }
    return sharedFlat.painter.get();
}

namespace detail {

// Assigning a fresh value does two things: it destroys a painter left from an earlier run and
// clears the ended flag, so that requests make a painter again.
void StartSharedFlatPainter() { sharedFlat = SharedFlatPainter{}; }

// Pointers handed out earlier dangle after this, so drawing through them must have finished. Later
// requests return null until StartSharedFlatPainter runs again.
void EndSharedFlatPainter()
{
    sharedFlat.painter.reset();
    sharedFlat.ended = true;
}

}  // namespace detail

// A missing item is passed on as a missing manager, which DefaultBarBrush answers with the base
// painter's brush.
win::HBRUSH TuxBarFlatPainter::GetMenuItemBrush(TuxBarItemControl* itemControl) const
{
    return DefaultBarBrush(itemControl ? itemControl->GetBarManager() : nullptr);
}

win::HBRUSH TuxBarFlatPainter::GetStaticBorderBrush(TuxBarItemControl*, TuxBarStaticBorderStyle) const
{
    return win::GetSysColorBrush(win::COLOR_BTNSHADOW);
}

gui::TColor TuxBarFlatPainter::GetMenuSeparatorColor() const
{
    return gui::TColor(win::GetSysColor(win::COLOR_BTNSHADOW));
}

// A plain stroke a few passes thick; high contrast needs it light to be seen.
void TuxBarFlatPainter::DrawCheckMark(TuxBarItemControl* itemControl, win::HDC dc, int sizeFactor, int x, int y) const
{
    const int s = sizeFactor;
    // A mark drawn without an item counts as enabled. A disabled one keeps the shadow colour even
    // in high contrast, because the contrast modes are consulted only for enabled items.
    const bool enabled = !itemControl || itemControl->IsEnabled();
    win::COLORREF color = win::GetSysColor(win::COLOR_BTNSHADOW);
    if (enabled) {
        const bool highContrast = controls::uxWhiteHighContrastActive() || controls::uxColoredHighContrastActive();
        color = highContrast ? win::RGB(255, 255, 255) : win::RGB(0, 0, 0);
    }
    // The previously selected object is kept because GDI does not delete a pen that is still
    // selected into a DC; the old one has to go back before this pen can be freed.
    const win::HPEN pen = win::CreatePen(win::PS_SOLID, 1, color);
    const win::HGDIOBJ previous = win::SelectObject(dc, pen);
    // Each pass draws the same tick one pixel lower, 2 * s passes in all. With s = 1 at (0, 0) the
    // first runs (1, 2), (3, 4), (8, -1) and the second (1, 3), (3, 5), (8, 0), giving a stroke
    // two pixels thick. A disabled mark starts at row 1 and so sits one pixel lower.
    for (int pass = 0, row = enabled ? 0 : 1; pass < 2 * s; ++pass, ++row) {
        const win::POINT points[] = {{x + s, y + 2 * s + row}, {x + 3 * s, y + 4 * s + row}, {x + 8 * s, y - s + row}};
        win::Polyline(dc, points, 3);
    }
    uxBarSelectBackAndDelete(dc, previous);
}

// The outline this painter shares between hot items, buttons, marks and captions. It draws the
// frame alone; callers that want a filled interior shrink the rectangle by a pixel and fill it
// themselves. An empty rectangle draws nothing.
void TuxBarFlatPainter::FrameHighlightRect(win::HDC dc, const win::RECT& rect) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    if (BlackFace()) {
        win::FrameRect(dc, &rect, win::GetSysColorBrush(win::COLOR_HIGHLIGHTTEXT));
        return;
    }
    uxBarFrameWithHighlight(dc, rect);
}

gui::TColor TuxBarFlatPainter::FloatingCaptionBackColor(TCustomuxBarControl*, bool) const
{
    return gui::clInactiveCaption;
}

// Hot and pressed marks lie on a highlighted or menu-like ground and take the button text colour;
// the remaining states keep the base painter's choice. DrawFloatingCloseButton takes the colour of
// its cross from here too.
gui::TColor TuxBarFlatPainter::MarkGlyphColor(TCustomuxBarControl* barControl, TuxBarElementState state) const
{
    if (state == esHot || state == esPressed) {
        return gui::clBtnText;
    }
    return TuxBarPainter::MarkGlyphColor(barControl, state);
}

// The flat caption shows its mark at its right end.
void TuxBarFlatPainter::AdjustFloatingCaptionText(TCustomuxBarControl* barControl, int& textLeft,
                                                  win::RECT& textRect) const
{
    // The text starts two pixels further in, and its rectangle ends where the mark begins, so that
    // a long caption is cut before it runs under the mark.
    textLeft += 2;
    win::RECT mark{};
    CalcBarMarkRect(barControl, mark);
    textRect.right = mark.left;
}

// The result is a system colour index, not a colour value, so it has to go through a system colour
// lookup before it can be drawn with.
int TuxBarFlatPainter::MarkElementSysColor(TCustomuxBarControl* barControl) const
{
    if (controls::uxWhiteHighContrastActive() && barControl && barControl->GetMarkState() == esHot) {
        return win::COLOR_BTNFACE;
    }
    return win::COLOR_BTNTEXT;
}

// The rectangle is both input and output: after the frame is drawn it is shrunk by a pixel on each
// side, so the caller goes on with the interior. An empty rectangle comes back unchanged.
void TuxBarFlatPainter::FrameLoweredButton(win::HDC dc, win::RECT& rect) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    win::FrameRect(dc, &rect, win::GetSysColorBrush(win::COLOR_BTNSHADOW));
    win::InflateRect(&rect, -1, -1);
}

// Widens the base answer and never narrows it: a down, selected or pressed item also gets a frame,
// unless just its check mark is being drawn, where the base answer stands alone.
bool TuxBarFlatPainter::GlyphFrameNeeded(TuxBarItemControl* itemControl, bool selected, bool down, bool pressed,
                                         bool checkMarkOnly) const
{
    const bool base = TuxBarPainter::GlyphFrameNeeded(itemControl, selected, down, pressed, checkMarkOnly);
    return base || (!checkMarkOnly && (down || selected || pressed));
}

// With a text size of 20 a menu item asks for 23 more pixels; off menus it asks for none.
int TuxBarFlatPainter::SubMenuItemExtraWidth(TuxBarItemControl* itemControl) const
{
    return OnSubMenu(itemControl) ? itemControl->ParentBarControl()->TextSize() + 3 : 0;
}

int TuxBarFlatPainter::GripAreaSize(TCustomuxBarControl*) const { return GripBarSize() + GripIndent() + 2; }

// One pixel less than the base width. DrawButtonArrowPart makes the counterpart move off menus,
// starting the arrow part's frame one pixel further left, in the column shared with the button.
int TuxBarFlatPainter::ArrowPartWidth(TuxBarManager* manager) const { return TuxBarPainter::ArrowPartWidth(manager) - 1; }

int TuxBarFlatPainter::LargeArrowPartWidth(TuxBarManager* manager) const
{
    return TuxBarPainter::LargeArrowPartWidth(manager) - 1;
}

// The flat brushes are the manager's; without a manager (a painter asked on its own) the classic ones.
win::HBRUSH TuxBarFlatPainter::DefaultBarBrush(TuxBarManager* manager) const
{
    return manager ? manager->FlatToolbarBrush() : TuxBarPainter::DefaultBarBrush(manager);
}

// The bar must not be null here, unlike the manager in the brush methods around it. The main menu
// and the status bar take the plain button face, and other bars the manager's toolbar brush.
win::HBRUSH TuxBarFlatPainter::BarControlBrush(TCustomuxBarControl* barControl) const
{
    if (barControl->IsMainMenu() || barControl->IsStatusBar()) {
        return win::GetSysColorBrush(win::COLOR_BTNFACE);
    }
    return DefaultBarBrush(barControl->GetBarManager());
}

win::HBRUSH TuxBarFlatPainter::DownButtonBrush(TuxBarManager* manager) const
{
    return manager ? manager->FlatDownBrush() : TuxBarPainter::DownButtonBrush(manager);
}

win::HBRUSH TuxBarFlatPainter::DownSelectedButtonBrush(TuxBarManager* manager) const
{
    return manager ? manager->FlatDownSelectionBrush() : TuxBarPainter::DownSelectedButtonBrush(manager);
}

win::HBRUSH TuxBarFlatPainter::SelectedButtonBrush(TuxBarManager* manager) const
{
    return manager ? manager->FlatSelectionBrush() : TuxBarPainter::SelectedButtonBrush(manager);
}

// Integer division puts the spare pixel of an even size after the line: a size of 6 gives 5 / 2 =
// 2, so two pixels lie before the line and three after it, while a size of 5 gives two on each
// side.
int TuxBarFlatPainter::SeparatorLineOffset() const { return (SeparatorSize() - 1) / 2; }

win::HBRUSH TuxBarFlatPainter::QuickCustomizeBrush(TCustomuxBarControl*) const
{
    return win::GetSysColorBrush(win::COLOR_WINDOW);
}

// An unchecked entry's square keeps the bar's background around it; a checked one is framed later.
void TuxBarFlatPainter::CalcQuickCustCheckRect(TuxBarItemControl* itemControl, win::HDC dc, bool checked, int& width,
                                               win::RECT& rect) const
{
    // The base has to run first, since it fills in the rectangle that is framed and shrunk below.
    TuxBarPainter::CalcQuickCustCheckRect(itemControl, dc, checked, width, rect);
    TCustomuxBarControl* bar = itemControl ? itemControl->ParentBarControl() : nullptr;
    if (!checked && bar) {
        FrameItemBackground(itemControl, dc, rect, bar->DefaultBarBrush(), false);
    }
    // Done for checked and unchecked entries alike, leaving a one-pixel margin. DrawQuickCustCheck
    // grows the rectangle by the same pixel to place its frame, so the two amounts must change
    // together.
    win::InflateRect(&rect, -1, -1);
}

// The highlight frame goes round the check area, and the strip beside it joins the check to the entry's
// selection.
void TuxBarFlatPainter::DrawQuickCustCheck(TCustomuxBarControl* barControl, win::HDC dc, bool checked,
                                           const win::RECT& checkRect, const win::RECT&) const
{
    if (!checked || !barControl || win::IsRectEmpty(&checkRect)) {
        return;
    }
    win::RECT area = checkRect;
    // Undoes the shrinking in CalcQuickCustCheckRect: a check area of (11, 11, 29, 29) is framed
    // at (10, 10, 30, 30), leaving the check itself uncovered.
    win::InflateRect(&area, 1, 1);
    FrameHighlightRect(dc, area);
    // Must be drawn after the frame. Its first column is the frame's own right side: for a check
    // area ending at 29 the frame's last column is x = 29, and the strip covers x = 29 and 30.
    // That opens the frame towards the entry while its corner pixels stay.
    const win::RECT strip{checkRect.right, checkRect.top, checkRect.right + 2, checkRect.bottom};
    win::FillRect(dc, &strip, barControl->SelectedButtonBrush());
}

// Only a selected item on a known bar is decided here. An open drop-down, or white high contrast,
// takes the stronger down-and-selected brush; ComboDropArrowColor tests the same two conditions so
// that its arrow stays readable on the result.
win::HBRUSH TuxBarFlatPainter::ButtonBackBrush(const TuxBarItemControlDrawParams& drawParams) const
{
    TCustomuxBarControl* bar = BarOf(drawParams);
    if (!drawParams.ShowSelected || !bar) {
        return TuxBarPainter::ButtonBackBrush(drawParams);
    }
    if (drawParams.ShowDroppedDown || controls::uxWhiteHighContrastActive()) {
        return bar->DownSelectedButtonBrush();
    }
    return bar->SelectedButtonBrush();
}

void TuxBarFlatPainter::AdjustHeightForStyle(int& height) const { height += 2; }

void TuxBarFlatPainter::AdjustWidthForStyle(int& width) const { width += 9; }

// Selection is tested before the enabled state, so a selected combo shows a selected arrow colour
// whether or not it is enabled. The highlight text colour belongs to the darker ground of an open
// drop-down or white high contrast.
gui::TColor TuxBarFlatPainter::ComboDropArrowColor(const TuxBarItemControlDrawParams& drawParams) const
{
    if (drawParams.ShowSelected) {
        return drawParams.ShowDroppedDown || controls::uxWhiteHighContrastActive() ? gui::clHighlightText
                                                                                  : gui::clBtnText;
    }
    return drawParams.ShowEnabled ? gui::clBtnText : gui::clBtnShadow;
}

// On a menu the button of a combo that is not selected blends into the bar's default brush; the
// base painter decides the other cases, including a control without a bar.
win::HBRUSH TuxBarFlatPainter::ComboButtonBrush(const TuxBarItemControlDrawParams& drawParams) const
{
    TCustomuxBarControl* bar = BarOf(drawParams);
    if (bar && drawParams.PaintKind == ipkMenu && !drawParams.ShowSelected) {
        return bar->DefaultBarBrush();
    }
    return TuxBarPainter::ComboButtonBrush(drawParams);
}

// The separator lies above the item, outside its rectangle, and shares its left and right edges.
// For an item whose top is 40 and a separator height of 3 it covers rows 37 to 39.
void TuxBarFlatPainter::CalcSubMenuSeparatorRect(TuxBarSubMenuControl*, TuxBarItemLink*, win::RECT& rect,
                                                 const win::RECT& itemRect) const
{
    rect = itemRect;
    rect.bottom = itemRect.top;
    rect.top = rect.bottom - SubMenuSeparatorHeight();
}

void TuxBarFlatPainter::CalcSubMenuMarkSizes(controls::TclCanvas* canvas, int textSize, int& markSize,
                                             int& arrowWidth) const
{
    TuxBarPainter::CalcSubMenuMarkSizes(canvas, textSize, markSize, arrowWidth);
    // Even glyph sizes leave the mark as the base made it. Since larger sizes are already rounded
    // to even, the change below concerns odd sizes under 5: a mark of 13 gives (11 - 4) / 2 = 3
    // and becomes 2 * 3 + 4 = 10, the smallest height that still yields a glyph of 3.
    const int inner = InnerGlyphSizeFromHeight(markSize - 2);
    if (inner % 2 != 0) {
        markSize = 2 * inner + 4;
    }
}

int TuxBarFlatPainter::DetachCaptionHeight(TuxBarSubMenuControl* subMenu) const
{
    return subMenu->DetachCaptionSize() + 1;
}

// The item is shrunk by a pixel on each side, and the glyph area loses the matching two pixels, so
// the glyph stays clear of the one-pixel outline that DrawSubMenuItemBackgroundIn draws round the
// item.
void TuxBarFlatPainter::SubMenuGlyphRect(const win::RECT& itemRect, int glyphAreaSize, win::RECT& rect) const
{
    win::RECT inner = itemRect;
    win::InflateRect(&inner, -1, -1);
    TuxBarPainter::SubMenuGlyphRect(inner, glyphAreaSize - 2, rect);
}

// Top, right and bottom move in by a pixel to clear the item's outline. The left edge stays, so
// the caption's horizontal start is still worked out from the item's own left edge.
void TuxBarFlatPainter::SubMenuCaptionRect(const TuxBarItemControlDrawParams& drawParams, const win::RECT& itemRect,
                                           win::RECT& rect) const
{
    win::RECT inner = itemRect;
    ++inner.top;
    --inner.right;
    --inner.bottom;
    TuxBarPainter::SubMenuCaptionRect(drawParams, inner, rect);
}

// Glyph boxes of 5 pixels and more are kept even, so that a glyph centres on whole pixels.
int TuxBarFlatPainter::InnerGlyphSizeFromHeight(int height) const
{
    // A height of 22 gives 9, which is lowered to 8; a height of 10 gives 3, which stays odd
    // because it is below 5. Rounding goes down, so the glyph never outgrows the room computed for
    // it.
    const int size = (height - 4) / 2;
    return size >= 5 && size % 2 != 0 ? size - 1 : size;
}

void TuxBarFlatPainter::DetachCaptionInsets(TuxBarSubMenuControl*, win::RECT& rect) const
{
    win::InflateRect(&rect, -2, -2);
}

int TuxBarFlatPainter::SubMenuTextLineHeight(controls::TclCanvas* canvas) const
{
    return TuxBarPainter::SubMenuTextLineHeight(canvas) + 1;
}

win::HBRUSH TuxBarFlatPainter::SubMenuBackBrush() const { return win::GetSysColorBrush(win::COLOR_WINDOW); }

void TuxBarFlatPainter::EditFrameOffsets(ItemPaintKind, TuxBarMargins& offsets) const { offsets = {1, 1, 1, 1}; }

// Off menus the answer is no. On a menu a non-recent item counts as well as a selected one,
// because both have a ground that differs from the ordinary item.
bool TuxBarFlatPainter::EditCaptionHighlighted(const TuxBarItemControlDrawParams& drawParams) const
{
    const bool nonRecent = drawParams.OwnerControl && drawParams.OwnerControl->NonRecentItem();
    return drawParams.PaintKind == ipkMenu && (drawParams.ShowSelected || nonRecent);
}

// The glyph column's width is taken off the ordinary caption indent: an indent of 30 with a column
// of 22 leaves 8. Without a bar nothing is taken off.
int TuxBarFlatPainter::EditCaptionIndentInMenu(const TuxBarItemControlDrawParams& drawParams) const
{
    TCustomuxBarControl* bar = BarOf(drawParams);
    return SubMenuCaptionIndent(drawParams) - (bar ? bar->GlyphAreaSize() : 0);
}

void TuxBarFlatPainter::MenuEditCaptionOffsets(const TuxBarItemControlDrawParams&, TuxBarMargins& offsets) const
{
    offsets = {7, 0, 0, 0};
}

win::HBRUSH TuxBarFlatPainter::EditCaptionBrush(TuxBarItemControl* itemControl) const
{
    return SelectedOnMenuCaptionBrush(itemControl);
}

// The titles of the main menu bar keep a fixed room after their text, whatever the font.
int TuxBarFlatPainter::SubItemArrowSpacing(TuxBarItemControl* itemControl) const
{
    TCustomuxBarControl* bar = itemControl ? itemControl->ParentBarControl() : nullptr;
    return bar && bar->IsMainMenu() ? 8 : TuxBarPainter::SubItemArrowSpacing(itemControl);
}

// What the edit draws after its frame leaves the frame alone.
void TuxBarFlatPainter::FrameSelectedEdit(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const
{
    // The frame has to be drawn before its ring is cut out of the clip region, or it would be
    // clipped away itself. The ring is still excluded when this method returns, so whoever owns
    // the DC must restore the clip before painting there again.
    TuxBarPainter::FrameSelectedEdit(drawParams, rect);
    if (!drawParams.TargetCanvas || win::IsRectEmpty(&rect)) {
        return;
    }
    const win::HDC dc = drawParams.TargetCanvas->GetDCHandle();
    // Four one-pixel sides rather than the whole rectangle, so the interior stays open for
    // drawing. The sides overlap at the corners, which does no harm as a pixel can be excluded
    // twice.
    const win::RECT ring[] = {{rect.left, rect.top, rect.right, rect.top + 1},
                              {rect.left, rect.bottom - 1, rect.right, rect.bottom},
                              {rect.left, rect.top, rect.left + 1, rect.bottom},
                              {rect.right - 1, rect.top, rect.right, rect.bottom}};
    for (const win::RECT& side : ring) {
        win::ExcludeClipRect(dc, side.left, side.top, side.right, side.bottom);
    }
}

int TuxBarFlatPainter::EditContentExtraIndent(TuxBarItemControl* itemControl) const
{
    return OnSubMenu(itemControl) && itemControl->IsSelected() ? 1 : 0;
}

void TuxBarFlatPainter::DrawTreeViewNonClient(win::HWND window, bool resizable, int corner, win::RECT& gripRect,
                                              win::RECT& closeRect, bool hot, bool pressed) const
{
    DrawDropDownNonClient(window, resizable, ddfFlat, DropDownCorner(corner), gripRect, closeRect, hot, pressed);
}

bool TuxBarFlatPainter::InPlaceSubItemCaptionSelected(const TuxBarItemControlDrawParams& drawParams) const
{
    return TuxBarPainter::InPlaceSubItemCaptionSelected(drawParams) && UsesFlatTextColors();
}

bool TuxBarFlatPainter::InPlaceArrowNormalColor(const TuxBarItemControlDrawParams& drawParams) const
{
    return !drawParams.ShowSelected || controls::uxWhiteHighContrastActive();
}

// Off menus an idle item is framed in the bar's background, which wipes out a highlight frame
// drawn earlier. Selected items anywhere, and down items off menus, get the highlight. What
// remains is an unselected menu item, framed in the shadow colour whether it is down or not.
void TuxBarFlatPainter::FrameItemRect(TuxBarItemControl* itemControl, win::HDC dc, bool down, bool selected,
                                      ItemPaintKind paintKind, win::HBRUSH, const win::RECT& rect) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    if (paintKind != ipkMenu && !selected && !down) {
        win::FrameRect(dc, &rect, itemControl->ParentBarControl()->BackgroundBrush());
    } else if (selected || paintKind != ipkMenu) {
        FrameHighlightRect(dc, rect);
    } else {
        win::FrameRect(dc, &rect, win::GetSysColorBrush(win::COLOR_BTNSHADOW));
    }
}

// Two nested rings: the outer frame, opened at the joint with the linked control, and just inside
// it a one-pixel band in the manager's bar brush. DrawMarkBackground uses the same border for a
// pressed mark.
void TuxBarFlatPainter::DrawSubMenuBorder(TCustomuxBarControl* barControl, win::HDC dc,
                                          TCustomuxBarControl* ownerControl, const win::RECT& rect) const
{
    DrawFrameWithJoint(barControl, dc, ownerControl, nullptr, rect);
    win::RECT band = rect;
    win::InflateRect(&band, -1, -1);
    if (!win::IsRectEmpty(&band)) {
        win::FrameRect(dc, &band, barControl->ManagerBarBrush());
    }
}

// The joint is where the dropped control's frame and this one's meet; it is filled, never framed, so that
// the two frames read as one.
void TuxBarFlatPainter::DrawFrameWithJoint(TCustomuxBarControl* barControl, win::HDC dc,
                                           TCustomuxBarControl* linkedControl, TuxBarItemControl* itemControl,
                                           const win::RECT& rect) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    win::RECT joint{};
    win::RECT linked{};
    // Window rectangles exist only for created windows. If either handle is missing, the joint
    // stays empty and the plain closed frame is drawn further down.
    if (linkedControl && linkedControl->HandleAllocated() && barControl->HandleAllocated()) {
        linkedControl->GetOwnerJointRect(true, joint);
        win::GetWindowRect(linkedControl->Handle(), &linked);
        // In screen coordinates (a menu's parent is the screen); moved into this control's client or window
        // coordinates, whichever the DC is of.
        win::RECT client{};
        barControl->GetClientRectInWindow(client);
        win::RECT window{};
        win::GetWindowRect(barControl->Handle(), &window);
        // The client rectangle comes relative to the window's corner; adding the window's screen
        // position makes it comparable with the joint.
        win::OffsetRect(&client, window.left, window.top);
        win::RECT meet{};
        // Where the joint falls tells which DC is in use. With the window at (100, 100) and its
        // client area at (103, 103), a joint starting at (110, 120) inside the client becomes (7,
        // 17); one that lies wholly in the window's border is measured from (100, 100) instead.
        const win::POINT origin = win::IntersectRect(&meet, &client, &joint) ? win::POINT{client.left, client.top}
                                                                             : win::POINT{window.left, window.top};
        win::OffsetRect(&joint, -origin.x, -origin.y);
        win::OffsetRect(&linked, -origin.x, -origin.y);
    }
    // One test covers both cases, no usable linked control and a linked control that reports no
    // joint, because moving an empty rectangle leaves it empty.
    if (win::IsRectEmpty(&joint)) {
        DrawJointFrame(barControl, dc, rect);
        return;
    }
    // Filling comes before the exclusion below, which would otherwise keep the fill out of the
    // joint. The frame is drawn last, so it breaks off at the joint instead of crossing it.
    FillJoint(barControl, dc, itemControl, joint, linked);
    const detail::SavedClip clip(dc);
    win::ExcludeClipRect(dc, joint.left, joint.top, joint.right, joint.bottom);
    DrawJointFrame(barControl, dc, rect);
}

// The frame outside the joint, also used whole when there is no joint. The bar must have a
// manager, since the border brush is taken from it without a check.
void TuxBarFlatPainter::DrawJointFrame(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const
{
    if (!win::IsRectEmpty(&rect)) {
        win::FrameRect(dc, &rect, barControl->GetBarManager()->FlatBorderBrush());
    }
}

// DrawFrameWithJoint passes the item and the linked window's rectangle, already in the DC's
// coordinates, but this fill needs neither: the joint takes the manager's bar brush whatever the
// item's state.
void TuxBarFlatPainter::FillJoint(TCustomuxBarControl* barControl, win::HDC dc, TuxBarItemControl*,
                                  const win::RECT& jointRect, const win::RECT&) const
{
    if (!win::IsRectEmpty(&jointRect)) {
        win::FillRect(dc, &jointRect, barControl->ManagerBarBrush());
    }
}

// While the quick-customise popup is open the mark is drawn as part of the popup's frame.
void TuxBarFlatPainter::DrawMarkBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                           TuxBarElementState state) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    if (state == esPressed) {
        DrawSubMenuBorder(barControl, dc, barControl->ChildBarControl(), rect);
        return;
    }
    win::RECT inside = rect;
    win::InflateRect(&inside, -1, -1);
    if (state == esHot) {
        FrameHighlightRect(dc, rect);
        if (!win::IsRectEmpty(&inside)) {
            win::FillRect(dc, &inside, barControl->SelectedButtonBrush());
        }
        return;
    }
    // In the remaining states the edge is painted as well as the interior, in the bar's own brush,
    // so the highlight frame of an earlier hot state disappears.
    const win::HBRUSH brush = BarControlBrush(barControl);
    win::FrameRect(dc, &rect, brush);
    if (!win::IsRectEmpty(&inside)) {
        barControl->FillBackground(dc, inside, false, gui::clNone, brush);
    }
}

// Pressed matters only together with selected: a pressed button that is not selected is painted in
// the bar's background, edge and interior alike, just as an idle one is.
void TuxBarFlatPainter::DrawEditButtonFrame(TuxBarItemControl* itemControl, win::HDC dc, bool pressed, bool selected,
                                            bool, const win::RECT& rect) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    TCustomuxBarControl* bar = itemControl->ParentBarControl();
    win::HBRUSH brush = bar->BackgroundBrush();
    if (selected) {
        FrameHighlightRect(dc, rect);
        brush = pressed ? bar->DownSelectedButtonBrush() : bar->SelectedButtonBrush();
    } else {
        win::FrameRect(dc, &rect, brush);
    }
    win::RECT inside = rect;
    win::InflateRect(&inside, -1, -1);
    if (!win::IsRectEmpty(&inside)) {
        win::FillRect(dc, &inside, brush);
    }
}

// A one-pixel line between strips of the bar's background.
void TuxBarFlatPainter::DrawBarSeparator(TCustomuxBarControl* barControl, win::HDC dc, TuxBarSeparatorLine direction,
                                         win::HBRUSH brush, const win::RECT& rect) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    const int offset = SeparatorLineOffset();
    const bool horizontal = direction == slHorizontal;
    win::RECT line = rect;
    if (horizontal) {
        // The clamps keep the line within a rectangle thinner than the offset. With an offset of
        // 2, rows 10 to 16 split into 10-12, the line at 12-13, and 13-16. Rows 10 to 12 leave an
        // empty line at 12, and the strip before it covers everything.
        line.top = std::min(rect.bottom, rect.top + offset);
        line.bottom = std::min(rect.bottom, line.top + 1);
    } else {
        line.left = std::min(rect.right, rect.left + offset);
        line.right = std::min(rect.right, line.left + 1);
    }
    const win::RECT before = horizontal ? win::RECT{rect.left, rect.top, rect.right, line.top}
                                        : win::RECT{rect.left, rect.top, line.left, rect.bottom};
    const win::RECT after = horizontal ? win::RECT{rect.left, line.bottom, rect.right, rect.bottom}
                                       : win::RECT{line.right, rect.top, rect.right, rect.bottom};
    for (const win::RECT& strip : {before, after}) {
        if (!win::IsRectEmpty(&strip)) {
            FillSeparatorBackground(barControl, dc, brush, strip);
        }
    }
    if (!win::IsRectEmpty(&line)) {
        win::FillRect(dc, &line, win::GetSysColorBrush(win::COLOR_BTNSHADOW));
    }
}

// A cross of two-pixel diagonals in a square inside the button.
void TuxBarFlatPainter::DrawFloatingCloseButton(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                                TuxBarElementState state) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    DrawFloatingCaptionButtonBack(barControl, dc, state, rect);
    win::RECT cross = rect;
    win::InflateRect(&cross, -3, -4);
    // An even width lets the two-pixel strokes mirror each other about the middle of the cross.
    if ((cross.right - cross.left) % 2 != 0) {
        --cross.right;
    }
    // Leaves before the pen is made, so a button too small for a cross shows its background alone
    // and no pen has to be freed.
    if (cross.right - cross.left < 2) {
        return;
    }
    const int l = cross.left;
    const int t = cross.top;
    const int r = cross.right;
    // The height follows from the width, not from the rectangle's bottom. Polyline leaves out the
    // end pixel, so the ends lie one step beyond the cross: for l = 3, t = 4, r = 11, b is 11, and
    // the strokes cover columns 3 to 10 and rows 4 to 10.
    const int b = t + (r - l) - 1;
    const win::HPEN pen = win::CreatePen(win::PS_SOLID, 1, gui::ColorToRGB(MarkGlyphColor(barControl, state)));
    const win::HGDIOBJ previous = win::SelectObject(dc, pen);
    const win::POINT lines[][2] = {{{l, t}, {r - 1, b}},
                                   {{l + 1, t}, {r, b}},
                                   {{l, b - 1}, {r - 1, t - 1}},
                                   {{l + 1, b - 1}, {r, t - 1}}};
    for (const auto& line : lines) {
        win::Polyline(dc, line, 2);
    }
    uxBarSelectBackAndDelete(dc, previous);
}

// Works inwards one pixel at a time: the border colour, then the button highlight, then rings of
// the bar's brush down to the client area. It stops as soon as nothing is left to frame.
void TuxBarFlatPainter::DrawFloatingFrame(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    win::FrameRect(dc, &rect, barControl->GetBarManager()->FlatBorderBrush());
    win::RECT inner = rect;
    win::InflateRect(&inner, -1, -1);
    if (win::IsRectEmpty(&inner)) {
        return;
    }
    win::FrameRect(dc, &inner, win::GetSysColorBrush(win::COLOR_BTNHIGHLIGHT));
    win::InflateRect(&inner, -1, -1);
    FrameDownToClient(barControl, dc, inner);
}

// Takes the frame by value and uses it up. With the client at (4, 4) and a frame starting at (2,
// 2), it draws rings at 2 and 3 and stops. Reaching the client on the left or at the top is enough
// to stop, so under a taller top border the rest of that border is left to other drawing. The
// frame must be in window coordinates, like the client rectangle.
void TuxBarFlatPainter::FrameDownToClient(TCustomuxBarControl* barControl, win::HDC dc, win::RECT frame) const
{
    win::RECT client{};
    barControl->GetClientRectInWindow(client);
    const win::HBRUSH brush = BarControlBrush(barControl);
    while (!win::IsRectEmpty(&frame) && frame.left < client.left && frame.top < client.top) {
        win::FrameRect(dc, &frame, brush);
        win::InflateRect(&frame, -1, -1);
    }
}

// Only the top row of the rectangle is painted, across its full width, in the colour
// GetMenuSeparatorColor gives; the rows below are left as they are.
void TuxBarFlatPainter::DrawEtchedSeparatorLine(controls::TclCanvas* canvas, const win::RECT& rect) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    // A brush of its own: the canvas keeps its brush for whoever drew with it before.
    const win::RECT line{rect.left, rect.top, rect.right, rect.top + 1};
    const win::HBRUSH brush = win::CreateSolidBrush(gui::ColorToRGB(GetMenuSeparatorColor()));
    win::FillRect(canvas->GetDCHandle(), &line, brush);
    win::DeleteObject(brush);
}

// A frame in the button face with its inner corners rounded off, and a striped grip.
void TuxBarFlatPainter::DrawDockedBarFrame(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    const win::HBRUSH face = win::GetSysColorBrush(win::COLOR_BTNFACE);
    win::FrameRect(dc, &rect, face);
    win::RECT inner = rect;
    win::InflateRect(&inner, -1, -1);
    if (win::IsRectEmpty(&inner)) {
        return;
    }
    // Just the four corner pixels of the second ring are painted in the face colour, which makes
    // the frame look rounded. Right and bottom are exclusive in a RECT, hence the - 1.
    for (const win::POINT corner : {win::POINT{inner.left, inner.top}, win::POINT{inner.right - 1, inner.top},
                                    win::POINT{inner.left, inner.bottom - 1}, win::POINT{inner.right - 1, inner.bottom - 1}}) {
        const win::RECT pixel{corner.x, corner.y, corner.x + 1, corner.y + 1};
        win::FillRect(dc, &pixel, face);
    }
    win::InflateRect(&inner, -1, -1);
    win::RECT grip = DockedGripStrip(barControl, inner);
    const bool horizontal = barControl->DockingStyle() == dsTop || barControl->DockingStyle() == dsBottom;
    // The grip is shortened by three pixels at both ends of the direction in which its lines are
    // stacked: top and bottom on a horizontal bar, left and right otherwise. A horizontal bar's
    // grip 18 pixels high keeps 12 rows, of which the even six are dark. A docking style other
    // than top or bottom counts as vertical.
    win::InflateRect(&grip, horizontal ? 0 : -3, horizontal ? -3 : 0);
    if (win::IsRectEmpty(&grip)) {
        return;
    }
    const win::HBRUSH toolbar = BarControlBrush(barControl);
    const int lines = horizontal ? grip.bottom - grip.top : grip.right - grip.left;
    for (int offset = 0; offset < lines; ++offset) {
        const win::RECT line = horizontal ? win::RECT{grip.left, grip.top + offset, grip.right, grip.top + offset + 1}
                                          : win::RECT{grip.left + offset, grip.top, grip.left + offset + 1, grip.bottom};
        win::FillRect(dc, &line, offset % 2 == 0 ? win::GetSysColorBrush(win::COLOR_BTNSHADOW) : toolbar);
    }
}

// An opened drop-down shares its frame with its menu; hot and down items get the highlight frame.
void TuxBarFlatPainter::DrawGlyphFrame(TuxBarItemControl* itemControl, win::HDC dc, bool, bool droppedDown,
                                       bool pressed, bool down, bool selected, bool, ItemPaintKind paintKind,
                                       bool needBorder, win::HBRUSH brush, const win::RECT& rect) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    TCustomuxBarControl* bar = itemControl->ParentBarControl();
    // The order of the tests sets the priority. An open drop-down wins over the down and selected
    // states, and a selected menu item that is not down skips the highlight and gets a border only
    // if one is asked for.
    if (droppedDown) {
        DrawFrameWithJoint(bar, dc, bar->ChildBarControl(), itemControl, rect);
    } else if (down || (selected && paintKind != ipkMenu)) {
        FrameHighlightRect(dc, rect);
    } else if (needBorder) {
        const bool nonRecent = itemControl->NonRecentItem() && paintKind == ipkMenu;
        // True when the brush stands for a state or for the item's own style, rather than for the
        // ordinary ground of the bar.
        const bool direct = down || selected || pressed || nonRecent || itemControl->HasStyleBrush();
        FrameItemBackground(itemControl, dc, rect, brush, direct);
    }
}

// The brush that goes with DrawGlyphFrame's states, tested in the same spirit: open first, then
// selection. Pressed counts only while the item is selected. An idle item takes the menu brush on
// a sub-menu, and elsewhere its style brush if it has one, before the bar's background.
win::HBRUSH TuxBarFlatPainter::GlyphFrameBrush(TuxBarItemControl* itemControl, bool selected, bool down,
                                               bool pressed) const
{
    TCustomuxBarControl* bar = itemControl->ParentBarControl();
    if (itemControl->IsDroppedDown()) {
        return down ? bar->DownSelectedButtonBrush() : bar->ManagerBarBrush();
    }
    if (!selected) {
        if (down) {
            return bar->DownButtonBrush();
        }
        if (OnSubMenu(itemControl)) {
            return GetMenuItemBrush(itemControl);
        }
        return itemControl->HasStyleBrush() ? itemControl->StyleBrush() : bar->BackgroundBrush();
    }
    return down || pressed ? bar->DownSelectedButtonBrush() : bar->SelectedButtonBrush();
}

// A grey glyph column and a window-coloured text area, each outlined in its own colour so that the
// highlight frame of a hot item has room.
void TuxBarFlatPainter::DrawSubMenuItemBackground(const TuxBarItemControlDrawParams& drawParams,
                                                  const win::RECT& rect) const
{
    TuxBarItemControl* control = drawParams.OwnerControl;
    if (!control) {
        return;
    }
    DrawSubMenuItemBackgroundIn(drawParams, rect, DefaultBarBrush(control->ParentBarControl()->GetBarManager()),
                                drawParams.ShowSelected || control->NonRecentItem());
}

// The glyph column's brush and the direct flag are parameters, so the same layout can be drawn
// with another column colour. A missing control or an empty rectangle draws nothing.
void TuxBarFlatPainter::DrawSubMenuItemBackgroundIn(const TuxBarItemControlDrawParams& drawParams,
                                                    const win::RECT& rect, win::HBRUSH toolbar, bool direct) const
{
    TuxBarItemControl* control = drawParams.OwnerControl;
    if (!control || win::IsRectEmpty(&rect)) {
        return;
    }
    TCustomuxBarControl* bar = control->ParentBarControl();
    const win::HDC dc = drawParams.TargetCanvas->GetDCHandle();
    const bool selected = drawParams.ShowSelected;
    const win::HBRUSH text = control->HasStyleBrush() ? control->StyleBrush() : bar->BackgroundBrush();
    // The first x of the text area: with the item at 0 and an icon area of 20 it is 21. The clamp
    // keeps the column inside an item narrower than that.
    const int column = std::min(rect.right, rect.left + bar->IconAreaSize() + 1);
    if (selected) {
        FrameHighlightRect(dc, rect);
    } else {
        // Three sides for each area, none along their common edge, so no line appears between the
        // glyph column and the text.
        const win::RECT glyphSides[] = {{rect.left, rect.top, column, rect.top + 1},
                                        {rect.left, rect.bottom - 1, column, rect.bottom},
                                        {rect.left, rect.top, rect.left + 1, rect.bottom}};
        const win::RECT textSides[] = {{column, rect.top, rect.right, rect.top + 1},
                                       {column, rect.bottom - 1, rect.right, rect.bottom},
                                       {rect.right - 1, rect.top, rect.right, rect.bottom}};
        for (const win::RECT& side : glyphSides) {
            FillItemBackground(control, dc, side, toolbar, direct);
        }
        for (const win::RECT& side : textSides) {
            FillItemBackground(control, dc, side, text, direct);
        }
    }
    win::RECT glyph{};
    SubMenuGlyphRect(rect, bar->IconAreaSize(), glyph);
    win::RECT inner = rect;
    win::InflateRect(&inner, -1, -1);
    const win::HBRUSH columnBrush = selected ? bar->SelectedButtonBrush() : toolbar;
    // The glyph box itself is not filled here. With its right edge at 21, columns 21 and 22
    // continue the glyph column's colour and the text ground starts at 23. For a selected item
    // both fills use the selection brush, so they read as one band.
    FillItemBackground(control, dc, {glyph.right, inner.top, std::min(inner.right, glyph.right + 2), inner.bottom},
                       columnBrush, direct);
    FillItemBackground(control, dc, {glyph.right + 2, inner.top, inner.right, inner.bottom},
                       selected ? bar->SelectedButtonBrush() : text, direct);
}

void TuxBarFlatPainter::DrawButtonArrowPart(const TuxBarButtonLikeControlDrawParams& drawParams, const win::RECT& rect,
                                            win::HBRUSH brush) const
{
    // The base draws first so that the frame below lies on top of it. An open drop-down off menus
    // gets no frame here; DrawGlyphFrame handles that state with a frame that joins the menu's.
    TuxBarPainter::DrawButtonArrowPart(drawParams, rect, brush);
    if (!drawParams.OwnerControl || (drawParams.PaintKind != ipkMenu && drawParams.ShowDroppedDown)) {
        return;
    }
    // Off menus the arrow part shares the pixel column that parts it from the button.
    win::RECT part = rect;
    if (drawParams.PaintKind != ipkMenu) {
        --part.left;
    }
    FrameItemRect(drawParams.OwnerControl, drawParams.TargetCanvas->GetDCHandle(), drawParams.ButtonDown,
                  drawParams.ShowSelected, drawParams.PaintKind, brush, part);
}

void TuxBarFlatPainter::DrawComboButtonFace(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect,
                                            win::HBRUSH brush) const
{
    TCustomuxBarControl* bar = BarOf(drawParams);
    if (!bar || win::IsRectEmpty(&rect)) {
        return;
    }
    const win::HDC dc = drawParams.TargetCanvas->GetDCHandle();
    if (drawParams.ShowSelected) {
        // The highlight frame lies one pixel outside the button, so it takes pixels of the
        // surrounding edit as well.
        win::RECT frame = rect;
        win::InflateRect(&frame, 1, 1);
        FrameHighlightRect(dc, frame);
    } else {
        // The edit's own colour round the button, the bar's when the combo is disabled.
        const bool ownBrush = drawParams.ShowEnabled;
        const win::HBRUSH border =
            ownBrush ? win::CreateSolidBrush(gui::ColorToRGB(EditBackColor(drawParams))) : bar->BackgroundBrush();
        win::FrameRect(dc, &rect, border);
        // The pixel column left of the button is where the highlight frame's left side runs when
        // the combo is selected. Repainting it here clears that side once the selection has gone.
        const win::RECT column{rect.left - 1, rect.top, rect.left, rect.bottom};
        win::FillRect(dc, &column, border);
        if (ownBrush) {
            win::DeleteObject(border);
        }
    }
    win::RECT inside = rect;
    win::InflateRect(&inside, -1, -1);
    if (!win::IsRectEmpty(&inside)) {
        win::FillRect(dc, &inside, brush);
    }
}

void TuxBarFlatPainter::DrawSubMenuFrame(TuxBarSubMenuControl* subMenu, win::HDC dc, const win::RECT& rect) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    win::FrameRect(dc, &rect, subMenu->GetBarManager()->FlatBorderBrush());
    FillNonClientArea(subMenu, dc);
    // Only detachable menus have the caption strip, so the others are finished once their frame
    // and non-client area are painted.
    if (!subMenu->IsDetachable()) {
        return;
    }
    win::RECT inside = rect;
    win::InflateRect(&inside, -1, -1);
    const int height = DetachCaptionHeight(subMenu);
    const win::HBRUSH window = win::GetSysColorBrush(win::COLOR_WINDOW);
    // A window-coloured edge round the caption on three sides. The side columns begin one row
    // below the top row and run for the caption's height; the bottom stays open towards the menu's
    // items.
    for (const win::RECT& part : {win::RECT{inside.left, inside.top, inside.right, inside.top + 1},
                                  win::RECT{inside.left, inside.top + 1, inside.left + 1, inside.top + 1 + height},
                                  win::RECT{inside.right - 1, inside.top + 1, inside.right, inside.top + 1 + height}}) {
        if (!win::IsRectEmpty(&part)) {
            win::FillRect(dc, &part, window);
        }
    }
    win::RECT caption{};
    subMenu->GetDetachCaptionRect(caption);
    DrawDetachCaption(subMenu, dc, caption);
}

// A striped grip 33 pixels wide in the middle of the caption, dark while the mouse is over it.
void TuxBarFlatPainter::DrawDetachCaption(TuxBarSubMenuControl* subMenu, win::HDC dc, const win::RECT& rect) const
{
    if (!subMenu || win::IsRectEmpty(&rect)) {
        return;
    }
    const bool hot = subMenu->DetachCaptionSelected();
    win::RECT inside = rect;
    if (hot) {
        FrameHighlightRect(dc, inside);
        win::InflateRect(&inside, -1, -1);
        if (!win::IsRectEmpty(&inside)) {
            win::FillRect(dc, &inside, subMenu->SelectedButtonBrush());
        }
    } else {
        win::FillRect(dc, &inside, subMenu->GetBarManager()->FlatToolbarBrush());
    }
    constexpr int kGripWidth = 33;
    // Centred, then clamped to the caption. A caption 133 pixels wide puts the grip at 50 to 83;
    // one 20 pixels wide gives a start of -6, and the clamps reduce the grip to 0 to 20.
    const int left = inside.left + (inside.right - inside.left - kGripWidth) / 2;
    const win::RECT grip{std::max(left, inside.left), inside.top + 1, std::min(left + kGripWidth, inside.right),
                         inside.bottom - 1};
    const win::HBRUSH stripe = win::GetSysColorBrush(hot ? win::COLOR_BTNTEXT : win::COLOR_BTNSHADOW);
    // Every second row is drawn, and the gaps show the fill beneath, so the caption has to be
    // filled first. An interior from 0 to 9 gives a grip from 1 to 8 with stripes at 1, 3, 5 and
    // 7.
    for (int y = grip.top; y < grip.bottom; y += 2) {
        const win::RECT row{grip.left, y, grip.right, y + 1};
        if (!win::IsRectEmpty(&row)) {
            win::FillRect(dc, &row, stripe);
        }
    }
}

void TuxBarFlatPainter::DrawSubMenuInnerFrame(TuxBarSubMenuControl* subMenu, win::HDC dc, win::HBRUSH brush,
                                              const win::RECT& rect) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    // A sub-menu without a background brush of its own falls back on the window colour.
    const win::HBRUSH background = subMenu->BackgroundBrush() ? subMenu->BackgroundBrush() : SubMenuBackBrush();
    win::FrameRect(dc, &rect, background);
    // The inner left column continues the glyph column's colour.
    const win::RECT column{rect.left, rect.top + 1, rect.left + 1, rect.bottom - 1};
    if (!win::IsRectEmpty(&column)) {
        win::FillRect(dc, &column, brush);
    }
}

void TuxBarFlatPainter::DrawDateNavigatorButton(TuxBarItem*, win::HDC dc, bool, std::string_view text,
                                                const win::RECT& rect) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    win::RECT frame = rect;
    // Two nested rings, the shadow outside and the button face inside, each shrinking the
    // rectangle for the next. What is left after both becomes the caption's area; if the first
    // ring uses up the rectangle, no caption is drawn.
    for (const int color : {win::COLOR_BTNSHADOW, win::COLOR_BTNFACE}) {
        if (win::IsRectEmpty(&frame)) {
            return;
        }
        win::FrameRect(dc, &frame, win::GetSysColorBrush(color));
        win::InflateRect(&frame, -1, -1);
    }
    DrawCenteredButtonCaption(dc, frame, true, text, 0);
}

}  // namespace bars
