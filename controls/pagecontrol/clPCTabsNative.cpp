// The Tabs style drawn with the visual style: tab parts composed as top tabs in each tab's paint bitmap
// and turned into place, the pane behind the pages, and the spin and close parts as navigator buttons.

#include "controls/graphics/clCanvas.h"
#include "controls/graphics/clParentPainting.h"
#include "controls/pagecontrol/clPCTabsPainter.h"

#include "controls/graphics/clBitmaps.h"
#include "controls/lookandfeel/clLookAndFeels.h"
#include "controls/pagecontrol/detail/TabGeometry.h"
#include "controls/painters/uxTheme.h"
#include "platform/gdi/DeviceContext.h"

#include <algorithm>

namespace pagecontrol {

namespace {

// Part numbers count within one theme class, so tabPartItem and spinPartUp are both 1 without
// meaning the same thing. Tab parts go with a totTab handle, spin parts with totSpin and the close
// part with totWindow.
constexpr int tabPartItem = 1;
constexpr int tabPartItemLeftEdge = 2;
constexpr int tabPartItemRightEdge = 3;
constexpr int tabPartTopItem = 5;
constexpr int tabPartTopItemLeftEdge = 6;
constexpr int tabPartTopItemRightEdge = 7;
constexpr int tabPartPane = 9;
constexpr int spinPartUp = 1;
constexpr int spinPartDown = 2;
constexpr int spinPartRight = 3;
constexpr int spinPartLeft = 4;
constexpr int windowPartSmallClose = 19;
// Height of the native navigator buttons, and their width too, except where the theme supplies one
// for the go-dialog button.
constexpr int nativeNavigatorButtonSize = 17;

// How the bitmap of a tab drawn as a top tab is turned so that its caption can be laid out
// horizontally in it: rotation code and mirror flag by content orientation code.
struct Turn {
    // Codes 1 and 2 are opposite quarter turns, while 0 and 3 each undo themselves, as Unturned
    // relies on.
    int rotation;
    bool flip;
};

// First of two turns. Together with PlaceTurn it must carry a top tab to its row side: code 2
// turns clockwise here and counter-clockwise there, so a top-row tab ends up as it was drawn,
// while its caption, written in between, is left turned. Codes 1 and 8 need nothing here.
Turn ComposeTurn(int code)
{
    switch (code) {
    case 2:
    case 9:
        return {2, false};
    case 3:
        return {1, false};
    case 4:
        return {3, true};
    case 5:
    case 10:
        return {0, true};
    case 6:
    case 11:
        return {1, true};
    case 7:
        return {3, false};
    case 12:
        return {2, true};
    default:
        return {0, false};
    }
}

// The rotation code that undoes a rotation.
int Unturned(int rotation) { return rotation == 1 ? 2 : rotation == 2 ? 1 : rotation; }

// The last quarter turn that brings a vertical caption into place: 0 when none.
int PlaceTurn(int code)
{
    // Codes 1, 6, 9 and 10 take the default, as their tab already lies in place after ComposeTurn.
    // A change here needs the matching change in ComposeTurn, or the tab faces the wrong side.
    switch (code) {
    case 2:
    case 4:
    case 7:
    case 11:
        return 1;
    case 3:
    case 5:
    case 8:
    case 12:
        return 2;
    default:
        return 0;
    }
}

// A rectangle of a w x h picture after the picture is turned a quarter: rotation 1 counter-clockwise,
// 2 clockwise.
win::RECT TurnRect(const win::RECT& r, int rotation, int w, int h)
{
    // An empty rectangle means that there is nothing to place, so it stays as it is and callers
    // can still recognise it.
    if (controls::clRectHasNoArea(r)) {
        return r;
    }
    if (rotation == 1) {
        // In a 60 x 20 picture {5, 2, 45, 18} becomes {2, 15, 18, 55}: 40 x 16 turns into 16 x 40
        // inside 20 x 60.
        return {r.top, w - r.right, r.bottom, w - r.left};
    }
    // Any rotation other than 1 ends here as clockwise, so a caller must not pass 0. The example
    // above would give {2, 5, 18, 45}.
    return {h - r.bottom, r.left, h - r.top, r.right};
}

int SpinPart(TclPCNavigatorButton button, bool verticalRows)
{
    switch (button) {
    case nbTopLeft:
        return verticalRows ? spinPartUp : spinPartLeft;
    case nbBottomRight:
        return verticalRows ? spinPartDown : spinPartRight;
    // The go-dialog button borrows the down arrow. The close button is not sent here, since its
    // part belongs to another theme class.
    default:
        return spinPartDown;
    }
}

// One numbering serves both the spin parts and the small close part, so PaintNavigatorButton needs
// no second table.
int ThemeButtonState(TclPCNavigatorButtonState state)
{
    switch (state) {
    case nbsHotTrack:
        return 2;
    case nbsPressed:
        return 3;
    case nbsDisabled:
        return 4;
    default:
        return 1;
    }
}

// Whether a tab ends its row: the last visible tab, or the next one lies in another row.
bool EndsRow(TclCustomTabControl* control, int visibleIndex)
{
    TclVisibleTabList& visible = control->VisibleTabs();
    // The count is tested first, so that the tab after the last one is never asked for.
    return visibleIndex + 1 >= visible.Count()
           || visible.Tab(visibleIndex + 1)->VisibleRow() != visible.Tab(visibleIndex)->VisibleRow();
}

bool StartsRow(TclCustomTabControl* control, int visibleIndex)
{
    TclVisibleTabList& visible = control->VisibleTabs();
    return visibleIndex == 0
           || visible.Tab(visibleIndex - 1)->VisibleRow() != visible.Tab(visibleIndex)->VisibleRow();
}

}  // namespace

bool TclPCTabsPainter::IsNativePainting()
{
    TclCustomTabControl* control = Control();
    // The order matters: a control being destroyed answers false before its look and feel is
    // asked. The result is not stored in the painter, so each routine that branches on it asks
    // again.
    return !control->IsDestroying() && control->LookAndFeel()->NativeStyle() && controls::AreThemeTypesAvailable(0)
           && controls::IsThemeTypeAvailable(controls::totTab);
}

void TclPCTabsPainter::GetPageClientMargins(win::RECT& margins)
{
    if (!IsNativePainting()) {
        TclPCStandardPainter::GetPageClientMargins(margins);
        return;
    }
    // These margins already carry the pixel taken off the tab side by this class's own override;
    // the theme's content margins come on top of them.
    GetPageFrameMargins(margins);
    win::RECT content{};
    GetNativeFrameContentMargins(content);
    // The pane is drawn as it is; its margins enter turned back from the tab side, so that the caller's
    // turn puts each on its own side again.
    switch (Control()->TabPosition()) {
    case tpTop:
        break;
    case tpBottom:
        // Each case moves the margin on the tab side to the top. With left 2, top 3, right 4 and
        // bottom 5, tabs at the left give {5, 2, 3, 4}: the left margin 2 has become the top one.
        content = {content.right, content.bottom, content.left, content.top};
        break;
    case tpLeft:
        content = {content.bottom, content.left, content.top, content.right};
        break;
    case tpRight:
        content = {content.top, content.right, content.bottom, content.left};
        break;
    }
    margins.left += content.left;
    margins.top += content.top;
    margins.right += content.right;
    margins.bottom += content.bottom;
}

// Chooses the part as if the tab lay in a top row, since the bitmap is turned only afterwards. In
// a single row of three with the second current, the parts are left edge item, top item and right
// edge item.
void TclPCTabsPainter::GetTabThemePartAndState(int visibleIndex, int& part, int& state)
{
    TclCustomTabControl* control = Control();
    TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    const bool current = tab->IsCurrent();
    // Stretched rows end at the control's edge; single and ragged rows end where their last tab does.
    const bool stretched = control->MultiLine() && !control->RaggedRight();
    const bool first = StartsRow(control, visibleIndex);
    // Without stretching, the ends of earlier ragged rows do not count as last; just the final
    // visible tab does.
    bool last = stretched ? EndsRow(control, visibleIndex) : visibleIndex + 1 == control->VisibleTabs().Count();
    bool leftEdge = first;
    // One part can show only one edge, so a tab alone in its row takes the right edge when rows
    // are stretched and the left edge otherwise.
    if (first && last) {
        leftEdge = !stretched;
        last = stretched;
    }
    // In a row that is not stretched the current tab gets no right edge, even as the last tab: it
    // takes the middle part, or the left edge part if it starts the row.
    if (current && !stretched) {
        last = false;
    }
    if (leftEdge) {
        part = current ? tabPartTopItemLeftEdge : tabPartItemLeftEdge;
    } else if (last) {
        part = current ? tabPartTopItemRightEdge : tabPartItemRightEdge;
    } else {
        part = current ? tabPartTopItem : tabPartItem;
    }
    // Being current outranks being hot, so moving the mouse over the current tab does not change
    // its look.
    state = current ? 3 : tab->IsHot() ? 2 : 1;
}

void TclPCTabsPainter::StoreTabImageAndTextRects(int visibleIndex, const win::RECT& imageRect,
                                                 const win::RECT& textRect)
{
    TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    const int code = tab->ContentOrientationCode();
    // The same codes get one more pixel of bottom margin in WidenBottomForCode, so the two lists
    // should change together.
    if (IsNativePainting() && tab->IsCurrent() && (code == 5 || code == 7 || code == 10)) {
        TclPCStandardPainter::StoreTabImageAndTextRects(visibleIndex, controls::clRectShift(imageRect, 0, 1),
                                                        controls::clRectShift(textRect, 0, 1));
        return;
    }
    TclPCStandardPainter::StoreTabImageAndTextRects(visibleIndex, imageRect, textRect);
}

// The one source for a native tab's place. Bitmap size, background and final drawing all use it;
// if one of them used FullRect, the current tab's bitmap would no longer fit its place.
win::RECT TclPCTabsPainter::NativeTabRect(int visibleIndex) const
{
    TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    return tab->IsCurrent() ? detail::GrowTowardsPage(tab->FullRect(), tab->RowSide()) : tab->FullRect();
}

// First half of native painting: leaves the tab's bitmap turned so that a caption can be written
// horizontally. PaintNativeTabShape must follow, as it does the last turn, draws the bitmap and
// drops it.
void TclPCTabsPainter::PaintNativeTab(int visibleIndex)
{
    TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    const win::RECT place = NativeTabRect(visibleIndex);
    int width = std::max(place.right - place.left, 0);
    int height = std::max(place.bottom - place.top, 0);
    const TclTabPosition side = tab->RowSide();
    // The bitmap is composed as a top tab, so the length along the row becomes its width: a side
    // tab 20 wide and 60 high starts as 60 x 20.
    if (side == tpLeft || side == tpRight) {
        std::swap(width, height);
    }
    controls::TclBitmap* bitmap = tab->PaintBitmap();
    bitmap->SetSize(width, height);
    const win::RECT rect{0, 0, width, height};
    // The background has to be there before the theme part, which may leave pixels uncovered, for
    // instance at rounded corners.
    FillNativeTabBitmapBackground(bitmap, rect, tab);
    DrawNativeTabBackground(bitmap->Canvas()->Handle(), visibleIndex, rect);
    const Turn turn = ComposeTurn(tab->ContentOrientationCode());
    // A quarter turn exchanges the bitmap's sides, so later code must read its size again: with
    // code 2 a 20 x 60 tab is now 60 x 20.
    controls::TclCanvas::RotateFlipBitmap(bitmap, turn.rotation, turn.flip);
}

void TclPCTabsPainter::FillNativeTabBitmapBackground(gui::TBitmap* bitmap, const win::RECT& rect, TclTab* tab)
{
    gui::TCanvas* canvas = bitmap->Canvas();
    if (!Control()->ParentBackground()) {
        canvas->Brush()->SetColor(GetBackgroundColor());
        canvas->Brush()->SetStyle(gui::bsSolid);
        canvas->FillRect(rect);
        return;
    }
    // What lies behind the tab's place, turned back the way the bitmap is later turned into place.
    const win::RECT place = NativeTabRect(tab->VisibleIndex());
    // Sized like the place on the control, not like the composed bitmap; the turns below bring it
    // to the size of rect.
    controls::TclBitmap behind(place.right - place.left, place.bottom - place.top);
    controls::TclCanvas behindCanvas(behind.Canvas());
    behindCanvas.PushDC();
    // Moves the origin so that control coordinates can be used for painting: the point
    // (place.left, place.top) lands on pixel (0, 0).
    win::SetViewportOrgEx(behindCanvas.GetDCHandle(), -place.left, -place.top, nullptr);
    controls::clPaintParentBackground(Control(), behindCanvas, place);
    behindCanvas.PopDC();
    const int code = tab->ContentOrientationCode();
    // The turns are undone last one first: PlaceTurn, then the mirroring, then the rotation of
    // ComposeTurn. In another order the parent's picture would not line up with its surroundings
    // once the tab is in place.
    if (const int turn = PlaceTurn(code); turn != 0) {
        controls::TclCanvas::RotateFlipBitmap(&behind, Unturned(turn), false);
    }
    const Turn turn = ComposeTurn(code);
    if (turn.flip) {
        controls::TclCanvas::RotateFlipBitmap(&behind, 0, true);
    }
    controls::TclCanvas::RotateFlipBitmap(&behind, Unturned(turn.rotation), false);
    canvas->Draw(rect.left, rect.top, &behind);
}

void TclPCTabsPainter::DrawNativeTabBackground(win::HDC dc, int visibleIndex, const win::RECT& rect)
{
    int part = 0;
    int state = 0;
    GetTabThemePartAndState(visibleIndex, part, state);
    controls::uxUxDrawThemeBackground(controls::AcquireThemeHandle(controls::totTab), dc, part, state, rect);
}

void TclPCTabsPainter::PaintNativeTabShape(int visibleIndex)
{
    TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    controls::TclBitmap* bitmap = tab->PaintBitmap();
    const int turn = PlaceTurn(tab->ContentOrientationCode());
    // At this point the text rectangle is still relative to the bitmap as PaintNativeTab left it.
    win::RECT text = LayoutTextRect();
    if (turn != 0) {
        // Must come before the bitmap is turned, since TurnRect needs the width and height from
        // before the turn.
        text = TurnRect(text, turn, bitmap->Width(), bitmap->Height());
        controls::TclCanvas::RotateFlipBitmap(bitmap, turn, false);
    }
    const win::RECT place = NativeTabRect(visibleIndex);
    // An empty rectangle is not shifted; the others move from bitmap to control coordinates.
    if (!controls::clRectHasNoArea(text)) {
        text = controls::clRectShift(text, place.left, place.top);
    }
    SetLayoutRects(LayoutImageRect(), text);
    Canvas().DrawGraphic(place.left, place.top, bitmap);
    // The focus rectangle lies one pixel inside the rectangle it is given.
    DrawTabFocusRect(visibleIndex, controls::clRectExpand(place, -1, -1));
    // The bitmap serves a single paint, so it is released as soon as it is on the canvas.
    tab->DropPaintBitmap();
}

void TclPCTabsPainter::PaintFrame()
{
    if (!IsNativePainting()) {
        TclPCStandardPainter::PaintFrame();
        return;
    }
    DrawNativeFrame(Canvas());
}

// Returns false when there is no page frame to draw. Otherwise the rectangle is widened until the
// theme's margins fit: from 10 to 12 with margins 2 and 4, the right side moves to 16.
bool TclPCTabsPainter::NativeFrameRect(win::RECT& rect)
{
    rect = GetPageFrameRect();
    if (controls::clRectHasNoArea(rect)) {
        return false;
    }
    win::RECT content{};
    GetNativeFrameContentMargins(content);
    rect.right = std::max(rect.right, rect.left + content.left + content.right);
    rect.bottom = std::max(rect.bottom, rect.top + content.top + content.bottom);
    return true;
}

void TclPCTabsPainter::DrawNativeFrame(controls::TclCanvas& canvas)
{
    win::RECT rect{};
    if (!NativeFrameRect(rect)) {
        return;
    }
    const controls::HTHEME theme = controls::AcquireThemeHandle(controls::totTab);
    // The routine also serves canvases other than the painter's own. Those get the plain control
    // colour instead of the parent's background, and their clipping is left alone.
    const bool own = &canvas == &Canvas();
    if (own && Control()->ParentBackground()
        && controls::uxUxIsThemeBackgroundPartiallyTransparent(theme, tabPartPane, 0)) {
        controls::clPaintParentBackground(Control(), canvas, rect);
    } else {
        canvas.FillRectColor(rect, Control()->Color());
    }
    controls::uxUxDrawThemeBackground(theme, canvas.GetDCHandle(), tabPartPane, 0, rect);
    // Follows the drawing, because from here on nothing painted on this canvas can touch the pane.
    if (own) {
        canvas.ExcludeFromClip(rect);
    }
}

void TclPCTabsPainter::DrawNativePageBackground(win::HDC dc, gui::TControl* sheet)
{
    // The pane is drawn again in the sheet's coordinates so that it continues the one around it.
    // With the frame at {0, 20, 200, 150} and the sheet at (4, 24), the rectangle becomes {-6, -6,
    // 198, 128}, its borders falling outside the sheet.
    win::RECT rect = controls::clRectExpand(GetPageFrameRect(), 2, 2);
    rect = controls::clRectShift(rect, -sheet->Left(), -sheet->Top());
    controls::uxUxDrawThemeBackground(controls::AcquireThemeHandle(controls::totTab), dc, tabPartPane, 0, rect);
}

int TclPCTabsPainter::GetNavigatorButtonHeight()
{
    return IsNativePainting() ? nativeNavigatorButtonSize : TclPCStandardPainter::GetNavigatorButtonHeight();
}

int TclPCTabsPainter::GetNavigatorButtonWidth(TclPCNavigatorButton button)
{
    if (!IsNativePainting()) {
        return TclPCStandardPainter::GetNavigatorButtonWidth(button);
    }
    // The theme is asked only for this button, and without a device context. If the call fails,
    // the fixed size below applies.
    if (button == nbGoDialog) {
        win::SIZE size{};
        if (controls::uxUxGetThemePartSizeNoRect(controls::AcquireThemeHandle(controls::totSpin), nullptr,
                                                 spinPartDown, 1, 1, size)
            == controls::S_OK) {
            return size.cx;
        }
    }
    return nativeNavigatorButtonSize;
}

void TclPCTabsPainter::PaintNavigatorButton(TclPCNavigatorButton button, win::RECT rect)
{
    if (!IsNativePainting()) {
        TclPCStandardPainter::PaintNavigatorButton(button, rect);
        return;
    }
    // Theme class and part are chosen by the same test and have to stay paired, as a part number
    // is meaningless in the other class.
    const controls::TuxThemedObjectType kind = button == nbClose ? controls::totWindow : controls::totSpin;
    const int part = button == nbClose ? windowPartSmallClose : SpinPart(button, Control()->IsRowVertical());
    const int state = ThemeButtonState(ParentInfo().NavigatorButtonState(button));
    const controls::HTHEME theme = controls::AcquireThemeHandle(kind);
    controls::TclCanvas& canvas = Canvas();
    // Either branch covers the whole rectangle first, so that transparent pixels of the part do
    // not show what was painted there before.
    if (Control()->ParentBackground() && controls::uxUxIsThemeBackgroundPartiallyTransparent(theme, part, state)) {
        controls::clPaintParentBackground(Control(), canvas, rect);
    } else {
        canvas.FillRectColor(rect, Control()->Color());
    }
    controls::uxUxDrawThemeBackground(theme, canvas.GetDCHandle(), part, state, rect);
}

}  // namespace pagecontrol
