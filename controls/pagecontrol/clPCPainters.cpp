/*
 * Holds the common base of the tab painters and the registry from which a control gets its
 * painter. PaintElements runs the drawing, from buttons and tabs to the frame, and calls virtual
 * steps that a style fills in; many of them raise an abstract error here. Page margins are worked
 * out as if the tabs were on top and turned to the real side at the end. Styles are registered as
 * class references, found by style ID or look and feel, and asked to create the painter for a
 * control.
 */
#include "controls/pagecontrol/clPCPainters.h"

#include "controls/graphics/clCanvas.h"
#include "controls/graphics/clRegion.h"
#include "controls/graphics/clTextFitting.h"
#include "controls/pagecontrol/clPCImageList.h"

#include "controls/painters/uxTheme.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/rtl/Exceptions.h"
#include "platform/text/DrawText.h"

#include <algorithm>

namespace pagecontrol {

namespace {

// Made by the first registration and deleted with the last class or by FinalizePainterFactory;
// null outside that time.
TclPCPaintersFactory* factory = nullptr;

constexpr int tabThemeTextColor = 3803;
constexpr int tabThemeItemPart = 1;
constexpr int tabThemePanePart = 9;

}  // namespace

gui::TColor clPCHotTrackColor()
{
    win::OSVERSIONINFO version;
    if (win::GetVersionEx(&version)) {
        const bool win9x = version.dwPlatformId == 1 && version.dwMinorVersion != 0;
        const bool nt5 = version.dwPlatformId == 2 && version.dwMajorVersion == 5;
        // The system colour is used only for platform 1 with a nonzero minor version, or platform
        // 2 with major version exactly 5. A major version of 6, or a failed call, gives clBlue.
        if (win9x || nt5) {
            return gui::TColor(win::GetSysColor(win::COLOR_HOTLIGHT));
        }
    }
    return gui::clBlue;
}

// Methods that return a value have this call as their whole body, so it must not return.
void clPCAbstractCall() { throw rtl::EAbstractError("Abstract Error"); }

// ------------------------------------------------------------------------------------------------------------
// Class references

std::unique_ptr<TclPCCustomPainter> TclPCPainterClassInfo::Create(TclCustomTabControl* control) const
{
    return std::make_unique<TclPCCustomPainter>(control, this);
}

TclPCCustomPainterClass clPCCustomPainterClass()
{
    // One static object serves as the class reference; registration compares such references by
    // address.
    static const TclPCPainterClassInfo info(TclPCCustomPainter::StaticClass());
    return &info;
}

// ------------------------------------------------------------------------------------------------------------
// TclPCPainterParentInfo

gui::TControl* TclPCPainterParentInfo::Page(int visibleIndex) const
{
    // Goes from visible index to tab index to page. The result can be null, as PageColor and
    // GetTabColor expect.
    return control_->GetTabPage(control_->VisibleTabs().TabIndexAt(visibleIndex));
}

gui::TColor TclPCPainterParentInfo::PageColor(int visibleIndex) const
{
    gui::TControl* page = Page(visibleIndex);
    return page ? page->Color() : control_->Color();
}

gui::TColor TclPCPainterParentInfo::TabColor(int visibleIndex) const
{
    return control_->Painter()->GetTabColor(visibleIndex);
}

// With tabs on top or at the left, the start rows lie beside the tabs' own side and the others lie
// opposite; at the bottom or right it is the reverse. With 3 rows, 2 of them start rows, each side
// has opposite rows; with 3 start rows only bottom and right do.
bool TclPCPainterParentInfo::HasOppositeRows() const
{
    if (control_->TabPosition() == tpTop || control_->TabPosition() == tpLeft) {
        return control_->StartRowCount() < control_->RowCount();
    }
    return control_->StartRowCount() > 0;
}

// ------------------------------------------------------------------------------------------------------------
// TclPCCustomPainter

TclPCCustomPainter::TclPCCustomPainter(TclCustomTabControl* control, TclPCCustomPainterClass cls)
    : control_(control), class_(cls), parentInfo_(std::make_unique<TclPCPainterParentInfo>(control))
{
}

TclPCCustomPainter::~TclPCCustomPainter()
{
    // Frees the clips that were saved but not restored. A null entry stands for "no clip region"
    // and owns nothing.
    for (win::HRGN region : savedClips_) {
        if (region) {
            win::DeleteObject(region);
        }
    }
}

const classes::TClassInfo& TclPCCustomPainter::StaticClass()
{
    static const classes::TClassInfo info("TclPCCustomPainter", &TObject::StaticClass());
    return info;
}

const classes::TClassInfo& TclPCCustomPainter::ClassType() const { return class_->ClassInfo(); }

int TclPCCustomPainter::CalculateTabNormalWidth(TclTab*) { clPCAbstractCall(); }

void TclPCCustomPainter::GetTabRectCorrection(int, win::RECT& correction) { correction = {}; }

void TclPCCustomPainter::FillPageArea() { Canvas().FillRectColor(GetPageClientRect(), GetPageAreaColor()); }

gui::TColor TclPCCustomPainter::GetPageAreaColor()
{
    const int current = control_->CurrentVisibleIndex();
    // Without a current visible tab the page area takes the control's own colour.
    return current == -1 ? control_->Color() : parentInfo_->PageColor(current);
}

void TclPCCustomPainter::GetPageClientMargins(win::RECT& margins)
{
    // The client area is the frame area less the border, so the margins only grow here.
    GetPageFrameMargins(margins);
    if (IsFrameVisible()) {
        const int width = GetFrameBorderWidth();
        margins.left += width;
        margins.top += width;
        margins.right += width;
        margins.bottom += width;
    }
}

// Gives the space the tab rows take, as if the tabs were on top: margins.top is the tabs' side and
// margins.bottom the opposite one, whatever the real position. For tabs at the bottom of a control
// 300 high, with the end rows starting at 270, margins.top is 30. ShrinkBounds does the turning.
// Hidden tabs or no rows give zero margins.
void TclPCCustomPainter::GetPageFrameMargins(win::RECT& margins)
{
    margins = {};
    if (control_->HideTabs() || control_->RowCount() == 0) {
        return;
    }
    const win::RECT& start = control_->StartRowRect();
    const win::RECT& end = control_->EndRowRect();
    const bool fewerStartRows = control_->StartRowCount() < control_->RowCount();
    const bool someStartRows = control_->StartRowCount() > 0;
    switch (control_->TabPosition()) {
    case tpTop:
        margins.top = start.bottom;
        margins.bottom = fewerStartRows ? control_->Height() - end.top : 0;
        break;
    case tpBottom:
        margins.top = control_->Height() - end.top;
        margins.bottom = someStartRows ? start.bottom : 0;
        break;
    case tpLeft:
        margins.top = start.right;
        margins.bottom = fewerStartRows ? control_->Width() - end.left : 0;
        break;
    case tpRight:
        margins.top = control_->Width() - end.left;
        margins.bottom = someStartRows ? start.right : 0;
        break;
    }
}

void TclPCCustomPainter::GetTabImageAreaMargins(int, win::RECT&) { clPCAbstractCall(); }

void TclPCCustomPainter::GetTabImageOnlyOffset(int, TclPCDistance&) { clPCAbstractCall(); }

void TclPCCustomPainter::GetTabTextAreaMargins(int, win::RECT&) { clPCAbstractCall(); }

void TclPCCustomPainter::AfterPaintTab(int visibleIndex)
{
    control_->AfterPaintTab(Canvas(), parentInfo_->VisibleTab(visibleIndex), layoutImageRect_, layoutTextRect_);
}

win::POINT TclPCCustomPainter::GetGoDialogPosition() { clPCAbstractCall(); }

int TclPCCustomPainter::GetImageTextDistance(int) { clPCAbstractCall(); }

int TclPCCustomPainter::GetTabMinWidth(int) { clPCAbstractCall(); }

void TclPCCustomPainter::GetTabContentIndent(TclPCDistance&) { clPCAbstractCall(); }

// If there is no theme or the theme call fails, margins keep the values they came in with, so the
// caller must set them beforehand.
void TclPCCustomPainter::GetNativeFrameContentMargins(win::RECT& margins)
{
    const controls::HTHEME theme = controls::AcquireThemeHandle(controls::totTab);
    if (!theme) {
        return;
    }
    const win::RECT bounds{0, 0, 100, 100};
    win::RECT content{};
    if (controls::uxUxGetThemeBackgroundContentRect(theme, nullptr, tabThemePanePart, 0, bounds, content)
        != controls::S_OK) {
        return;
    }
    // The margins are read off a sample of 100 by 100: a content rectangle of {2, 3, 96, 95} gives
    // {2, 3, 4, 5}.
    margins = {content.left, content.top, bounds.right - content.right, bounds.bottom - content.bottom};
    if (controls::IsBuiltInWindowsTheme()) {
        // For the built-in theme only the larger of left and top counts. From the margins {2, 3,
        // 4, 5}, m is 3 and the result is {3, 3, 6, 6}.
        const int m = std::max(margins.left, margins.top);
        margins = {m, m, 2 * m, 2 * m};
    }
}

gui::TColor TclPCCustomPainter::GetTabBodyColor(int) { clPCAbstractCall(); }

// The tab's own colour comes first, then the page's if the option or the style asks for it.
// clDefault as the result means that neither sets one.
gui::TColor TclPCCustomPainter::GetTabColor(int visibleIndex)
{
    TclTab* tab = parentInfo_->VisibleTab(visibleIndex);
    gui::TColor color = tab->Color();
    if (color != gui::clDefault) {
        return color;
    }
    gui::TControl* page = parentInfo_->Page(visibleIndex);
    if (page && (control_->HasOption(pcoUsePageColorForTab) || UsePageColorForTab())) {
        // A page that takes its colour from its parent has none of its own to lend to the tab.
        color = page->ParentColor() ? gui::clDefault : page->Color();
    }
    return color;
}

std::unique_ptr<controls::TclRegion> TclPCCustomPainter::GetTabClipRegion(int visibleIndex)
{
    return std::make_unique<controls::TclRegion>(parentInfo_->VisibleTab(visibleIndex)->VisibleRect());
}

void TclPCCustomPainter::GetTabContentMargins(int, TclPCDistance&) { clPCAbstractCall(); }

void TclPCCustomPainter::GetTabThemePartAndState(int, int& part, int& state)
{
    part = 0;
    state = 0;
}

void TclPCCustomPainter::CalculateTabsAreaBounds(TclPCNavigatorButtons, TclPCTabsArea&) { clPCAbstractCall(); }

gui::TColor TclPCCustomPainter::GetTabTextColor(int visibleIndex)
{
    TclTab* tab = parentInfo_->VisibleTab(visibleIndex);
    if (tab->Highlighted()) {
        if (!IsNativePainting()) {
            return gui::clHighlightText;
        }
        // Being current outranks being hot when the theme state is chosen.
        const int state = tab->IsCurrent() ? 3 : tab->IsHot() ? 2 : 1;
        win::COLORREF color = 0;
        const controls::HTHEME theme = controls::AcquireThemeHandle(controls::totTab);
        if (theme
            && controls::uxUxGetThemeColor(theme, tabThemeItemPart, state, tabThemeTextColor, color)
                   == controls::S_OK) {
            return gui::TColor(color);
        }
        // Reached when native painting has no theme handle or the theme gives no text colour.
        return control_->Font()->Color();
    }
    return tab->IsHot() ? clPCHotTrackColor() : gui::clBtnText;
}

void TclPCCustomPainter::GetTruncatedTabContentMargins(int, TclPCDistance&) { clPCAbstractCall(); }

void TclPCCustomPainter::DrawTabText(controls::TclCanvas& canvas, const std::string& text, int visibleIndex,
                                     const win::RECT& rect)
{
    const win::UINT flags = win::DT_SINGLELINE | win::DT_END_ELLIPSIS;
    win::RECT bounds = rect;
    // The theme draws the text only for selectable tabs under native painting. If it can't, the
    // plain drawing below takes over with the same flags, so the text still appears.
    if (IsNativePainting() && parentInfo_->VisibleTab(visibleIndex)->IsSelectable()
        && controls::AreThemeTypesAvailable(0)) {
        int part = 0;
        int state = 0;
        GetTabThemePartAndState(visibleIndex, part, state);
        const controls::HTHEME theme = controls::AcquireThemeHandle(controls::totTab);
        if (theme
            && controls::uxUxDrawThemeTextAnsi(theme, canvas.GetDCHandle(), part, state, text, -1, flags, 0, bounds)
                   == controls::S_OK) {
            return;
        }
    }
    controls::clDrawAnsiText(canvas.GetDCHandle(), text, bounds, -1, flags);
}

void TclPCCustomPainter::PaintElements()
{
    if (!control_->HideTabs()) {
        PaintNavigatorButtons();
        PaintTabs();
    }
    // The frame is painted even if the tabs are hidden, since it also fills the page area.
    PaintFrame();
}

void TclPCCustomPainter::StoreTabImageAndTextRects(int, const win::RECT&, const win::RECT&) { clPCAbstractCall(); }

void TclPCCustomPainter::InvalidateTab(int visibleIndex)
{
    control_->InvalidateArea(parentInfo_->VisibleTab(visibleIndex)->VisibleRect());
}

bool TclPCCustomPainter::GetNavigatorButtonAt(int, int, TclPCNavigatorButton&) { clPCAbstractCall(); }

bool TclPCCustomPainter::UseActiveTabMetrics(int) { clPCAbstractCall(); }

void TclPCCustomPainter::PaintNavigatorButtons() { clPCAbstractCall(); }

void TclPCCustomPainter::PaintFrame()
{
    if (IsFrameVisible()) {
        PaintFrameBorder();
    }
    FillPageArea();
    // The frame's rectangle leaves the clip only after it has been filled; what is drawn on this
    // canvas later can't paint over it.
    Canvas().ExcludeFromClip(GetPageFrameRect());
}

void TclPCCustomPainter::PaintFrameBorder() { clPCAbstractCall(); }

void TclPCCustomPainter::PaintTabs() { clPCAbstractCall(); }

int TclPCCustomPainter::CalculateTabNormalHeight() { clPCAbstractCall(); }

win::RECT TclPCCustomPainter::GetGoDialogButtonBounds() { clPCAbstractCall(); }

// ------------------------------------------------------------------------------------------------------------
// Shared operations

bool TclPCCustomPainter::HasImages() const
{
    gui::TCustomImageList* images = control_->Images();
    // An image list of zero width counts as no images.
    return images && images->Width() > 0;
}

bool TclPCCustomPainter::HasTabImage(int visibleIndex) const
{
    return HasImages() && parentInfo_->VisibleTab(visibleIndex)->ImageIndex() >= 0;
}

win::SIZE TclPCCustomPainter::GetTabImageSize() const { return control_->ImageList()->ImageSize(); }

win::SIZE TclPCCustomPainter::GetRotatedImageSize() const { return control_->ImageList()->RotatedImageSize(); }

controls::TclBitmap* TclPCCustomPainter::TabCaptionBitmap(int visibleIndex) const
{
    return parentInfo_->VisibleTab(visibleIndex)->RotatedCaptionBitmap();
}

bool TclPCCustomPainter::IsOwnerDrawing() const { return control_->OwnerDraw() && bool(control_->OnDrawTab); }

// Calls OnDrawTab without testing it, so IsOwnerDrawing must have returned true first. The result
// is true when the handler cleared defaultDraw, meaning that the tab needs no standard drawing.
bool TclPCCustomPainter::DoDrawTab(int visibleIndex)
{
    bool defaultDraw = true;
    gui::TFreeHold hold(control_);
    control_->OnDrawTab(control_, parentInfo_->VisibleTab(visibleIndex), defaultDraw);
    return !defaultDraw;
}

void TclPCCustomPainter::PrepareTabCanvasFont(int visibleIndex, controls::TclCanvas& canvas)
{
    control_->PrepareTabCanvasFont(parentInfo_->VisibleTab(visibleIndex), canvas);
}

win::RECT TclPCCustomPainter::GetTabRowRect(int visibleIndex) const
{
    TclTab* tab = parentInfo_->VisibleTab(visibleIndex);
    // Start rows come first in the numbering: with 2 start rows, rows 0 and 1 lie in the start
    // rectangle and row 2 in the end one.
    return tab->VisibleRow() < control_->StartRowCount() ? control_->StartRowRect() : control_->EndRowRect();
}

void TclPCCustomPainter::RepaintTabArea(int visibleIndex, bool wholeRow)
{
    // Captions that aren't horizontal come from a stored bitmap, which is dropped before the
    // repaint so that old text isn't shown again.
    if (control_->CaptionDirection() != cdHorizontal) {
        parentInfo_->VisibleTab(visibleIndex)->DropRotatedCaptionBitmap();
    }
    if (wholeRow) {
        control_->InvalidateArea(GetTabRowRect(visibleIndex));
    } else {
        InvalidateTab(visibleIndex);
    }
}

namespace {

win::RECT ShrinkBounds(TclCustomTabControl* control, const win::RECT& margins)
{
    const win::RECT oriented = clPCOrientRect(margins, control->TabPosition());
    win::RECT rect{oriented.left, oriented.top, control->Width() - oriented.right, control->Height() - oriented.bottom};
    // Margins larger than the control would turn the rectangle inside out. With width 200, left
    // 120 and right 100, the right edge comes to 100 and is raised to 120, which leaves it empty.
    rect.right = std::max(rect.right, rect.left);
    rect.bottom = std::max(rect.bottom, rect.top);
    return rect;
}

}  // namespace

win::RECT TclPCCustomPainter::GetPageClientRect()
{
    win::RECT margins{};
    GetPageClientMargins(margins);
    return ShrinkBounds(control_, margins);
}

win::RECT TclPCCustomPainter::GetPageFrameRect()
{
    win::RECT margins{};
    GetPageFrameMargins(margins);
    return ShrinkBounds(control_, margins);
}

// Returns true only if a clip was saved and set, and only then may the caller call
// RestoreClipRegion. False means there is nothing to draw: the rectangle is empty or, when
// intersecting, lies wholly outside the present clip.
bool TclPCCustomPainter::ClipToRect(const win::RECT& rect, bool intersect)
{
    if (controls::clRectHasNoArea(rect)) {
        return false;
    }
    const win::HDC dc = Canvas().GetDCHandle();
    if (intersect && !win::RectVisible(dc, &rect)) {
        return false;
    }
    SaveClipRegion();
    if (intersect) {
        win::IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    } else {
        const win::HRGN region = win::CreateRectRgnIndirect(&rect);
        win::SelectClipRgn(dc, region);
        // SelectClipRgn works with a copy of the region, so this one can be deleted at once.
        win::DeleteObject(region);
    }
    return true;
}

void TclPCCustomPainter::SaveClipRegion()
{
    const win::HDC dc = Canvas().GetDCHandle();
    win::HRGN region = win::CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn returns 1 only if the context has a clip region. Otherwise null is saved, and
    // selecting null later removes the clipping again.
    if (win::GetClipRgn(dc, region) != 1) {
        win::DeleteObject(region);
        region = nullptr;
    }
    savedClips_.push_back(region);
}

void TclPCCustomPainter::RestoreClipRegion()
{
    if (savedClips_.empty()) {
        return;
    }
    const win::HRGN region = savedClips_.back();
    // Clips come back in the reverse order of saving, so nested calls must be paired.
    savedClips_.pop_back();
    win::SelectClipRgn(Canvas().GetDCHandle(), region);
    if (region) {
        win::DeleteObject(region);
    }
}

void TclPCCustomPainter::DrawPolyline(const std::vector<win::POINT>& points, gui::TColor color)
{
    if (points.empty()) {
        return;
    }
    controls::TclCanvas& canvas = Canvas();
    canvas.GetCanvasPen()->SetColor(color);
    canvas.DrawPolyline(points);
    const win::POINT last = points.back();
    canvas.MovePenTo(last.x, last.y);
    // GDI lines leave out their end point. This short diagonal therefore sets just the last pixel
    // of the polyline, which would be missing otherwise.
    canvas.DrawLineTo(last.x + 1, last.y + 1);
}

win::POINT TclPCCustomPainter::RotatePoint(win::POINT p, const win::RECT& r) const
{
    return RotatePoint(p, r, control_->TabPosition());
}

// Turns a point drawn for tabs on top to another side; y is measured from the bottom of r, as d.
// For r = {0, 0, 20, 60} and p = (5, 57), d is 2: tpLeft gives (17, 54) and tpRight gives (2, 54).
// For tpBottom the point is mirrored top to bottom, and tpTop leaves it alone.
win::POINT TclPCCustomPainter::RotatePoint(win::POINT p, const win::RECT& r, TclTabPosition side)
{
    const int d = r.bottom - 1 - p.y;
    switch (side) {
    case tpBottom:
        return {p.x, r.bottom - 1 - (p.y - r.top)};
    case tpLeft:
        return {r.right - 1 - d, r.bottom - 1 - (p.x - r.left)};
    case tpRight:
        return {r.left + d, r.bottom - 1 - (p.x - r.left)};
    default:
        return p;
    }
}

void TclPCCustomPainter::DrawRotatedPolyline(std::vector<win::POINT> points, const win::RECT& r, gui::TColor color)
{
    for (win::POINT& point : points) {
        point = RotatePoint(point, r);
    }
    DrawPolyline(points, color);
}

// ------------------------------------------------------------------------------------------------------------
// The factory

TclPCCustomPainterClass TclPCPaintersFactory::FindPainterClass(TclPCStyleID styleID) const
{
    for (TclPCCustomPainterClass cls : classes_) {
        if (cls->GetStyleID() == styleID) {
            return cls;
        }
    }
    return nullptr;
}

TclPCStyleID TclPCPaintersFactory::FindStyleIDForLookAndFeel(controls::TclLookAndFeel* lookAndFeel) const
{
    // Searched from the end, so of several matching styles the one registered last wins.
    for (auto it = classes_.rbegin(); it != classes_.rend(); ++it) {
        if ((*it)->IsStyleOfLookAndFeel(lookAndFeel)) {
            return (*it)->GetStyleID();
        }
    }
    // -1 means no match and makes clPCStyleIDForLookAndFeel fall back to the default style.
    return -1;
}

namespace {

[[noreturn]] void RaiseNoStyles()
{
    throw rtl::Exception("TclPCPaintersFactory.GetDefaultStyleID: There are no styles registered");
}

}  // namespace

// Prefers the last registered class that calls itself the default for this look and feel. Failing
// that, the first registered style is used, whatever its look, so an ID is returned whenever any
// class is registered.
TclPCStyleID TclPCPaintersFactory::GetDefaultStyleID(controls::TclLookAndFeel* lookAndFeel) const
{
    if (classes_.empty()) {
        RaiseNoStyles();
    }
    for (auto it = classes_.rbegin(); it != classes_.rend(); ++it) {
        if ((*it)->IsDefaultStyleOfLookAndFeel(lookAndFeel)) {
            return (*it)->GetStyleID();
        }
    }
    return classes_.front()->GetStyleID();
}

std::unique_ptr<TclPCCustomPainter> TclPCPaintersFactory::GetPainterInstance(TclPCCustomPainterClass cls,
                                                                             TclCustomTabControl* control) const
{
    if (!cls) {
        throw rtl::Exception("TclPCPaintersFactory.GetPainterInstance: PCPainterClass is nil");
    }
    return cls->Create(control);
}

TclPCPaintersFactory* PaintersFactory() { return factory; }

TclPCStyleID clPCStyleIDForLookAndFeel(controls::TclLookAndFeel* lookAndFeel)
{
    // Without a factory no style was registered, which raises the same error as an empty list.
    if (!factory) {
        RaiseNoStyles();
    }
    const TclPCStyleID id = factory->FindStyleIDForLookAndFeel(lookAndFeel);
    return id != -1 ? id : factory->GetDefaultStyleID(lookAndFeel);
}

// Null and repeated registrations are ignored. The order of the calls matters, because the
// searches by look and feel depend on it.
void clPCRegisterPainter(TclPCCustomPainterClass cls)
{
    if (!cls) {
        return;
    }
    if (!factory) {
        factory = new TclPCPaintersFactory;
    }
    if (std::find(factory->classes_.begin(), factory->classes_.end(), cls) == factory->classes_.end()) {
        factory->classes_.push_back(cls);
    }
}

void clPCUnregisterPainter(TclPCCustomPainterClass cls)
{
    if (!factory) {
        return;
    }
    auto& list = factory->classes_;
    // Removing a class that isn't in the list changes nothing.
    list.erase(std::remove(list.begin(), list.end(), cls), list.end());
    // The factory goes with its last class, so a pointer from PaintersFactory() must not be kept
    // across this call. The reference list points into the factory and is dead after the delete as
    // well.
    if (list.empty()) {
        delete factory;
        factory = nullptr;
    }
}

namespace detail {
void FinalizePainterFactory()
{
    // Deleting null does nothing, so this can follow the removal of the last class. A later
    // registration would make a new factory.
    delete factory;
    factory = nullptr;
}
}  // namespace detail

}  // namespace pagecontrol
