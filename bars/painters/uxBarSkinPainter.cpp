/*
 * Paints toolbars, menus, status bars, edit-like items and screen tips from the elements of a
 * skin. A method typically fetches the skin through GetSkinInfo, picks an element, drops it with
 * Present if the skin lacks it, and draws it through DrawElement; without an element it hands over
 * to TuxBarPainter's look. Editor buttons, progress bars and size grips go to skinPainterClass_
 * instead. Docked bars are composed off-screen in ComposeBarBackground. The size methods read the
 * same elements as the drawing methods, so a change to one side must be matched on the other.
 */
#include "bars/painters/uxBarSkinPainter.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarDockControl.h"
#include "bars/controls/uxBarHintWindow.h"
#include "bars/controls/uxBarPainterHelpers.h"
#include "bars/controls/uxBarStaticControls.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/drawing/uxBarCanvas.h"
#include "bars/model/manager/uxBarComponents.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/items/uxBarComboItems.h"
#include "bars/model/items/uxBarStaticItems.h"
#include "bars/model/toolbars/uxBars.h"
#include "bars/painters/uxBarOffice11Painter.h"
#include "bars/painters/uxBarStandardPainter.h"

#include "controls/clGeometry.h"
#include "controls/lookandfeel/clExtendedStylePainters.h"
#include "controls/skins/uxSkinInfo.h"
#include "controls/skins/uxSkinsLookAndFeelPainter.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/text/DrawText.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"

#include <algorithm>

namespace bars {
using detail::BarOf;
using detail::BarCanvasTarget;
using detail::FillWithColor;
using detail::HasArea;

namespace {

using controls::TuxSkinElement;
using controls::TuxSkinElementState;

// The binding stands a red-cross placeholder in for an element the skin lacks; bars take their base
// look instead.
TuxSkinElement* Present(TuxSkinElement* element) { return element && element->UsageMark != 2 ? element : nullptr; }

// An edit part's background, with a brush of its own so the canvas's brush and background colour stay as
// the item's caller left them; clNone fills nothing.
void FillEditBack(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect, gui::TColor color)
{
    if (color != gui::clNone) {
        FillWithColor(drawParams.TargetCanvas->GetDCHandle(), rect, color);
    }
}

// A null control counts as not being the main menu, so items without a parent bar take the
// ordinary toolbar's elements.
bool OnMainMenu(TCustomuxBarControl* barControl) { return barControl && barControl->IsMainMenu(); }

// Null both for a null control, since dynamic_cast passes null through, and for a control that is
// not a TuxBarControl. Callers must therefore test the result before they ask for its border
// style.
TuxBar* BarOfControl(TCustomuxBarControl* barControl)
{
    auto* toolbar = dynamic_cast<TuxBarControl*>(barControl);
    return toolbar ? toolbar->Bar() : nullptr;
}

// A docked toolbar with a border is dragged by the grip at its start.
bool ShowsGrip(TCustomuxBarControl* barControl)
{
    // BarOfControl accepts null, so it can run ahead of the null test in the next statement.
    // ComposeBarBackground and DockedBarBorderWidths both ask this function, which keeps the space
    // reserved for the grip in step with its drawing.
    TuxBar* bar = BarOfControl(barControl);
    return barControl && barControl->DockingStyle() != dsNone && bar && bar->BorderStyle() == bbsSingle;
}

// Leaves the control's client area, the items', out of the DC's clipping; frame is the control's window
// rectangle in the DC's coordinates.
void ExcludeClientArea(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& frame)
{
    // Without a window there is no client origin to ask for, and the clipping stays as it was.
    if (!barControl->HandleAllocated()) {
        return;
    }
    win::RECT client = barControl->ClientRect();
    win::POINT origin{};
    win::ClientToScreen(barControl->Handle(), &origin);
    win::RECT window{};
    win::GetWindowRect(barControl->Handle(), &window);
    // Moves the client rectangle from client to DC coordinates by way of the screen. With the
    // window at 100,50, its client origin at 103,60 and frame starting at 0,0, the client area
    // begins at 3,10 in the DC. The clipping is not undone here; that is left to the caller.
    win::OffsetRect(&client, origin.x - window.left + frame.left, origin.y - window.top + frame.top);
    win::ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
}

// One const instance, built on first use, stands for the class itself. Its address stays the same
// for the life of the program, so it can be compared and stored as a class reference, and nobody
// may delete it.
TuxBarPainterClass Prototype()
{
    static const TuxBarSkinPainter prototype;
    return &prototype;
}

}  // namespace

// Hands out the address of the shared prototype; InitializeSkinBarPainter registers it, and Create
// called through it makes the working painters.
TuxBarPainterClass TuxBarSkinPainter::Class() { return Prototype(); }

const classes::TClassInfo& TuxBarSkinPainter::StaticClass()
{
    // Built on the first call, which also makes the base's class info exist before it is linked as
    // the parent.
    static const classes::TClassInfo info("TuxBarSkinPainter", &TuxBarPainter::StaticClass());
    return info;
}

// Acts as a virtual constructor: called on the prototype, it returns a new painter bound to the
// given look-and-feel painter. Nothing is copied from the object it is called on, and the caller
// owns the result.
std::unique_ptr<TuxBarPainter> TuxBarSkinPainter::Create(
    controls::TclCustomLookAndFeelPainterClass skinPainterClass) const
{
    return std::make_unique<TuxBarSkinPainter>(skinPainterClass);
}

// Looks the skin up in the style registry on each call instead of keeping the pointer, so a
// painter follows what is registered at that moment. The result is null without a registry,
// without a painter class, when nothing is registered for that class, or when the registered data
// is not a TuxSkinInfo. Callers treat null as a request for the base look.
controls::TuxSkinInfo* TuxBarSkinPainter::GetSkinInfo() const
{
    controls::TclExtendedStylePainters* registry = controls::clGetStylePainterRegistry();
    classes::TObject* data = nullptr;
    if (!registry || !skinPainterClass_ || !registry->FindPainterData(skinPainterClass_, data)) {
        return nullptr;
    }
    // A checked cast, because the registry hands back a plain TObject; data of another type gives
    // null and with it the base look.
    return dynamic_cast<controls::TuxSkinInfo*>(data);
}

// Elements.

TuxSkinElement* TuxBarSkinPainter::BackgroundElementFor(TCustomuxBarControl* barControl, bool vertical) const
{
    // The tests run from the special to the general: sub-menu, main menu, status bar, and what is
    // left is a toolbar. The vertical flag matters for main menus and toolbars alone. When the
    // skin lacks the vertical element the horizontal one is not used in its place; the result is
    // null and the caller falls back.
    controls::TuxSkinInfo* info = GetSkinInfo();
    if (!info || !barControl) {
        return nullptr;
    }
    if (dynamic_cast<TuxBarSubMenuControl*>(barControl)) {
        return Present(info->BarsPopupMenu);
    }
    if (barControl->IsMainMenu()) {
        return Present(vertical ? info->BarsMainMenuVertical : info->BarsMainMenu);
    }
    if (barControl->IsStatusBar()) {
        return Present(info->BarsStatusBar);
    }
    return Present(vertical ? info->BarsBarVertical : info->BarsBar);
}

TuxSkinElement* TuxBarSkinPainter::GripElementFor(bool isMainMenu, bool vertical) const
{
    // A vertical main menu has no grip element at all, which makes GripAreaSize report 0 for it,
    // so no room is reserved for a grip that would not be drawn.
    controls::TuxSkinInfo* info = GetSkinInfo();
    if (!info) {
        return nullptr;
    }
    if (isMainMenu) {
        return vertical ? nullptr : Present(info->BarsMainMenuDrag);
    }
    return Present(vertical ? info->BarsBarDragGripVertical : info->BarsBarDragGrip);
}

TuxSkinElement* TuxBarSkinPainter::CustomizeElementFor(bool isMainMenu, bool vertical) const
{
    // Only a horizontal main menu has a customise element of its own; a vertical one shares the
    // vertical toolbar's.
    controls::TuxSkinInfo* info = GetSkinInfo();
    if (!info) {
        return nullptr;
    }
    if (isMainMenu && !vertical) {
        return Present(info->BarsMainMenuCustomize);
    }
    return Present(vertical ? info->BarsBarCustomizeVertical : info->BarsBarCustomize);
}

// Picks the element whose text colours suit what lies behind the items. A toolbar without a border
// is not filled with its own element, see FillDockedBarBackground, so its text takes the dock's
// colours. The comparison with BarsBar keeps main menus and status bars out of that rule. The
// horizontal element is asked for whatever the bar's direction, so text colours do not change when
// a bar is docked at a side.
TuxSkinElement* TuxBarSkinPainter::TextElement(TCustomuxBarControl* barControl) const
{
    TuxSkinElement* element = BackgroundElementFor(barControl, false);
    controls::TuxSkinInfo* info = GetSkinInfo();
    TuxBar* bar = BarOfControl(barControl);
    if (info && element && element == Present(info->BarsBar) && bar && bar->BorderStyle() == bbsNone) {
        return Present(info->BarsDock);
    }
    return element;
}

bool TuxBarSkinPainter::DrawElement(TuxSkinElement* element, win::HDC dc, TuxSkinElementState state, int imageIndex,
                                    const win::RECT& rect) const
{
    // The result tells whether the element exists, not whether pixels were drawn. False asks the
    // caller to paint its fallback; an empty rectangle returns true, because then there is nothing
    // for a fallback to paint either.
    if (!element) {
        return false;
    }
    if (!HasArea(rect)) {
        return true;
    }
    // Keeps the index within the images the element has: with 3 images, index 6 becomes 2. The
    // inner max covers an element with no images, where the upper bound would be -1 and std::clamp
    // must not get a bound below its lower one.
    const int index = std::clamp(imageIndex, 0, std::max(0, element->ImageCount() - 1));
    // A state the skin has no picture for is drawn as normal, so callers may ask for states such
    // as esHotCheck without checking first.
    const TuxSkinElementState drawn = element->Image().States().Contains(state) ? state : controls::esNormal;
    const BarCanvasTarget target(dc);
    element->DrawElement(dc, rect, index, drawn);
    return true;
}

// Shows an element's middle without its borders: the element is drawn larger by its content
// offsets and cut at rect. For rect 10,10,50,30 and offsets 2,3,2,3 it is drawn into 8,7,52,33, so
// the borders fall outside the clip.
bool TuxBarSkinPainter::DrawElementEnlarged(TuxSkinElement* element, win::HDC dc, TuxSkinElementState state,
                                            const win::RECT& rect) const
{
    if (!element) {
        return false;
    }
    const win::RECT& offset = element->ContentOffset().Rect();
    const win::RECT grown{rect.left - offset.left, rect.top - offset.top, rect.right + offset.right,
                          rect.bottom + offset.bottom};
    const BarCanvasTarget target(dc);
    // Without this clip the borders in the grown margin would be painted over the neighbouring
    // items.
    win::IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    return DrawElement(element, dc, state, 0, grown);
}

// The counterpart of DrawElementEnlarged: the element keeps its size, and the area inside its
// content offsets is clipped out. With rect 0,0,100,20 and offsets of 2 on each side, the pixels
// in 2,2,98,18 stay as they were.
bool TuxBarSkinPainter::DrawElementFrame(TuxSkinElement* element, win::HDC dc, TuxSkinElementState state,
                                         const win::RECT& rect) const
{
    if (!element) {
        return false;
    }
    const win::RECT& offset = element->ContentOffset().Rect();
    const BarCanvasTarget target(dc);
    win::ExcludeClipRect(dc, rect.left + offset.left, rect.top + offset.top, rect.right - offset.right,
                         rect.bottom - offset.bottom);
    return DrawElement(element, dc, state, 0, rect);
}

// The minimum size set in the skin wins as soon as one of its two values is not zero, and it is
// then returned whole: a minimum of 0 by 5 gives a width of 0, not the image's. Only a 0 by 0
// minimum leads to the size of a single image. A null element measures 0 by 0.
win::SIZE TuxBarSkinPainter::GetElementSize(TuxSkinElement* element)
{
    if (!element) {
        return {0, 0};
    }
    const win::SIZE min = element->MinSize().Size();
    if (min.cx != 0 || min.cy != 0) {
        return min;
    }
    return element->GetSingleImageSize();
}

// Reads an optional property by name; clDefault stands for a skin without a separate hot text
// colour. ItemTextColorForState and ItemDrawnSelectedByPainter both test for that value.
gui::TColor TuxBarSkinPainter::GetHotTextColor(TuxSkinElement* element)
{
    auto* property = element ? dynamic_cast<controls::TuxSkinColor*>(element->LookupProperty("TextColorHot")) : nullptr;
    return property ? property->Value() : gui::clDefault;
}

// In menus only the enabled state counts. Elsewhere an unselected button gets esChecked, because
// the callers come here unselected only for a button that is down. For a selected button the down
// state is tested before the pressed one, so a checked button keeps its own pair of pictures.
TuxSkinElementState TuxBarSkinPainter::ButtonStateFor(const TuxBarButtonLikeControlDrawParams& drawParams)
{
    if (drawParams.PaintKind == ipkMenu) {
        return drawParams.ShowEnabled ? controls::esHot : controls::esDisabled;
    }
    if (!drawParams.ShowSelected) {
        return controls::esChecked;
    }
    if (drawParams.ButtonDown) {
        return drawParams.ButtonPressed ? controls::esCheckPressed : controls::esHotCheck;
    }
    return drawParams.ButtonPressed ? controls::esPressed : controls::esHot;
}

// The same choice as in ButtonStateFor, made from separate flags and with one difference: a
// pressed button whose drop-down is open shows as hot, not pressed. DrawGlyphFrame calls it only
// when selected or down is set, so not selected means down.
TuxSkinElementState TuxBarSkinPainter::GlyphFrameState(bool selected, bool down, bool pressed, bool droppedDown)
{
    if (!selected) {
        return controls::esChecked;
    }
    if (down) {
        return pressed ? controls::esCheckPressed : controls::esHotCheck;
    }
    return pressed && !droppedDown ? controls::esPressed : controls::esHot;
}

// Translates the number of a bar element state into a skin state. Values other than 1, 2 and 4,
// zero included, give esActive. DrawMDIChildButton casts the bar state to int for this, so
// renumbering that enumeration would change the pictures shown.
TuxSkinElementState TuxBarSkinPainter::MDIButtonState(int painterState)
{
    switch (painterState) {
    case 1:
        return controls::esDisabled;
    case 2:
        return controls::esHot;
    case 4:
        return controls::esPressed;
    default:
        return controls::esActive;
    }
}

// Metrics.

// Glyphless edits and progress items line their captions up with the menu captions as in Office 2003.
int TuxBarSkinPainter::EditCaptionIndentNoGlyph(const TuxBarItemControlDrawParams& drawParams) const
{
    return TuxBarOffice11Painter::CaptionIndentNoGlyph(*this, drawParams);
}

// The indent is computed by the Office 2003 painter's static function, which is handed this
// painter along with the draw parameters.
int TuxBarSkinPainter::ProgressCaptionIndent(const TuxBarItemControlDrawParams& drawParams) const
{
    return TuxBarOffice11Painter::ProgressIndent(*this, drawParams);
}

int TuxBarSkinPainter::DetachCaptionHeight(TuxBarSubMenuControl* subMenu) const
{
    // One pixel more than the sub-menu's own caption size. The sub-menu must not be null here.
    return subMenu->DetachCaptionSize() + 1;
}

void TuxBarSkinPainter::DetachCaptionInsets(TuxBarSubMenuControl*, win::RECT& rect) const
{
    // Negative amounts shrink the rectangle on each side: 0,0,40,12 becomes 2,2,38,10.
    win::InflateRect(&rect, -2, -2);
}

// Measures the horizontal toolbar's grip, whatever bar is being laid out; GripAreaSize is the one
// that knows the bar. Without a skin or a grip element the size is 0.
int TuxBarSkinPainter::GripBarSize() const { return GetElementSize(GripElementFor(false, false)).cx; }

// The room the grip takes along the bar. Whether there is a grip depends on the element for the
// bar's real direction, but its size is read from the horizontal element's width. That one number
// serves as a width in horizontal bars and as a height in vertical ones.
int TuxBarSkinPainter::GripAreaSize(TCustomuxBarControl* barControl) const
{
    if (!barControl) {
        return 0;
    }
    const bool isMainMenu = barControl->IsMainMenu();
    if (!GripElementFor(isMainMenu, barControl->IsVertical())) {
        return 0;
    }
    return GetElementSize(GripElementFor(isMainMenu, false)).cx;
}

int TuxBarSkinPainter::SeparatorSize() const
{
    controls::TuxSkinInfo* info = GetSkinInfo();
    TuxSkinElement* element = info ? Present(info->BarsBarSeparator) : nullptr;
    // The width of the horizontal toolbar's separator serves for both directions; DrawBarSeparator
    // picks the element by the line's direction.
    return element ? GetElementSize(element).cx : TuxBarPainter::SeparatorSize();
}

int TuxBarSkinPainter::SubMenuSeparatorHeight() const
{
    controls::TuxSkinInfo* info = GetSkinInfo();
    TuxSkinElement* element = info ? Present(info->BarsPopupMenuSeparator) : nullptr;
    // CalcSubMenuSeparatorRect reserves this height above an item. SeparatorLineThickness reads
    // the same element, so with a skin the line fills the reserved height exactly.
    return element ? GetElementSize(element).cy : TuxBarPainter::SubMenuSeparatorHeight();
}

int TuxBarSkinPainter::SeparatorLineThickness() const
{
    controls::TuxSkinInfo* info = GetSkinInfo();
    TuxSkinElement* element = info ? Present(info->BarsPopupMenuSeparator) : nullptr;
    // Must stay equal to what SubMenuSeparatorHeight returns for a skin, as
    // DrawSubMenuGroupSeparator measures the line up from the bottom of the separator's rectangle.
    return element ? GetElementSize(element).cy : TuxBarPainter::SeparatorLineThickness();
}

// The main menu bar's mark is its own customise element.
int TuxBarSkinPainter::MarkButtonSize(TCustomuxBarControl* barControl) const
{
    // The horizontal element is measured even for a vertical bar, where its width becomes the
    // mark's extent along the bar. A null control is measured as an ordinary toolbar.
    TuxSkinElement* element = CustomizeElementFor(barControl && barControl->IsMainMenu(), false);
    return element ? GetElementSize(element).cx : TuxBarPainter::MarkButtonSize(barControl);
}

void TuxBarSkinPainter::CalcSubMenuMarkSizes(controls::TclCanvas* canvas, int textSize, int& markSize,
                                             int& arrowWidth) const
{
    // The base goes first because only the mark size is replaced below; the arrow width stays as
    // the base computed it.
    TuxBarPainter::CalcSubMenuMarkSizes(canvas, textSize, markSize, arrowWidth);
    controls::TuxSkinInfo* info = GetSkinInfo();
    if (TuxSkinElement* expand = info ? Present(info->BarsPopupMenuExpandButton) : nullptr) {
        markSize = GetElementSize(expand).cy;
    }
}

void TuxBarSkinPainter::SizeGripSize(TCustomuxBarControl* barControl, win::SIZE& size) const
{
    // The grip's size comes from the look-and-feel painter, so this asks for skinPainterClass_ and
    // not for the skin's elements. PaintSizeGrip makes the same test, which keeps size and picture
    // from the same source.
    if (!skinPainterClass_) {
        TuxBarPainter::SizeGripSize(barControl, size);
        return;
    }
    skinPainterClass_->SizeGripExtent(size);
}

void TuxBarSkinPainter::SizeGripMargins(TuxBarMargins& margins) const
{
    controls::TuxSkinInfo* info = GetSkinInfo();
    TuxSkinElement* element = info ? Present(info->BarsStatusBar) : nullptr;
    if (!element) {
        TuxBarPainter::SizeGripMargins(margins);
        return;
    }
    // The status bar element's content offsets. CalcMarkRectInClient widens the mark of a docked
    // status bar by these same margins.
    margins = element->ContentOffset().Rect();
}

// The borders are the content offsets of the element that paints the bar. The direction comes from
// dockingStyle and not from the control, so the offsets can be asked for a side the bar is not
// docked at. Without a bar, a control or an element they are zero; the base's widths are not used.
void TuxBarSkinPainter::DockedBarBorderOffsets(TuxBar* bar, TuxBarDockingStyle dockingStyle,
                                               TuxBarMargins& offsets) const
{
    TCustomuxBarControl* control = bar ? bar->Control() : nullptr;
    const bool vertical = dockingStyle == dsLeft || dockingStyle == dsRight;
    TuxSkinElement* element = BackgroundElementFor(control, vertical);
    offsets = element ? element->ContentOffset().Rect() : win::RECT{};
}

void TuxBarSkinPainter::DockedBarBorderWidths(TCustomuxBarControl* barControl, TuxBarMargins& widths) const
{
    // A null control is treated as docked at the top, which gives zero widths because there is no
    // bar either.
    DockedBarBorderOffsets(BarOfControl(barControl), barControl ? barControl->DockingStyle() : dsTop, widths);
    // The grip lies at the start of the bar, so its size joins the left border of a horizontal bar
    // or the top border of a vertical one. With offsets of 2 on each side and a grip of 7, the
    // left width becomes 9 and the other three stay 2.
    if (!ShowsGrip(barControl)) {
        return;
    }
    (barControl->IsVertical() ? widths.top : widths.left) += GripAreaSize(barControl);
}

// The distance from an edit part's edge to its inner area. DrawEditFrame draws its line one pixel
// outside that area, so the line lies on the part's edge in a toolbar and three pixels in from it
// in a menu.
void TuxBarSkinPainter::EditFrameOffsets(ItemPaintKind paintKind, TuxBarMargins& offsets) const
{
    // Outside menus the frame is the flat look's one pixel.
    const int offset = paintKind == ipkMenu ? 4 : 1;
    offsets = {offset, offset, offset, offset};
}

// The frame distances with nothing at the left, so in a menu they are 0,4,4,4 and elsewhere
// 0,1,1,1. DrawColorBoxFrame therefore fills right up to the left edge.
void TuxBarSkinPainter::CustomColorButtonIndents(ItemPaintKind paintKind, TuxBarMargins& indents) const
{
    EditFrameOffsets(paintKind, indents);
    indents.left = 0;
}

// No paint kind is passed in, so the toolbar's distances serve in menus as well: 0 at the left and
// 1 on the other sides.
void TuxBarSkinPainter::SpinButtonIndents(TuxBarMargins& indents) const
{
    EditFrameOffsets(ipkToolbar, indents);
    indents.left = 0;
}

void TuxBarSkinPainter::StaticBorderWidths(TCustomuxBarControl* barControl, TuxBarStaticBorderStyle borderStyle,
                                           TuxBarMargins& widths) const
{
    controls::TuxSkinInfo* info = GetSkinInfo();
    TuxSkinElement* element = info ? Present(info->BarsLinkStatic) : nullptr;
    // Only statics on a status bar have skin borders, and there the border style has no say in the
    // widths. DrawStaticBorder cuts its content by the same offsets; the two must agree or the
    // text would run into the border.
    if (barControl && barControl->IsStatusBar() && element) {
        widths = element->ContentOffset().Rect();
        return;
    }
    TuxBarPainter::StaticBorderWidths(barControl, borderStyle, widths);
}

gui::TColor TuxBarSkinPainter::ScreenTipDescriptionColor() const
{
    // The skin keeps this colour as an object that may be absent, so the object is tested as well
    // as the skin. ScreenTipTitleColor does the same with its own colour.
    controls::TuxSkinInfo* info = GetSkinInfo();
    return info && info->BarsScreenTipWindowScreenTipItem ? info->BarsScreenTipWindowScreenTipItem->Value()
                                                          : TuxBarPainter::ScreenTipDescriptionColor();
}

gui::TColor TuxBarSkinPainter::ScreenTipTitleColor() const
{
    controls::TuxSkinInfo* info = GetSkinInfo();
    return info && info->BarsScreenTipWindowScreenTipTitleItem ? info->BarsScreenTipWindowScreenTipTitleItem->Value()
                                                               : TuxBarPainter::ScreenTipTitleColor();
}

int TuxBarSkinPainter::ScreenTipFooterLineHeight() const
{
    controls::TuxSkinInfo* info = GetSkinInfo();
    TuxSkinElement* element = info ? Present(info->BarsScreenTipSeparator) : nullptr;
    // Takes the image's own height and, unlike GetElementSize, ignores a minimum size set in the
    // skin.
    return element ? element->GetSingleImageSize().cy : TuxBarPainter::ScreenTipFooterLineHeight();
}

gui::TColor TuxBarSkinPainter::DateNavigatorTitleColor() const
{
    controls::TuxSkinInfo* info = GetSkinInfo();
    TuxSkinElement* element = info ? Present(info->BarsFloatBar) : nullptr;
    // The floating bar's fill colour, the same one FillFloatingCaption paints captions with.
    return element ? element->Color() : TuxBarPainter::DateNavigatorTitleColor();
}

// Text colours.

gui::TColor TuxBarSkinPainter::ItemTextColorForState(TuxBarItemControl* itemControl, bool selected, bool flat) const
{
    // An item may have no parent bar; then no element is found and the base chooses the colour.
    TCustomuxBarControl* bar = itemControl ? itemControl->ParentBarControl() : nullptr;
    TuxSkinElement* text = BackgroundElementFor(bar, false) ? TextElement(bar) : nullptr;
    if (!text) {
        return TuxBarPainter::ItemTextColorForState(itemControl, selected, flat);
    }
    const gui::TColor hot = GetHotTextColor(text);
    // The hot colour needs both a selected item and a skin that defines one; otherwise a selected
    // item keeps the normal text colour.
    return selected && hot != gui::clDefault ? hot : text->TextColor();
}

// True just where ItemTextColorForState has a separate colour for selected items. The two use the
// same element and the same test, and must be changed together.
bool TuxBarSkinPainter::ItemDrawnSelectedByPainter(TuxBarItemControl* itemControl) const
{
    TCustomuxBarControl* bar = itemControl ? itemControl->ParentBarControl() : nullptr;
    TuxSkinElement* text = BackgroundElementFor(bar, false) ? TextElement(bar) : nullptr;
    return text && GetHotTextColor(text) != gui::clDefault;
}

void TuxBarSkinPainter::DisabledItemTextColors(TuxBarItemControl* itemControl, bool selected, gui::TColor& textColor,
                                               gui::TColor& shadowColor, bool flat) const
{
    controls::TuxSkinInfo* info = GetSkinInfo();
    if (!info || !info->BarsDisabledTextColor) {
        TuxBarPainter::DisabledItemTextColors(itemControl, selected, textColor, shadowColor, flat);
        return;
    }
    textColor = info->BarsDisabledTextColor->Value();
    // Shadow and text get the same colour, so a disabled caption shows no contrasting etched edge.
    // Neither the selection nor the flat flag matters once the skin gives a colour.
    shadowColor = textColor;
}

gui::TColor TuxBarSkinPainter::FloatingCaptionTextColor(TCustomuxBarControl* barControl) const
{
    controls::TuxSkinInfo* info = GetSkinInfo();
    TuxSkinElement* element = info ? Present(info->BarsFloatBar) : nullptr;
    // Taken from the element whose colour fills the caption, so text and background come from the
    // same skin part.
    return element ? element->TextColor() : TuxBarPainter::FloatingCaptionTextColor(barControl);
}

// Toolbars.

void TuxBarSkinPainter::FillDockedBarBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                                const win::RECT& originRect, win::HBRUSH brush,
                                                gui::TColor color) const
{
    TuxBar* bar = BarOfControl(barControl);
    TuxDockControl* dock = barControl ? barControl->DockControl() : nullptr;
    // Leaves to the base the bars that do not wear their own element: toolbars without a border
    // and bars on a dock with a background bitmap, besides bars the skin has no element for and
    // empty rectangles.
    if (!barControl || !HasArea(rect) || !BackgroundElementFor(barControl, barControl->IsVertical()) ||
        (bar && bar->BorderStyle() == bbsNone) || (dock && dock->HasBackgroundBitmap())) {
        TuxBarPainter::FillDockedBarBackground(barControl, dc, rect, originRect, brush, color);
        return;
    }
    // Toolbars fill their client's backgrounds in client coordinates; the look is composed over the whole
    // window, grip and borders included, so the client's part lies further by the client's offset.
    win::POINT client{};
    barControl->GetClientOffset(client);
    ComposeBarBackground(barControl, dc, rect, client, brush, color);
}

// Draws the borders, grip and mark of a docked bar; rect is the control's window rectangle in the
// DC's coordinates. It composes the same picture as the client's background does, so borders and
// client join without a seam.
void TuxBarSkinPainter::DrawDockedBarFrame(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const
{
    if (!barControl || !HasArea(rect) || !BackgroundElementFor(barControl, barControl->IsVertical())) {
        TuxBarPainter::DrawDockedBarFrame(barControl, dc, rect);
        return;
    }
    // The frame alone: the mark's repaint sends it without a client paint after it, and the items must
    // stay as they are.
    const int saved = win::SaveDC(dc);
    // The excluded client area would stay in the DC's clipping for later drawing; the guard puts
    // the old state back on whatever way the function ends.
    const rtl::ScopeExit restore([dc, saved] { win::RestoreDC(dc, saved); });
    ExcludeClientArea(barControl, dc, rect);
    // The offset is zero because rect is in window coordinates already, unlike the client
    // rectangles that FillDockedBarBackground passes.
    ComposeBarBackground(barControl, dc, rect, win::POINT{0, 0}, barControl->DefaultBarBrush(), gui::clNone);
}

// Builds a bar's background in a memory bitmap and copies it to the DC in one step, so the layers
// are not seen one after another. rect is in the DC's coordinates and windowOffset is what must be
// added to reach the control's. The layers are the base background, the skin element and, for a
// whole bar, the grip and the mark.
void TuxBarSkinPainter::ComposeBarBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                             const win::POINT& windowOffset, win::HBRUSH brush,
                                             gui::TColor color) const
{
    // Only the control's own area is ever composed, whatever the rectangle asks for.
    const win::RECT whole{0, 0, std::max(0, barControl->Width()), std::max(0, barControl->Height())};
    win::RECT asked = rect;
    // From here on the control's coordinates count. A client rectangle 0,0,20,20 with an offset of
    // 9,2 becomes 9,2,29,22, and the final copy subtracts the offset again.
    win::OffsetRect(&asked, windowOffset.x, windowOffset.y);
    win::RECT part{};
    // IntersectRect reports an empty overlap with zero; leaving here also avoids creating a bitmap
    // without an area.
    if (!win::IntersectRect(&part, &asked, &whole)) {
        return;
    }
    // Composed over the part asked for only, in the control's coordinates: an item's or a border's
    // background costs its own pixels, not the whole bar's.
    const int width = part.right - part.left;
    const int height = part.bottom - part.top;
    const win::HDC memory = win::CreateCompatibleDC(dc);
    // Made compatible with the target and not with the memory DC: a fresh memory DC holds a
    // monochrome bitmap, and a bitmap made from it would be monochrome too.
    const win::HBITMAP bitmap = win::CreateCompatibleBitmap(dc, width, height);
    const win::HGDIOBJ previous = win::SelectObject(memory, bitmap);
    // Maps the part's top left corner to the bitmap's first pixel, so the drawing below can use
    // the control's coordinates unchanged although the bitmap holds just the part.
    win::SetWindowOrgEx(memory, part.left, part.top, nullptr);
    // The brush origin is counted in device pixels, hence the minus signs. For a part starting at
    // 9 the origin is -9, which is the control's own 0, so a patterned brush continues across
    // separately painted parts.
    win::SetBrushOrgEx(memory, -part.left, -part.top, nullptr);
    // The base layer lies under the element and shows where the element leaves pixels open. The
    // call names the base class on purpose: this class's own FillBarBackground would draw the
    // floating bar's element.
    TuxBarPainter::FillBarBackground(barControl, memory, whole, whole, brush, color);
    const bool vertical = barControl->IsVertical();
    // Drawn over the whole control even when a part is wanted. The element is stretched for the
    // full bar, and the bitmap's bounds cut off the rest; drawing it into the part would squeeze
    // the whole picture into it.
    DrawElement(BackgroundElementFor(barControl, vertical), memory, controls::esNormal, 0, whole);
    // Grip and mark belong to a paint of the complete bar. A request for a smaller part, such as
    // an item's background, gets the background layers alone.
    const bool fullPaint = part.left == whole.left && part.top == whole.top && part.right == whole.right &&
                           part.bottom == whole.bottom;
    if (fullPaint && ShowsGrip(barControl)) {
        const int grip = GripAreaSize(barControl);
        // Cuts the bar down to the grip at its start. With a grip of 7, a horizontal bar
        // 0,0,300,26 gives 0,0,7,26 and a vertical bar 0,0,26,300 gives 0,0,26,7.
        win::RECT gripRect = whole;
        (vertical ? gripRect.bottom : gripRect.right) = (vertical ? whole.top : whole.left) + grip;
        DrawElement(GripElementFor(barControl->IsMainMenu(), vertical), memory, controls::esNormal, 0, gripRect);
    }
    if (fullPaint && barControl->IsMarkVisible()) {
        win::RECT mark{};
        barControl->GetMarkRect(mark);
        DrawMarkGlyphs(barControl, memory, mark);
    }
    // The target position goes back to the DC's coordinates by taking the offset off. The source
    // position is part.left and part.top, not 0,0, because the window origin set above applies to
    // the memory DC when it is read as well.
    win::BitBlt(dc, part.left - windowOffset.x, part.top - windowOffset.y, width, height, memory, part.left,
                part.top, win::SRCCOPY);
    // A bitmap cannot be deleted while it is selected into a DC, so it has to come out before the
    // DC is deleted.
    uxBarSelectBackAndDelete(memory, previous);
    win::DeleteDC(memory);
}

// Fills a bar with the floating bar's element. The element is laid over the whole client rectangle
// and cut at rect, so backgrounds painted item by item fit together into one picture. Docks with
// their own bitmap keep the base look.
void TuxBarSkinPainter::FillBarBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                          const win::RECT& originRect, win::HBRUSH brush, gui::TColor color) const
{
    controls::TuxSkinInfo* info = GetSkinInfo();
    TuxSkinElement* floatBar = info ? Present(info->BarsFloatBar) : nullptr;
    TuxDockControl* dock = barControl ? barControl->DockControl() : nullptr;
    if (!floatBar || !barControl || !HasArea(rect) || (dock && dock->HasBackgroundBitmap())) {
        TuxBarPainter::FillBarBackground(barControl, dc, rect, originRect, brush, color);
        return;
    }
    const BarCanvasTarget target(dc);
    win::IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    DrawElement(floatBar, dc, controls::esNormal, 0, barControl->ClientRect());
}

void TuxBarSkinPainter::FillBarBitmapBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                                const win::RECT& originRect, const win::RECT& boundsRect,
                                                win::HBRUSH brush, gui::TColor color) const
{
    // The base paints the bitmap first and the status bar's element goes over it. The result of
    // DrawElement can be dropped: if the element is missing, the base's picture is already there.
    TuxBarPainter::FillBarBitmapBackground(barControl, dc, rect, originRect, boundsRect, brush, color);
    controls::TuxSkinInfo* info = GetSkinInfo();
    DrawElement(info ? Present(info->BarsStatusBar) : nullptr, dc, controls::esNormal, 0, rect);
}

void TuxBarSkinPainter::FillSizeGripStrip(TCustomuxBarControl* barControl, win::HDC dc, win::HBRUSH brush,
                                          const win::RECT& rect) const
{
    controls::TuxSkinInfo* info = GetSkinInfo();
    // Only the status bar's border is drawn, and the inside of the strip keeps its pixels. A false
    // result means that the element is missing, and the base then fills the strip.
    if (!DrawElementFrame(info ? Present(info->BarsStatusBar) : nullptr, dc, controls::esNormal, rect)) {
        TuxBarPainter::FillSizeGripStrip(barControl, dc, brush, rect);
    }
}

void TuxBarSkinPainter::DrawBarSeparator(TCustomuxBarControl* barControl, win::HDC dc, TuxBarSeparatorLine line,
                                         win::HBRUSH brush, const win::RECT& rect) const
{
    controls::TuxSkinInfo* info = GetSkinInfo();
    // The horizontal toolbar's element stands upright between its buttons.
    TuxSkinElement* element =
        info ? Present(line == slVertical ? info->BarsBarSeparator : info->BarsBarSeparatorVertical) : nullptr;
    if (!element || !HasArea(rect)) {
        TuxBarPainter::DrawBarSeparator(barControl, dc, line, brush, rect);
        return;
    }
    // The bar's background is painted first so that it shows wherever the element has see-through
    // pixels. Without a control there is no background to ask for and the element is drawn alone.
    if (barControl) {
        barControl->FillBackground(dc, rect, false, gui::clNone, brush);
    }
    DrawElement(element, dc, controls::esNormal, 0, rect);
}

// The mark's state is ignored because the background is the same in each; DrawMarkGlyphs shows the
// state in its picture.
void TuxBarSkinPainter::DrawMarkBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                           TuxBarElementState) const
{
    if (barControl && HasArea(rect)) {
        barControl->FillBackground(dc, rect, false, gui::clNone, barControl->DefaultBarBrush());
    }
}

void TuxBarSkinPainter::DrawMarkGlyphs(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const
{
    TuxSkinElement* element =
        barControl ? CustomizeElementFor(barControl->IsMainMenu(), barControl->IsVertical()) : nullptr;
    if (!element) {
        TuxBarPainter::DrawMarkGlyphs(barControl, dc, rect);
        return;
    }
    // barControl is not null here: a null control gives no element, and the method has returned by
    // then.
    const std::uint8_t state = barControl->GetMarkState();
    // A pressed mark looks like a hot one. The unqualified names are the bars' own states, which
    // the mark's state is given in, while the controls names are the skin's; the two enumerations
    // must not be mixed up.
    DrawElement(element, dc, state == esHot || state == esPressed ? controls::esHot : controls::esNormal, 0, rect);
}

void TuxBarSkinPainter::AdjustFloatingCaptionText(TCustomuxBarControl*, int& textLeft, win::RECT&) const
{
    // The text already ends at the close button's left edge, where the caption drawing put it.
    textLeft += 2;
}

void TuxBarSkinPainter::FillDockBackground(TuxDockControl* dockControl, win::HDC dc, const win::RECT& rect,
                                           const win::RECT& originRect, const win::RECT& boundsRect,
                                           win::HBRUSH brush, gui::TColor color) const
{
    controls::TuxSkinInfo* info = GetSkinInfo();
    TuxSkinElement* element = info ? Present(info->BarsDock) : nullptr;
    // Both rectangles need an area: rect for the copy, and boundsRect because the dock's bitmap
    // takes its size from it.
    if (!element || !dockControl || !HasArea(rect) || !HasArea(boundsRect)) {
        TuxBarPainter::FillDockBackground(dockControl, dc, rect, originRect, boundsRect, brush, color);
        return;
    }
    // The whole dock is drawn once into the dock's own bitmap, which it empties when its size changes.
    gui::TBitmap* background = dockControl->SkinBackground();
    const int width = boundsRect.right - boundsRect.left;
    const int height = boundsRect.bottom - boundsRect.top;
    // The dock's bitmap serves as a cache, and its size is the one test for whether it is still
    // good. Later paints of the same dock cost a copy and no stretching.
    if (background->Width() != width || background->Height() != height) {
        background->SetSize(width, height);
        DrawElement(element, background->Canvas()->Handle(), controls::esNormal, 0, {0, 0, width, height});
    }
    // rect says where to paint in the DC and originRect where that spot lies in the dock. With
    // bounds starting at 0 and an origin of 40, the copy reads from x 40 even if rect starts at 0,
    // so a control on the dock continues the dock's picture.
    win::BitBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                background->Canvas()->Handle(), originRect.left - boundsRect.left, originRect.top - boundsRect.top,
                win::SRCCOPY);
}

void TuxBarSkinPainter::FillFloatingCaption(TCustomuxBarControl* barControl, win::HDC dc, win::HBRUSH brush,
                                            const win::RECT& rect) const
{
    controls::TuxSkinInfo* info = GetSkinInfo();
    TuxSkinElement* element = info ? Present(info->BarsFloatBar) : nullptr;
    if (!element) {
        TuxBarPainter::FillFloatingCaption(barControl, dc, brush, rect);
        return;
    }
    // Captions get the element's plain colour and not its picture. The brush passed in is not
    // used, which lets the caption buttons below call this method with a null brush.
    FillWithColor(dc, rect, element->Color());
}

// Draws a button face and then its glyph over it, both in the same state. False means the skin has
// no button face and nothing was drawn, so the caller can draw the base's button. A missing glyph
// element does not change the result.
bool TuxBarSkinPainter::DrawCaptionButton(win::HDC dc, const win::RECT& rect, int glyphIndex,
                                          TuxSkinElementState state) const
{
    controls::TuxSkinInfo* info = GetSkinInfo();
    TuxSkinElement* button = info ? Present(info->DockingDockWindowButton) : nullptr;
    if (!DrawElement(button, dc, state, 0, rect)) {
        return false;
    }
    // info is not null here: without a skin there is no button element, and the method has
    // returned already. DrawElement limits glyphIndex to the images the glyph element has.
    DrawElement(Present(info->DockingDockWindowButtonGlyphs), dc, state, glyphIndex, rect);
    return true;
}

namespace {

// Turns the bars' states into the skin's. States other than hot and pressed give esActive, so the
// floating caption's buttons have no disabled picture.
TuxSkinElementState CaptionButtonState(TuxBarElementState state)
{
    switch (state) {
    case esHot:
        return controls::esHot;
    case esPressed:
        return controls::esPressed;
    default:
        return controls::esActive;
    }
}

}  // namespace

void TuxBarSkinPainter::DrawFloatingCloseButton(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                                TuxBarElementState state) const
{
    if (!HasArea(rect)) {
        return;
    }
    // The button face need not cover its rectangle, and an earlier state may still show there, so
    // the caption colour is painted first.
    FillFloatingCaption(barControl, dc, nullptr, rect);
    // The glyph is image 2 of the skin's glyph element; the floating caption's mark uses image 6
    // of the same element.
    if (!DrawCaptionButton(dc, rect, 2, CaptionButtonState(state))) {
        TuxBarPainter::DrawFloatingCloseButton(barControl, dc, rect, state);
    }
}

void TuxBarSkinPainter::DrawFloatingCaptionMark(TCustomuxBarControl* barControl, win::HDC dc,
                                                const win::RECT& rect) const
{
    if (!barControl || !HasArea(rect)) {
        return;
    }
    FillFloatingCaption(barControl, dc, nullptr, rect);
    // The mark's state is read from the control, whereas the close button gets its state as an
    // argument.
    if (!DrawCaptionButton(dc, rect, 6, CaptionButtonState(TuxBarElementState(barControl->GetMarkState())))) {
        TuxBarPainter::DrawFloatingCaptionMark(barControl, dc, rect);
    }
}

void TuxBarSkinPainter::DrawMDIChildButton(TCustomuxBarControl* barControl, int button, const win::RECT& rect,
                                           TuxBarElementState state) const
{
    if (!barControl || !HasArea(rect) || !GetSkinInfo()) {
        TuxBarPainter::DrawMDIChildButton(barControl, button, rect, state);
        return;
    }
    const win::HDC dc = barControl->GetCanvas()->GetDCHandle();
    barControl->FillBackground(dc, rect, false, gui::clNone, barControl->DefaultBarBrush());
    // The button's number is used directly as the image index in the glyph element, so the
    // numbering of the buttons and the order of the skin's images depend on each other.
    DrawCaptionButton(dc, rect, button, MDIButtonState(int(state)));
}

void TuxBarSkinPainter::DrawFloatingCaption(TCustomuxBarControl* barControl, win::HDC dc, win::HBRUSH,
                                            const win::RECT& windowRect, const win::RECT& captionRect) const
{
    controls::TuxSkinInfo* info = GetSkinInfo();
    TuxSkinElement* element = info ? Present(info->BarsFloatBar) : nullptr;
    if (!element) {
        TuxBarPainter::DrawFloatingCaption(barControl, dc, nullptr, windowRect, captionRect);
        return;
    }
    const detail::OwnSolidBrush brush(element->Color());
    // The base still does the layout and the drawing; just the brush is the skin's. The brush
    // object must live until this call returns, as the base works with its bare handle.
    TuxBarPainter::DrawFloatingCaption(barControl, dc, brush.Handle(), windowRect, captionRect);
}

// Takes the base's mark rectangle and lets it run over the skin's borders across the bar, moving
// it along the bar by the start border. With offsets 2,3,4,5, a horizontal bar's mark 180,0,192,20
// becomes 182,-3,194,25. The negative top is intended, as it reaches out of the client area into
// the border.
void TuxBarSkinPainter::CalcMarkRectInClient(TCustomuxBarControl* barControl, win::RECT& rect) const
{
    TuxBarPainter::CalcMarkRectInClient(barControl, rect);
    // A floating bar shows its mark in the caption and has no docked borders, so the base's
    // rectangle stands.
    if (!barControl || barControl->DockingStyle() == dsNone) {
        return;
    }
    // On a status bar the mark is not moved: it grows over the top, right and bottom borders and
    // keeps its left edge.
    if (barControl->IsStatusBar()) {
        TuxBarMargins margins{};
        SizeGripMargins(margins);
        rect.top -= margins.top;
        rect.right += margins.right;
        rect.bottom += margins.bottom;
        return;
    }
    TuxBarMargins offsets{};
    DockedBarBorderOffsets(BarOfControl(barControl), barControl->DockingStyle(), offsets);
    // In a vertical bar the roles of the sides change: the top border moves the mark, and the left
    // and right borders widen it.
    if (barControl->IsVertical()) {
        win::OffsetRect(&rect, 0, offsets.top);
        rect.left -= offsets.left;
        rect.right += offsets.right;
    } else {
        win::OffsetRect(&rect, offsets.left, 0);
        rect.top -= offsets.top;
        rect.bottom += offsets.bottom;
    }
}

void TuxBarSkinPainter::CalcBarMarkRect(TCustomuxBarControl* barControl, win::RECT& rect) const
{
    TuxBar* bar = BarOfControl(barControl);
    // Also taken for a null control, which gives no bar; CalcMarkRectInClient copes with null.
    if (!bar || bar->BorderStyle() != bbsNone) {
        CalcMarkRectInClient(barControl, rect);
        return;
    }
    // A toolbar without a border has no frame for the mark to cover, so the mark is moved and not
    // widened. With a left offset of 2 and a top one of 3, 180,0,192,20 becomes 182,3,194,23.
    TuxBarPainter::CalcMarkRectInClient(barControl, rect);
    if (!barControl->IsStatusBar()) {
        TuxBarMargins offsets{};
        DockedBarBorderOffsets(bar, barControl->DockingStyle(), offsets);
        win::OffsetRect(&rect, offsets.left, offsets.top);
    }
}

// The mark reaches over the bar's borders, see CalcMarkRectInClient, so the frame has to be
// repainted with it.
void TuxBarSkinPainter::RepaintBarMark(TCustomuxBarControl* barControl) const
{
    RepaintBarMarkAndFrame(barControl);
}

void TuxBarSkinPainter::DrawFloatingFrame(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const
{
    controls::TuxSkinInfo* info = GetSkinInfo();
    TuxSkinElement* element = info ? Present(info->BarsFloatBar) : nullptr;
    if (!element || !HasArea(rect)) {
        TuxBarPainter::DrawFloatingFrame(barControl, dc, rect);
        return;
    }
    // Only the element's borders are painted; the content area inside them is left to the client's
    // own painting.
    DrawElementFrame(element, dc, controls::esNormal, rect);
    win::RECT inner = rect;
    // The line in the element's fill colour runs one pixel inside the window's edge: for
    // 0,0,200,80 it frames 1,1,199,79. The test below skips windows too small to have such an
    // inner rectangle.
    win::InflateRect(&inner, -1, -1);
    if (HasArea(inner)) {
        const win::HBRUSH brush = win::CreateSolidBrush(gui::ColorToRGB(element->Color()));
        win::FrameRect(dc, &inner, brush);
        win::DeleteObject(brush);
    }
}

// Buttons and menu items.

void TuxBarSkinPainter::DrawGlyphFrame(TuxBarItemControl* itemControl, win::HDC dc, bool split, bool droppedDown,
                                       bool pressed, bool down, bool selected, bool glyphEmpty,
                                       ItemPaintKind paintKind, bool needBorder, win::HBRUSH brush,
                                       const win::RECT& rect) const
{
    // Outside menus this draws the item's background and the highlight. In menus it draws just the
    // box behind a checked item's glyph, because DrawSubMenuItemBackground has the highlight
    // there.
    controls::TuxSkinInfo* info = GetSkinInfo();
    if (!info || !itemControl || !HasArea(rect)) {
        TuxBarPainter::DrawGlyphFrame(itemControl, dc, split, droppedDown, pressed, down, selected, glyphEmpty,
                                      paintKind, needBorder, brush, rect);
        return;
    }
    if (paintKind == ipkMenu) {
        // A checked item with a glyph gets image 1 of the check element as a box behind the glyph,
        // two pixels in from the edge. A checked item without a glyph gets nothing here; its check
        // mark is image 0, drawn by DrawCenteredCheckMark.
        if (down && !glyphEmpty) {
            win::RECT check = rect;
            win::InflateRect(&check, -2, -2);
            DrawElement(Present(info->BarsPopupMenuCheck), dc, controls::esNormal, 1, check);
        }
        return;
    }
    // A null brush means that the background is to stay as it is.
    if (brush) {
        FillItemBackground(itemControl, dc, rect, brush, false);
    }
    // A button neither selected nor down is left with the plain background.
    if (selected || down) {
        TuxSkinElement* element = Present(OnMainMenu(itemControl->ParentBarControl()) ? info->BarsMainMenuLinkSelected
                                                                                      : info->BarsLinkSelected);
        DrawElement(element, dc, GlyphFrameState(selected, down, pressed, droppedDown), 0, rect);
    }
}

void TuxBarSkinPainter::DrawCenteredCheckMark(TuxBarItemControl* itemControl, win::HDC dc, bool down,
                                              ItemPaintKind paintKind, const win::RECT& rect) const
{
    controls::TuxSkinInfo* info = GetSkinInfo();
    TuxSkinElement* check = info ? Present(info->BarsPopupMenuCheck) : nullptr;
    if (!check) {
        TuxBarPainter::DrawCenteredCheckMark(itemControl, dc, down, paintKind, rect);
        return;
    }
    // The skin has the element but there is nothing to mark, so the base must not draw either.
    if (!down || !HasArea(rect)) {
        return;
    }
    const win::SIZE size = check->GetSingleImageSize();
    // Centred at the image's own size, without stretching; the division drops half pixels. In a
    // rectangle 0 to 20 wide, a mark of 13 starts at 3. A mark larger than the rectangle sticks
    // out on both sides.
    const int left = rect.left + (rect.right - rect.left - size.cx) / 2;
    const int top = rect.top + (rect.bottom - rect.top - size.cy) / 2;
    DrawElement(check, dc, controls::esNormal, 0, {left, top, left + size.cx, top + size.cy});
}

void TuxBarSkinPainter::DrawSubMenuItemBackground(const TuxBarItemControlDrawParams& drawParams,
                                                  const win::RECT& rect) const
{
    controls::TuxSkinInfo* info = GetSkinInfo();
    TCustomuxBarControl* bar = BarOf(drawParams);
    if (!info || !bar || !drawParams.TargetCanvas || !HasArea(rect)) {
        TuxBarPainter::DrawSubMenuItemBackground(drawParams, rect);
        return;
    }
    const win::HDC dc = drawParams.TargetCanvas->GetDCHandle();
    // Painted for unselected items too: it removes the highlight left from an earlier state.
    FillItemBackground(drawParams.OwnerControl, dc, rect, bar->BackgroundBrush(), false);
    if (!drawParams.ShowSelected) {
        return;
    }
    // Items whose parameters are not of the button kind give null here and have just two selected
    // looks, hot and disabled.
    const auto* button = dynamic_cast<const TuxBarButtonLikeControlDrawParams*>(&drawParams);
    const TuxSkinElementState state =
        button ? ButtonStateFor(*button) : (drawParams.ShowEnabled ? controls::esHot : controls::esDisabled);
    // A button with its own drop-down part is highlighted in two pieces. This one is the label, so
    // an item 200 wide with an arrow of 16 is covered up to 184; DrawButtonArrowPart draws the
    // rest with the matching arrow element.
    if (button && button->IsButtonControl && button->HasDropDown) {
        win::RECT label = rect;
        label.right -= button->ArrowSize.cx;
        DrawElement(Present(info->BarsPopupMenuDropDownButtonLabel), dc, state, 0, label);
        return;
    }
    DrawElement(Present(info->BarsPopupMenuLinkSelected), dc, state, 0, rect);
}

void TuxBarSkinPainter::DrawButtonArrowPart(const TuxBarButtonLikeControlDrawParams& drawParams,
                                            const win::RECT& rect, win::HBRUSH brush) const
{
    // The base goes first because the skin element is laid over its result. On the early returns
    // below, the base's drawing is the whole look of the part.
    TuxBarPainter::DrawButtonArrowPart(drawParams, rect, brush);
    controls::TuxSkinInfo* info = GetSkinInfo();
    if (!info || !drawParams.TargetCanvas || !HasArea(rect)) {
        return;
    }
    const bool onMenu = drawParams.PaintKind == ipkMenu;
    // A toolbar button with its drop-down open keeps the base's arrow part; in menus the highlight
    // stays.
    if (!onMenu && drawParams.ShowDroppedDown) {
        return;
    }
    // On a toolbar a button that is down shows its arrow part even when it is not selected; in a
    // menu only the selection counts.
    if (!(drawParams.ShowSelected || (!onMenu && drawParams.ButtonDown))) {
        return;
    }
    TuxSkinElement* element = Present(onMenu ? info->BarsPopupMenuDropDownButtonArrow : info->BarsLinkSelected);
    // Only the right part of the element shows: it is drawn twice as wide and cut at the part.
    const win::HDC dc = drawParams.TargetCanvas->GetDCHandle();
    const BarCanvasTarget target(dc);
    // With a part from 100 to 112 the element is drawn from 88 to 112, and this clip hides
    // everything left of 100. The left border of the element thus disappears and the part joins
    // the button's face.
    win::IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    DrawElement(element, dc, ButtonStateFor(drawParams), 0,
                {rect.left - (rect.right - rect.left), rect.top, rect.right, rect.bottom});
}

void TuxBarSkinPainter::DrawExpandChevrons(TuxBarSubMenuControl* subMenu, win::HDC dc, bool hot,
                                           const win::RECT& rect) const
{
    controls::TuxSkinInfo* info = GetSkinInfo();
    // One element holds the chevrons in both states, so hot just chooses between its pictures.
    if (!DrawElement(info ? Present(info->BarsPopupMenuExpandButton) : nullptr, dc,
                     hot ? controls::esHot : controls::esNormal, 0, rect)) {
        TuxBarPainter::DrawExpandChevrons(subMenu, dc, hot, rect);
    }
}

void TuxBarSkinPainter::DrawExpandButtonBackground(TuxBarSubMenuControl* subMenu, win::HDC dc, bool hot,
                                                   const win::RECT& rect) const
{
    controls::TuxSkinInfo* info = GetSkinInfo();
    // Drawn as a hot menu item whatever the hot argument says; the argument matters to the base's
    // fallback alone.
    if (!DrawElement(info ? Present(info->BarsPopupMenuLinkSelected) : nullptr, dc, controls::esHot, 0, rect)) {
        TuxBarPainter::DrawExpandButtonBackground(subMenu, dc, hot, rect);
    }
}

// Sub-menus.

void TuxBarSkinPainter::FillSubMenuBackground(TuxBarSubMenuControl* subMenu, controls::TclCanvas* canvas,
                                              const win::RECT& rect, win::HBRUSH brush, gui::TColor color) const
{
    controls::TuxSkinInfo* info = GetSkinInfo();
    TuxSkinElement* element = info ? Present(info->BarsPopupMenu) : nullptr;
    gui::TBitmap* bitmap = subMenu ? subMenu->GetBarManager()->Backgrounds()->SubMenu() : nullptr;
    // A background bitmap set in the bar manager goes before the skin, and the base draws it.
    // bitmap may be null, so it is tested before it is asked whether it is empty.
    if (!element || !subMenu || !canvas || !HasArea(rect) || (bitmap && !bitmap->Empty())) {
        TuxBarPainter::FillSubMenuBackground(subMenu, canvas, rect, brush, color);
        return;
    }
    const win::HDC dc = canvas->GetDCHandle();
    const BarCanvasTarget target(dc);
    win::IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    win::RECT grown = rect;
    // Drawing the element larger than the clip pushes its outer edge out of sight, so the border
    // picture does not show inside the menu; DrawSubMenuFrame draws that border around the client
    // area.
    win::InflateRect(&grown, SubMenuInnerIndent(), SubMenuInnerIndent());
    DrawElement(element, dc, controls::esNormal, 0, grown);
    const int left = subMenu->BandOffset();
    // The strip behind the glyphs starts at the band's offset and is two pixels wider than the
    // glyph column: offset 0 and a column of 24 give 0 to 26.
    const win::RECT strip{left, rect.top, left + subMenu->GlyphColumnWidth() + 2, rect.bottom};
    // The strip for rarely used items is optional in a skin; without it the ordinary strip is
    // drawn.
    TuxSkinElement* side = subMenu->DrawsNonRecent() ? Present(info->BarsPopupMenuSideStripNonRecent) : nullptr;
    DrawElement(side ? side : Present(info->BarsPopupMenuSideStrip), dc, controls::esNormal, 0, strip);
}

void TuxBarSkinPainter::DrawSubMenuFrame(TuxBarSubMenuControl* subMenu, win::HDC dc, const win::RECT& rect) const
{
    controls::TuxSkinInfo* info = GetSkinInfo();
    TuxSkinElement* element = info ? Present(info->BarsPopupMenu) : nullptr;
    if (!element || !subMenu || !HasArea(rect)) {
        TuxBarPainter::DrawSubMenuFrame(subMenu, dc, rect);
        return;
    }
    // The client area is the items'; only the frame around it is drawn here.
    const BarCanvasTarget target(dc);
    ExcludeClientArea(subMenu, dc, rect);
    DrawElement(element, dc, controls::esNormal, 0, rect);
}

void TuxBarSkinPainter::DrawDetachCaption(TuxBarSubMenuControl* subMenu, win::HDC dc, const win::RECT& rect) const
{
    controls::TuxSkinInfo* info = GetSkinInfo();
    // The detach caption has no element of its own and wears the separator's, stretched to the
    // caption's rectangle.
    if (!DrawElement(info ? Present(info->BarsPopupMenuSeparator) : nullptr, dc, controls::esNormal, 0, rect)) {
        TuxBarPainter::DrawDetachCaption(subMenu, dc, rect);
    }
}

void TuxBarSkinPainter::DrawEtchedSeparatorLine(controls::TclCanvas* canvas, const win::RECT& rect) const
{
    controls::TuxSkinInfo* info = GetSkinInfo();
    // The canvas is tested first, and the short circuit keeps GetDCHandle from being called on
    // null; in that case the base is called with the null canvas. The screen tip methods below
    // follow the same pattern.
    if (!canvas ||
        !DrawElement(info ? Present(info->BarsPopupMenuSeparator) : nullptr, canvas->GetDCHandle(), controls::esNormal,
                     0, rect)) {
        TuxBarPainter::DrawEtchedSeparatorLine(canvas, rect);
    }
}

void TuxBarSkinPainter::DrawSubMenuGroupSeparator(TuxBarSubMenuControl* subMenu, TuxBarItemControl* itemControl,
                                                  const win::RECT& rect, controls::TclCanvas* canvas) const
{
    controls::TuxSkinInfo* info = GetSkinInfo();
    TuxSkinElement* element = info ? Present(info->BarsPopupMenuSeparator) : nullptr;
    if (!element || !subMenu || !itemControl || !canvas || !HasArea(rect)) {
        TuxBarPainter::DrawSubMenuGroupSeparator(subMenu, itemControl, rect, canvas);
        return;
    }
    const win::HDC dc = canvas->GetDCHandle();
    // The item's background goes under the full width, including the part left of the line, so the
    // glyph strip continues through the separator.
    FillItemBackground(itemControl, dc, rect, subMenu->BackgroundBrush(), false);
    win::RECT line = rect;
    line.left += SubMenuSeparatorIndent() + itemControl->GetGlyphStripWidth();
    line.top = line.bottom - SeparatorLineThickness();
    DrawElement(element, dc, controls::esNormal, 0, line);
}

// Edit-like items, progress bars, size grips and the date navigator.

namespace {

// Disabled goes before pressed and pressed before hot, so a disabled button shows no reaction to
// the mouse.
controls::TclButtonState EditorButtonState(bool enabled, bool pressed, bool selected)
{
    if (!enabled) {
        return controls::cxbsDisabled;
    }
    return pressed ? controls::cxbsPressed : selected ? controls::cxbsHot : controls::cxbsNormal;
}

}  // namespace

namespace {

// The edit box of an edit-like item: its first part.
win::RECT EditAreaOf(const TuxBarItemControlDrawParams& drawParams)
{
    // An item not laid out yet has no parts, and the result is then an empty rectangle; clipping
    // that out removes nothing.
    TuxBarItemControl* control = drawParams.OwnerControl;
    return control && !control->PartRects().empty() ? control->PartRects().front() : win::RECT{};
}

}  // namespace

void TuxBarSkinPainter::DrawEditCaptionPart(const TuxBarItemControlDrawParams& drawParams) const
{
    TCustomuxBarControl* bar = BarOf(drawParams);
    if (!GetSkinInfo() || !bar || !drawParams.TargetCanvas || !drawParams.OwnerControl) {
        TuxBarPainter::DrawEditCaptionPart(drawParams);
        return;
    }
    const win::HDC dc = drawParams.TargetCanvas->GetDCHandle();
    const win::RECT edit = EditAreaOf(drawParams);
    const BarCanvasTarget target(dc);
    // The whole item is filled below, so the edit box is taken out of the clipping first;
    // otherwise its content would be painted over.
    win::ExcludeClipRect(dc, edit.left, edit.top, edit.right, edit.bottom);
    FillItemBackground(drawParams.OwnerControl, dc, drawParams.OwnerControl->GetItemRect(), bar->BackgroundBrush(),
                       false);
}

// Draws the frame and narrows rect to the area inside it for the caller. In a toolbar 0,0,100,20
// becomes 1,1,99,19 with the line on the outer edge; in a menu it becomes 4,4,96,16 with the line
// around 3,3,97,17.
void TuxBarSkinPainter::DrawEditFrame(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect) const
{
    if (!skinPainterClass_ || !drawParams.TargetCanvas || !HasArea(rect)) {
        TuxBarPainter::DrawEditFrame(drawParams, rect);
        return;
    }
    TuxBarMargins offsets{};
    EditFrameOffsets(drawParams.PaintKind, offsets);
    rect = controls::clRectInnerArea(rect, offsets);
    // In a menu the frame keeps its normal colour, because FrameSelectedEdit shows the selection
    // around the edit box there.
    const bool highlighted = drawParams.ShowSelected && drawParams.PaintKind != ipkMenu;
    win::RECT frame = rect;
    win::InflateRect(&frame, 1, 1);
    // rect has been narrowed by now, so the caller gets the inner area even when no frame is
    // drawn.
    if (!HasArea(frame)) {
        return;
    }
    const win::HBRUSH brush =
        win::CreateSolidBrush(gui::ColorToRGB(skinPainterClass_->ContainerFrameColor(highlighted)));
    win::FrameRect(drawParams.TargetCanvas->GetDCHandle(), &frame, brush);
    win::DeleteObject(brush);
}

// Highlights an edit item as a selected menu entry. The element is stretched over the whole item
// and the edit box is clipped out, so the highlight surrounds the box without covering its text.
void TuxBarSkinPainter::FrameSelectedEdit(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const
{
    controls::TuxSkinInfo* info = GetSkinInfo();
    TuxSkinElement* element = info ? Present(info->BarsPopupMenuLinkSelected) : nullptr;
    if (!element || !drawParams.TargetCanvas || !HasArea(rect)) {
        TuxBarPainter::FrameSelectedEdit(drawParams, rect);
        return;
    }
    const win::HDC dc = drawParams.TargetCanvas->GetDCHandle();
    const win::RECT edit = EditAreaOf(drawParams);
    const BarCanvasTarget target(dc);
    win::ExcludeClipRect(dc, edit.left, edit.top, edit.right, edit.bottom);
    DrawElement(element, dc, drawParams.ShowEnabled ? controls::esHot : controls::esDisabled, 0, rect);
}

void TuxBarSkinPainter::DrawComboButton(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const
{
    if (!skinPainterClass_ || !drawParams.TargetCanvas || !HasArea(rect)) {
        TuxBarPainter::DrawComboButton(drawParams, rect);
        return;
    }
    // The edit's background goes under the button for skins whose button does not fill its
    // rectangle. A background of clNone skips this step.
    FillEditBack(drawParams, rect, EditBackColor(drawParams));
    skinPainterClass_->PaintEditorButton(*drawParams.TargetCanvas, rect, controls::clebkDown,
                                         EditorButtonState(drawParams.ShowEnabled, drawParams.ShowDroppedDown,
                                                           drawParams.ShowSelected));
}

void TuxBarSkinPainter::DrawCustomColorButton(const TuxBarItemControlDrawParams& drawParams,
                                              const win::RECT& rect) const
{
    if (!skinPainterClass_ || !drawParams.TargetCanvas || !HasArea(rect)) {
        TuxBarPainter::DrawCustomColorButton(drawParams, rect);
        return;
    }
    skinPainterClass_->PaintEditorButton(*drawParams.TargetCanvas, rect, controls::clebkEllipsis,
                                         EditorButtonState(drawParams.ShowEnabled, drawParams.ShowPressed,
                                                           drawParams.ShowSelected));
}

// With a skin no line is drawn here, just the edit's background inside the indents. In a toolbar
// 0,0,30,20 is filled as 0,1,29,19, which leaves the pixels of the edit's frame alone.
void TuxBarSkinPainter::DrawColorBoxFrame(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const
{
    if (!skinPainterClass_ || !drawParams.TargetCanvas || !HasArea(rect)) {
        TuxBarPainter::DrawColorBoxFrame(drawParams, rect);
        return;
    }
    TuxBarMargins indents{};
    CustomColorButtonIndents(drawParams.PaintKind, indents);
    win::RECT box = rect;
    box = controls::clRectInnerArea(box, indents);
    if (HasArea(box)) {
        FillEditBack(drawParams, box, EditBackColor(drawParams));
    }
}

void TuxBarSkinPainter::DrawSpinButton(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect,
                                       TuxBarSpinButton button) const
{
    if (!skinPainterClass_ || !drawParams.TargetCanvas || !HasArea(rect)) {
        TuxBarPainter::DrawSpinButton(drawParams, rect, button);
        return;
    }
    // SpinButtonState's result is cast straight to the look-and-feel's button state, so its values
    // must keep the numbering of TclButtonState.
    skinPainterClass_->PaintEditorButton(*drawParams.TargetCanvas, rect,
                                         button == sbUp ? controls::clebkSpinUp : controls::clebkSpinDown,
                                         controls::TclButtonState(SpinButtonState(drawParams, button)));
}

void TuxBarSkinPainter::CalcSpinEditDrawParts(const TuxBarItemControlDrawParams& drawParams, const win::RECT& bounds,
                                              std::vector<win::RECT>& parts) const
{
    TuxBarPainter::CalcSpinEditDrawParts(drawParams, bounds, parts);
    // Ends the first part where the fourth begins: if part 0 reached to 100 and part 3 starts at
    // 84, part 0 now ends at 84. The size test protects the access to index 3 and leaves shorter
    // lists as the base made them.
    if (parts.size() > 4) {
        parts[0].right = parts[3].left;
    }
}

// Fills the area behind the spin buttons up to the edit's frame; the indents keep the top, right
// and bottom pixel free and let the fill meet the edit box at the left.
void TuxBarSkinPainter::FillSpinButtonsBack(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const
{
    if (!skinPainterClass_ || !drawParams.TargetCanvas || !HasArea(rect)) {
        TuxBarPainter::FillSpinButtonsBack(drawParams, rect);
        return;
    }
    TuxBarMargins indents{};
    SpinButtonIndents(indents);
    win::RECT inside = rect;
    inside = controls::clRectInnerArea(inside, indents);
    if (HasArea(inside)) {
        FillEditBack(drawParams, inside, EditBackColor(drawParams));
    }
}

// The blocks stand inside the skin's progress frame.
void TuxBarSkinPainter::FillProgressBackground(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect) const
{
    // Draws background and frame, then narrows rect to the frame's inside. The caller has to use
    // the changed rectangle for the blocks, or they would cover the frame.
    TCustomuxBarControl* bar = BarOf(drawParams);
    if (!skinPainterClass_ || !bar || !drawParams.TargetCanvas || !HasArea(rect)) {
        TuxBarPainter::FillProgressBackground(drawParams, rect);
        return;
    }
    FillItemBackground(drawParams.OwnerControl, drawParams.TargetCanvas->GetDCHandle(), rect, bar->BackgroundBrush(),
                       false);
    const bool vertical = drawParams.PaintKind == ipkVerticalToolbar;
    skinPainterClass_->PaintProgressFrame(*drawParams.TargetCanvas, rect, vertical);
    win::RECT margins{};
    // The same direction flag goes to the frame and to its margins; with different ones the blocks
    // would be placed for a frame of the other direction.
    skinPainterClass_->ProgressFrameMargins(vertical, margins);
    rect = controls::clRectInnerArea(rect, margins);
}

void TuxBarSkinPainter::FillProgressBlock(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect,
                                          gui::TColor color) const
{
    if (!skinPainterClass_ || !drawParams.TargetCanvas || !HasArea(rect)) {
        TuxBarPainter::FillProgressBlock(drawParams, rect, color);
        return;
    }
    // The skin decides how a block looks, so color is used just by the base's fallback.
    skinPainterClass_->PaintProgressChunk(*drawParams.TargetCanvas, rect, drawParams.PaintKind == ipkVerticalToolbar);
}

void TuxBarSkinPainter::PaintSizeGrip(TCustomuxBarControl* barControl, win::HDC dc, win::HBRUSH brush,
                                      const win::RECT& rect) const
{
    TuxBarCanvas* canvas = uxBarCanvasInstance();
    if (!skinPainterClass_ || !canvas || !HasArea(rect)) {
        TuxBarPainter::PaintSizeGrip(barControl, dc, brush, rect);
        return;
    }
    // The grip is painted through the shared bar canvas and not through dc itself, so target,
    // which is made from dc, must exist before the call and live until it returns.
    const BarCanvasTarget target(dc);
    skinPainterClass_->PaintSizeGripBox(*canvas, rect, gui::clNone);
}

void TuxBarSkinPainter::DrawDateNavigatorButton(TuxBarItem* item, win::HDC dc, bool pressed,
                                                std::string_view text, const win::RECT& rect) const
{
    TuxBarCanvas* canvas = uxBarCanvasInstance();
    if (!skinPainterClass_ || !canvas || !HasArea(rect)) {
        TuxBarPainter::DrawDateNavigatorButton(item, dc, pressed, text, rect);
        return;
    }
    const BarCanvasTarget target(dc);
    // The system's window colour goes under the button for the pixels its picture leaves open. The
    // brush belongs to the system and must not be deleted.
    win::FillRect(dc, &rect, win::GetSysColorBrush(win::COLOR_WINDOW));
    skinPainterClass_->PaintButton(*canvas, rect, "", pressed ? controls::cxbsPressed : controls::cxbsNormal, true,
                                   gui::clDefault, gui::clDefault);
}

void TuxBarSkinPainter::CalcSubMenuSeparatorRect(TuxBarSubMenuControl*, TuxBarItemLink*, win::RECT& rect,
                                                 const win::RECT& itemRect) const
{
    // The separator lies directly above its item and has the item's width. The bottom is set
    // before the top, which is counted from it: an item at 0,50,200,70 and a height of 3 give
    // 0,47,200,50.
    rect = itemRect;
    rect.bottom = itemRect.top;
    rect.top = rect.bottom - SubMenuSeparatorHeight();
}

// Statics, separators with a caption and in-place sub-items.

void TuxBarSkinPainter::FillStaticBackground(const TuxBarItemControlDrawParams& drawParams,
                                             const win::RECT& rect) const
{
    // The base fills the background for all bars; on a status bar the skin's element is laid over
    // it. It is drawn enlarged, so only its middle shows and the border is left to
    // DrawStaticBorder.
    TuxBarPainter::FillStaticBackground(drawParams, rect);
    TCustomuxBarControl* bar = BarOf(drawParams);
    controls::TuxSkinInfo* info = GetSkinInfo();
    if (info && bar && bar->IsStatusBar() && drawParams.TargetCanvas) {
        DrawElementEnlarged(Present(info->BarsLinkStatic), drawParams.TargetCanvas->GetDCHandle(), controls::esNormal,
                            rect);
    }
}

// Draws a status bar static's border and narrows rect to the content inside it. Other bars,
// statics with no border style, and parameters not of the static kind go to the base.
void TuxBarSkinPainter::DrawStaticBorder(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect) const
{
    TCustomuxBarControl* bar = BarOf(drawParams);
    controls::TuxSkinInfo* info = GetSkinInfo();
    TuxSkinElement* element = info ? Present(info->BarsLinkStatic) : nullptr;
    const auto* params = dynamic_cast<const TuxBarStaticLikeControlDrawParams*>(&drawParams);
    if (!element || !bar || !bar->IsStatusBar() || !params || params->StaticBorderStyle == sbsNone ||
        !drawParams.TargetCanvas || !HasArea(rect)) {
        TuxBarPainter::DrawStaticBorder(drawParams, rect);
        return;
    }
    const win::HDC dc = drawParams.TargetCanvas->GetDCHandle();
    win::RECT content = rect;
    content = controls::clRectInnerArea(content, element->ContentOffset().Rect());
    {
        const BarCanvasTarget target(dc);
        // The content is clipped out before background and element are drawn, so what is already
        // inside the border survives.
        win::ExcludeClipRect(dc, content.left, content.top, content.right, content.bottom);
        FillItemBackground(drawParams.OwnerControl, dc, rect, bar->BackgroundBrush(), false);
        DrawElement(element, dc, controls::esNormal, 0, rect);
    }
    // Changed last, because the drawing above still needs the full rectangle.
    rect = content;
}

void TuxBarSkinPainter::DrawSeparatorCaption(const TuxBarItemControlDrawParams& drawParams,
                                             const win::RECT& rect) const
{
    TCustomuxBarControl* bar = BarOf(drawParams);
    controls::TuxSkinInfo* info = GetSkinInfo();
    TuxSkinElement* element = info ? Present(info->BarsFloatBar) : nullptr;
    if (!element || !bar || !drawParams.TargetCanvas || !HasArea(rect)) {
        TuxBarPainter::DrawSeparatorCaption(drawParams, rect);
        return;
    }
    const win::HDC dc = drawParams.TargetCanvas->GetDCHandle();
    FillItemBackground(drawParams.OwnerControl, dc, rect, bar->BackgroundBrush(), false);
    DrawElement(element, dc, controls::esNormal, 0, rect);
    win::RECT text = rect;
    // Only the text is moved in by the menu's caption indent; the background and the element cover
    // the full width of the separator.
    text.left += SubMenuCaptionIndent(drawParams);
    DrawCaptionText(drawParams.OwnerControl, drawParams.TargetCanvas->GetDCHandle(), drawParams.CaptionText, text, 0,
                    drawParams.ShowEnabled, false, false, true, UsesFlatTextColors(), win::DT_SINGLELINE);
}

void TuxBarSkinPainter::DrawInPlaceSubItemBackground(const TuxBarItemControlDrawParams& drawParams,
                                                     const win::RECT& rect) const
{
    TCustomuxBarControl* bar = BarOf(drawParams);
    controls::TuxSkinInfo* info = GetSkinInfo();
    if (!info || !bar || !drawParams.TargetCanvas || !HasArea(rect)) {
        TuxBarPainter::DrawInPlaceSubItemBackground(drawParams, rect);
        return;
    }
    // A selected sub-item looks like any selected menu item, so that method draws it completely,
    // background included.
    if (drawParams.ShowSelected) {
        DrawSubMenuItemBackground(drawParams, rect);
        return;
    }
    const win::HDC dc = drawParams.TargetCanvas->GetDCHandle();
    FillItemBackground(drawParams.OwnerControl, dc, rect, bar->BackgroundBrush(), false);
    // Unselected, it wears the menu's side strip; the enlarged drawing cuts the strip's borders
    // off.
    DrawElementEnlarged(Present(info->BarsPopupMenuSideStrip), dc, controls::esNormal, rect);
}

// Screen tips.

std::unique_ptr<TuxBarCustomHintViewInfo> TuxBarSkinPainter::CreateHintViewInfo(TuxBarManager* manager,
                                                                                const std::string& hintText,
                                                                                const std::string& shortCutText,
                                                                                TuxBarScreenTip* screenTip) const
{
    // With a skin, the tip's view info is given this painter, so it can reach the skin's tip
    // background, footer line and colours. The result of the factory function is owned by the
    // returned pointer from here on.
    if (!GetSkinInfo()) {
        return TuxBarPainter::CreateHintViewInfo(manager, hintText, shortCutText, screenTip);
    }
    return std::unique_ptr<TuxBarCustomHintViewInfo>(
        uxBarCreateHintViewInfo(manager, hintText, shortCutText, this, screenTip));
}

void TuxBarSkinPainter::DrawScreenTipBackground(controls::TclCanvas* canvas, const win::RECT& rect) const
{
    controls::TuxSkinInfo* info = GetSkinInfo();
    if (!canvas ||
        !DrawElement(info ? Present(info->BarsScreenTipWindow) : nullptr, canvas->GetDCHandle(), controls::esNormal, 0,
                     rect)) {
        TuxBarPainter::DrawScreenTipBackground(canvas, rect);
    }
}

void TuxBarSkinPainter::DrawScreenTipFooterLine(controls::TclCanvas* canvas, const win::RECT& rect) const
{
    controls::TuxSkinInfo* info = GetSkinInfo();
    if (!canvas ||
        !DrawElement(info ? Present(info->BarsScreenTipSeparator) : nullptr, canvas->GetDCHandle(), controls::esNormal,
                     0, rect)) {
        TuxBarPainter::DrawScreenTipFooterLine(canvas, rect);
    }
}

namespace detail {

// Makes this class the one used for skinned bars by registering its prototype.
void InitializeSkinBarPainter() { uxBarSetSkinPainterClass(TuxBarSkinPainter::Class()); }

// Sets the standard painter's class, not whatever was registered before InitializeSkinBarPainter
// ran.
void FinalizeSkinBarPainter() { uxBarSetSkinPainterClass(TuxBarStandardPainter::Class()); }

}  // namespace detail

// The flat rule: the entry's text 2 pixels lower when asked, level with the edit box's text.
void TuxBarSkinPainter::DrawComboItemText(TuxBarCustomCombo* combo, controls::TclCanvas* canvas, bool lowered,
                                          const win::RECT& rect, int index) const
{
    // The entry's text is looked up through the combo, so without one nothing is drawn.
    if (combo) {
        DrawComboText(canvas, rect, ComboEntryText(combo, index), lowered);
    }
}

}  // namespace bars
