/*
 * Draws the tabs, navigator buttons and page pane of a tab control from the elements of its
 * look-and-feel's skin, and sizes them by the skin's offsets and growths. The skin is looked up
 * afresh through SkinInfo at each use, and where it or a needed element is absent the methods
 * mostly hand over to the Tabs painter. Growths tie layout to painting: the current tab is
 * enlarged by CurrentTabReach, the tabs area leaves room for it, and the same reach tells
 * RepaintTab what to erase. Painting depends on order, since the pane is cut out of the clip once
 * drawn and the current tab follows its neighbours.
 */
#include "controls/pagecontrol/uxSkinsclPCPainter.h"

#include "controls/graphics/clCanvas.h"
#include "controls/graphics/clParentPainting.h"
#include "controls/graphics/clRegion.h"
#include "controls/graphics/clTextFitting.h"
#include "controls/lookandfeel/clExtendedStylePainters.h"
#include "controls/lookandfeel/clLookAndFeels.h"
#include "controls/skins/uxSkinInfo.h"
#include "platform/text/DrawText.h"

#include <algorithm>

namespace pagecontrol {

namespace {

// True when the navigator buttons stand where a row begins: at the top for rows running down, at
// the left for rows running across. npLeftTop therefore counts in both cases, while npRightTop
// opens a vertical row but closes a horizontal one.
bool ButtonsOpenRow(TclTabPosition tabPosition, TclPCNavigatorPosition position)
{
    if (tabPosition == tpLeft || tabPosition == tpRight) {
        return position == npLeftTop || position == npRightTop;
    }
    return position == npLeftTop || position == npLeftBottom;
}

// Rectangle sides grown outwards by amounts given for top tabs, turned to a row side.
win::RECT Grown(const win::RECT& rect, const win::RECT& amounts, TclTabPosition side)
{
    const win::RECT g = clPCOrientRect(amounts, side);
    return {rect.left - g.left, rect.top - g.top, rect.right + g.right, rect.bottom + g.bottom};
}

controls::TuxSkinElementState ButtonSkinState(TclPCNavigatorButtonState state)
{
    switch (state) {
    case nbsPressed:
        return controls::esPressed;
    case nbsHotTrack:
        return controls::esHot;
    case nbsDisabled:
        return controls::esDisabled;
    default:
        return controls::esNormal;
    }
}

// Index of the button's image within the element that PaintNavigatorButton picks. nbTopLeft and
// nbBottomRight trade images with the row direction: nbTopLeft takes 1 in a horizontal row and 2
// in a vertical one.
int ButtonImageIndex(TclPCNavigatorButton button, bool verticalRows)
{
    switch (button) {
    case nbTopLeft:
        return verticalRows ? 2 : 1;
    case nbBottomRight:
        return verticalRows ? 1 : 2;
    case nbGoDialog:
        return 3;
    default:
        return 0;
    }
}

}  // namespace

// ------------------------------------------------------------------------------------------------------------
// Class reference

bool TclPCSkinPainterClassInfo::IsStyleOfLookAndFeel(controls::TclLookAndFeel* lookAndFeel) const
{
    return lookAndFeel->SkinPainter() != nullptr;
}

std::unique_ptr<TclPCCustomPainter> TclPCSkinPainterClassInfo::Create(TclCustomTabControl* control) const
{
    return std::make_unique<TclPCSkinPainter>(control, this);
}

TclPCCustomPainterClass clPCSkinPainterClass()
{
    // Both statics are built on the first call and shared by later ones, so the returned pointer
    // stays the same and can be compared. The type info comes first because the class reference is
    // constructed from it.
    static const classes::TClassInfo info("TclPCSkinPainter", &TclPCCustomPainter::StaticClass());
    static const TclPCSkinPainterClassInfo cls(info);
    return &cls;
}

// ------------------------------------------------------------------------------------------------------------
// The skin

TclPCSkinPainter::TclPCSkinPainter(TclCustomTabControl* control, TclPCCustomPainterClass cls)
    : TclPCTabsPainter(control, cls), doubleBuffered_(control->DoubleBuffered())
{
    // The control's own setting was saved in the initialiser list, before this line overrides it.
    // The destructor puts it back, so the control must still exist when its painter is destroyed.
    control->SetDoubleBuffered(true);
}

TclPCSkinPainter::~TclPCSkinPainter() { Control()->SetDoubleBuffered(doubleBuffered_); }

// Tells that the look-and-feel has a skin painter, not that skin data was found for it. SkinInfo
// can still return null then, which is why callers that need an element test that element as well.
bool TclPCSkinPainter::IsSkinned() const { return Control()->LookAndFeel()->SkinPainter() != nullptr; }

controls::TuxSkinInfo* TclPCSkinPainter::SkinInfo() const
{
    const controls::TclCustomLookAndFeelPainterClass painter = Control()->LookAndFeel()->SkinPainter();
    controls::TclExtendedStylePainters* registry = controls::clGetStylePainterRegistry();
    classes::TObject* data = nullptr;
    // Null results from any missing link: no skin painter, no registry, or no data registered for
    // the painter. Data of another type also ends as null, through the dynamic_cast below.
    if (!painter || !registry || !registry->FindPainterData(painter, data)) {
        return nullptr;
    }
    return dynamic_cast<controls::TuxSkinInfo*>(data);
}

controls::TuxSkinElement* TclPCSkinPainter::TabHeader() const
{
    const controls::TuxSkinInfo* info = SkinInfo();
    return info ? info->PageControlTabHeader : nullptr;
}

controls::TuxSkinElement* TclPCSkinPainter::PageElement() const
{
    const controls::TuxSkinInfo* info = SkinInfo();
    if (!info) {
        return nullptr;
    }
    // With tabs shown the pane belongs to the tab control's own element. With tabs hidden the page
    // looks like a group panel if the frame is shown, and like plain form content if not.
    if (!ParentInfo().HideTabs()) {
        return info->PageControlTabPane;
    }
    return ParentInfo().ShowFrame() ? info->CommonGroupPanel : info->FormFormContent;
}

TclPCSkinPainter::Grows TclPCSkinPainter::SkinGrows() const
{
    Grows grows;
    const controls::TuxSkinInfo* info = SkinInfo();
    if (!info) {
        return grows;
    }
    // An indent or growth below nothing has no meaning; it is taken as none.
    grows.rowIndentFar = std::max(info->PageControlRowIndentFar, 0);
    grows.rowIndentNear = std::max(info->PageControlRowIndentNear, 0);
    grows.selectedDown = std::max(info->PageControlSelectedHeaderDownGrow, 0);
    grows.selectedH = std::max(info->PageControlSelectedHeaderHGrow, 0);
    grows.selectedUp = std::max(info->PageControlSelectedHeaderUpGrow, 0);
    grows.headerDown = std::max(info->PageControlHeaderDownGrow, 0);
    return grows;
}

// How far the current tab outgrows its normal rectangle, as left, top, right and bottom amounts
// for a top tab. Growths of 2 sideways, 3 up and 1 down give {2, 3, 2, 1}; Grown turns them to the
// actual row side.
win::RECT TclPCSkinPainter::CurrentTabReach() const
{
    const Grows g = SkinGrows();
    return {g.selectedH, g.selectedUp, g.selectedH, g.selectedDown};
}

controls::TuxSkinElementState TclPCSkinPainter::GetTabSkinState(int visibleIndex) const
{
    TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    // The order of the tests sets the priority: a tab that cannot be selected looks disabled even
    // when it is current, and a current tab looks pressed even under the mouse.
    if (!tab->IsSelectable()) {
        return controls::esDisabled;
    }
    if (tab->IsCurrent()) {
        return controls::esPressed;
    }
    return tab->IsHot() || tab->Highlighted() ? controls::esHot : controls::esNormal;
}

// A skin is enough by itself; the Tabs painter's conditions, such as visual styles being in use,
// matter only without one.
bool TclPCSkinPainter::IsNativePainting() { return IsSkinned() || TclPCTabsPainter::IsNativePainting(); }

// ------------------------------------------------------------------------------------------------------------
// Metrics and layout

int TclPCSkinPainter::CalculateTabNormalWidth(TclTab* tab)
{
    controls::TuxSkinElement* header = TabHeader();
    if (!header) {
        return TclPCTabsPainter::CalculateTabNormalWidth(tab);
    }
    const win::RECT& offset = header->ContentOffset().Rect();
    int width = offset.left + offset.right;
    // A fixed tab width stands for the content alone, and the skin's side offsets are added to it:
    // 80 with offsets of 6 and 6 gives 92. Image and text are not measured in this case.
    if (Control()->TabWidth() > 0) {
        return std::max(width + Control()->TabWidth(), 0);
    }
    // A tab that is not visible has index -1 and is measured without an image, since the image
    // queries need a valid index.
    const int visibleIndex = tab->VisibleIndex();
    if (visibleIndex != -1 && HasTabImage(visibleIndex)) {
        width += GetImageTextDistance(visibleIndex) + GetTabImageSize().cx + 2 * Control()->ImageBorder();
    }
    // Offsets of 6 and 6 with a text 40 wide give 12 + 40 + 2 = 54. The lower bound keeps negative
    // skin offsets from producing a negative width.
    return std::max(width + clPCGetTabTextSize(tab).cx + 2, 0);
}

int TclPCSkinPainter::CalculateTabNormalHeight()
{
    controls::TuxSkinElement* header = TabHeader();
    const int height = TclPCTabsPainter::CalculateTabNormalHeight();
    if (!header) {
        return height;
    }
    const win::RECT& offset = header->ContentOffset().Rect();
    // A base height of 20 with offsets of 3 above and 3 below gives 20 + 6 - 2 = 24. The result
    // never falls below one pixel.
    return std::max(height + offset.top + offset.bottom - 2, 1);
}

void TclPCSkinPainter::GetTabRectCorrection(int visibleIndex, win::RECT& correction)
{
    if (!IsSkinned()) {
        TclPCTabsPainter::GetTabRectCorrection(visibleIndex, correction);
        return;
    }
    TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    const win::RECT normal = tab->NormalRect();
    // Tabs other than the current one grow towards the page only, by the header's down growth plus
    // one pixel, so even a skin without such growth moves that edge by one.
    const win::RECT reach = tab->IsCurrent() ? CurrentTabReach() : win::RECT{0, 0, 0, SkinGrows().headerDown + 1};
    const win::RECT full = Grown(normal, reach, tab->RowSide());
    // The correction is a signed shift for each edge: negative left and top values move outwards,
    // as do positive right and bottom values. The limits below rely on these signs.
    correction = {full.left - normal.left, full.top - normal.top, full.right - normal.right,
                  full.bottom - normal.bottom};
    // However far a skin lets a tab grow, it stays inside the control.
    correction.left = std::max(correction.left, std::min(0, -normal.left));
    // With the normal edge at 3 and a growth of 5, the shift of -5 is cut to -3. If the edge
    // already lies at a negative position, the inner minimum yields 0, so the tab is not grown
    // there but not pulled inwards either.
    correction.top = std::max(correction.top, std::min(0, -normal.top));
    correction.right = std::min(correction.right, std::max(0, Control()->Width() - normal.right));
    correction.bottom = std::min(correction.bottom, std::max(0, Control()->Height() - normal.bottom));
}

void TclPCSkinPainter::GetTabsSpacing(TclPCDistance& spacing)
{
    // Rows are set apart by the current tab's upward growth, which gives a raised tab room before
    // the neighbouring row.
    spacing = {0, SkinGrows().selectedUp};
    if (Control()->Rotate()) {
        clPCRotateTabsDistance(spacing);
    }
}

void TclPCSkinPainter::CalculateTabsAreaBounds(TclPCNavigatorButtons buttons, TclPCTabsArea& area)
{
    if (!IsSkinned()) {
        TclPCTabsPainter::CalculateTabsAreaBounds(buttons, area);
        return;
    }
    TclCustomTabControl* control = Control();
    const Grows g = SkinGrows();
    const bool vertical = control->IsRowVertical();
    const int extent = vertical ? control->Height() : control->Width();
    int start = g.rowIndentNear;
    int end = extent - g.rowIndentFar;
    // Buttons replace the skin's indent on their side instead of adding to it; the other side
    // keeps its indent. In a control 300 wide with indents of 2 and buttons 40 wide at the end,
    // the area runs from 2 to 259.
    if (buttons) {
        const int width = GetNavigatorButtonsRegionWidth(buttons);
        if (ButtonsOpenRow(control->TabPosition(), control->NavigatorPosition())) {
            start = width + 1;
        } else {
            end = extent - width - 1;
        }
    }
    // In a control too small for indents and buttons the end could precede the start; the area
    // then becomes empty instead of inverted.
    end = std::max(end, start);
    win::RECT bounds = clPCControlBounds(control);
    (vertical ? bounds.top : bounds.left) = start;
    (vertical ? bounds.bottom : bounds.right) = end;
    // Room for the current tab's upward growth is taken from the side facing away from the page.
    // Each case stops at the opposite edge, so a large growth cannot turn the rectangle inside
    // out.
    switch (control->TabPosition()) {
    case tpTop:
        bounds.top = std::min(bounds.top + g.selectedUp, bounds.bottom);
        break;
    case tpBottom:
        bounds.bottom = std::max(bounds.bottom - g.selectedUp, bounds.top);
        break;
    case tpLeft:
        bounds.left = std::min(bounds.left + g.selectedUp, bounds.right);
        break;
    case tpRight:
        bounds.right = std::max(bounds.right - g.selectedUp, bounds.left);
        break;
    }
    // Rows are shorter than the area by the sideways growth at both ends, so the first or last tab
    // can become current and still fit. An area from 2 to 259 with a growth of 2 gives rows from 4
    // to 257, a length of 253.
    win::RECT rows = bounds;
    // These are references into the rows rectangle: changing them below changes what is stored in
    // RowBounds.
    int& rowStart = vertical ? rows.top : rows.left;
    int& rowEnd = vertical ? rows.bottom : rows.right;
    rowStart += g.selectedH;
    rowEnd = std::max(rowEnd - g.selectedH, rowStart);
    TclPCDistance spacing;
    GetTabsSpacing(spacing);
    area.Bounds = bounds;
    area.RowBounds = rows;
    area.RowLength = rowEnd - rowStart;
    area.StartRowsEdgeAdjustment = 0;
    area.EndRowsEdgeAdjustment = 0;
    area.RowSpacing = spacing.dh;
    CalculateNavigatorButtonsBounds(buttons);
}

int TclPCSkinPainter::GetNavigatorButtonWidth(TclPCNavigatorButton button)
{
    const controls::TuxSkinInfo* info = SkinInfo();
    if (info && info->PageControlTabButtonHorz) {
        // The horizontal element gives the width for vertical rows too, and one width serves every
        // button. An image without width falls through to the classic size.
        const int width = info->PageControlTabButtonHorz->GetSingleImageSize().cx;
        if (width > 0) {
            return width;
        }
    }
    return TclPCTabsPainter::GetNavigatorButtonWidth(button);
}

void TclPCSkinPainter::GetNativeFrameContentMargins(win::RECT& margins)
{
    if (!IsSkinned()) {
        TclPCTabsPainter::GetNativeFrameContentMargins(margins);
        return;
    }
    // Margins stay zero when the skin has no page element; otherwise each is the image margin plus
    // one pixel, so 2 becomes 3.
    margins = {};
    if (controls::TuxSkinElement* page = PageElement()) {
        const win::RECT& m = page->Image().Margins().Rect();
        margins = {m.left + 1, m.top + 1, m.right + 1, m.bottom + 1};
    }
}

std::unique_ptr<controls::TclRegion> TclPCSkinPainter::GetTabClipRegion(int visibleIndex)
{
    if (!IsSkinned()) {
        return TclPCTabsPainter::GetTabClipRegion(visibleIndex);
    }
    const win::RECT bounds = clPCControlBounds(Control());
    win::RECT full{};
    const win::RECT tab = ParentInfo().VisibleTab(visibleIndex)->FullRect();
    // The full rectangle, growth included, is cut to the control; a tab lying wholly outside ends
    // up with an empty region. Neighbouring tabs are not subtracted, so overlaps are settled by
    // the painting order in PaintTabs.
    win::IntersectRect(&full, &tab, &bounds);
    auto region = std::make_unique<controls::TclRegion>(full);
    // Navigator buttons are taken out so that a tab reaching under them does not paint over them.
    if (!NavigatorButtonPositions().empty()) {
        region->CombineWith(controls::TclRegion(NavigatorButtonsRegion()), controls::roSubtract);
    }
    return region;
}

// ------------------------------------------------------------------------------------------------------------
// Colours and text

gui::TColor TclPCSkinPainter::GetTabTextColor(int visibleIndex)
{
    const controls::TuxSkinInfo* info = SkinInfo();
    if (info) {
        TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
        controls::TuxSkinColor* color = info->PageControlTabHeaderTextColor;
        if (!tab->IsSelectable()) {
            color = info->PageControlTabHeaderTextColorDisabled;
        } else if (tab->IsCurrent()) {
            color = info->PageControlTabHeaderTextColorSelected;
        } else if (tab->IsHot()) {
            color = info->PageControlTabHeaderTextColorHot;
        }
        // A state whose colour the skin lacks takes the Tabs painter's colour, not the skin's
        // normal header colour.
        if (color) {
            return color->Value();
        }
    }
    return TclPCTabsPainter::GetTabTextColor(visibleIndex);
}

void TclPCSkinPainter::DrawTabText(controls::TclCanvas& canvas, const std::string& text, int visibleIndex,
                                   const win::RECT& rect)
{
    if (!IsSkinned()) {
        TclPCTabsPainter::DrawTabText(canvas, text, visibleIndex, rect);
        return;
    }
    canvas.Canvas()->Font()->SetColor(GetTabTextColor(visibleIndex));
    win::RECT bounds = rect;
    controls::clDrawAnsiText(canvas.GetDCHandle(), text, bounds, -1, win::DT_SINGLELINE | win::DT_END_ELLIPSIS);
}

gui::TColor TclPCSkinPainter::GetBackgroundColor()
{
    const controls::TuxSkinInfo* info = SkinInfo();
    if (info && info->SkinContentColor) {
        return info->SkinContentColor->Value();
    }
    return TclPCTabsPainter::GetBackgroundColor();
}

// ------------------------------------------------------------------------------------------------------------
// Painting

void TclPCSkinPainter::PaintTabs()
{
    if (!IsSkinned()) {
        TclPCTabsPainter::PaintTabs();
        return;
    }
    // The current tab comes last and, replacing the clip, covers what its growth reaches of its neighbours.
    const int current = Control()->CurrentVisibleIndex();
    int first = 0;
    int last = 0;
    clPCGetVisibleTabRange(Control(), first, last);
    // A negative start of the range is raised to 0, because VisibleTab needs a real index.
    for (int i = std::max(first, 0); i <= last; ++i) {
        if (i != current && ParentInfo().VisibleTab(i)->IsDisplayed()) {
            PaintTab(i);
        }
    }
    // The current tab is tested by itself rather than against the range, so it is painted whenever
    // it is displayed.
    if (current != -1 && ParentInfo().VisibleTab(current)->IsDisplayed()) {
        PaintTab(current);
    }
}

void TclPCSkinPainter::InvalidateTab(int visibleIndex)
{
    if (!IsSkinned()) {
        TclPCTabsPainter::InvalidateTab(visibleIndex);
        return;
    }
    Control()->InvalidateArea(NativeTabRect(visibleIndex));
}

void TclPCSkinPainter::RepaintTab(int visibleIndex, TclPCTabRepaintReason reason)
{
    TclPCTabsPainter::RepaintTab(visibleIndex, reason);
    TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    // The tab is no longer current here, so its own rectangle has lost the extra growth and would
    // leave remnants on screen. The area is rebuilt from the row and CurrentTabReach, which
    // requires the current tab to have changed before this call.
    if (IsSkinned() && reason == clpcrCurrent && !tab->IsCurrent()) {
        // The tab that was current reached beyond its row.
        Control()->InvalidateArea(Grown(GetTabRowRect(visibleIndex), CurrentTabReach(), tab->RowSide()));
    }
}

void TclPCSkinPainter::PaintNavigatorButton(TclPCNavigatorButton button, win::RECT rect)
{
    const controls::TuxSkinInfo* info = SkinInfo();
    if (!info || !info->PageControlTabButtonHorz || !info->PageControlTabButtonVert) {
        TclPCTabsPainter::PaintNavigatorButton(button, rect);
        return;
    }
    const bool vertical = Control()->IsRowVertical();
    // The parent's background goes first, so that it shows wherever the button image is
    // translucent.
    controls::clPaintParentBackground(Control(), Canvas(), rect);
    controls::TuxSkinElement* element = vertical ? info->PageControlTabButtonVert : info->PageControlTabButtonHorz;
    element->DrawElement(Canvas().GetDCHandle(), rect, ButtonImageIndex(button, vertical),
                         ButtonSkinState(ParentInfo().NavigatorButtonState(button)));
}

void TclPCSkinPainter::DrawNativeTabBackground(win::HDC dc, int visibleIndex, const win::RECT& rect)
{
    controls::TuxSkinElement* header = TabHeader();
    if (!header) {
        TclPCTabsPainter::DrawNativeTabBackground(dc, visibleIndex, rect);
        return;
    }
    header->DrawElement(dc, rect, 0, GetTabSkinState(visibleIndex));
}

void TclPCSkinPainter::FillNativeTabBitmapBackground(gui::TBitmap* bitmap, const win::RECT& rect, TclTab* tab)
{
    // The usual background is laid down first and the pane drawn over it. An opaque header would
    // hide the pane, so the work below is skipped for it.
    TclPCTabsPainter::FillNativeTabBitmapBackground(bitmap, rect, tab);
    controls::TuxSkinElement* page = PageElement();
    controls::TuxSkinElement* header = TabHeader();
    if (!page || !header || !header->HasTransparency()) {
        return;
    }
    // The page shows through a translucent tab: it is drawn into the bitmap turned as the tab lies.
    int before = 0;
    // The second turn has to undo the first, leaving the bitmap as a top tab again: 3 is paired
    // with itself, while 1 and 2 are paired with each other.
    int after = 0;
    switch (tab->RowSide()) {
    case tpTop:
        break;
    case tpBottom:
        before = 3;
        after = 3;
        break;
    case tpLeft:
        before = 1;
        after = 2;
        break;
    case tpRight:
        before = 2;
        after = 1;
        break;
    }
    controls::TclCanvas::RotateFlipBitmap(bitmap, before, false);
    // A current tab's place reaches one pixel into the page, which moves its corner one pixel further on a
    // bottom or right row: moved by that corner, the pane lines up with the page's own.
    const win::RECT place = NativeTabRect(tab->VisibleIndex());
    // Shifts the page frame into the bitmap's coordinates. With the tab's place at (50, 2), a
    // frame starting at (0, 20) is drawn from (-50, 18), and only the part behind the tab lands in
    // the bitmap.
    const win::RECT frame = controls::clRectShift(GetPageFrameRect(), -place.left, -place.top);
    page->DrawElement(bitmap->Canvas()->Handle(), frame, 0, controls::esNormal);
    controls::TclCanvas::RotateFlipBitmap(bitmap, after, false);
}

void TclPCSkinPainter::DrawNativeFrame(controls::TclCanvas& canvas)
{
    controls::TuxSkinElement* page = PageElement();
    if (!IsSkinned() || !page) {
        TclPCTabsPainter::DrawNativeFrame(canvas);
        return;
    }
    win::RECT rect{};
    // A pane without area ends the method before anything is drawn, the parent's background
    // included.
    if (!NativeFrameRect(rect)) {
        return;
    }
    // Only the painter's own canvas has its clip changed afterwards; a canvas passed in from
    // elsewhere keeps its clip.
    const bool own = &canvas == &Canvas();
    controls::clPaintParentBackground(Control(), canvas, clPCControlBounds(Control()));
    pageCache_.CheckCacheState(page, rect, controls::esNormal, 0);
    pageCache_.DrawFromCache(canvas.GetDCHandle(), rect);
    // Excluding the pane keeps later painting through this clip off it. This has to follow the
    // drawing, which would otherwise be clipped away itself.
    if (own) {
        canvas.ExcludeFromClip(rect);
    }
}

void TclPCSkinPainter::DrawNativePageBackground(win::HDC dc, gui::TControl* sheet)
{
    controls::TuxSkinElement* page = PageElement();
    if (!IsSkinned() || !page) {
        TclPCTabsPainter::DrawNativePageBackground(dc, sheet);
        return;
    }
    // The frame is moved into the sheet's coordinates, so the sheet shows just its own section of
    // the pane and joins the surrounding frame without a seam. For a sheet at left 4, a frame
    // starting at 0 is drawn from -4.
    const win::RECT frame = controls::clRectShift(GetPageFrameRect(), -sheet->Left(), -sheet->Top());
    page->DrawElement(dc, frame, 0, controls::esNormal);
}

}  // namespace pagecontrol
