/*
 * Lays out, paints and resizes the popup window of an edit, with its border, shadow, size grip and
 * close button. The window copies its settings into the view info, which turns them into
 * rectangles for painting and hit tests. ComputePopupOrigin chooses the grip corner, on which
 * these rectangles depend, so the layout has to be recalculated after it. A drag keeps its state
 * in the process-wide resize variable, moves just a frame, and gives the window its new bounds
 * when the button is released.
 */
#include "editors/dropdown/clEditPopupWindow.h"

#include "editors/base/clEditUtils.h"
#include "editors/container/clContainerRoutines.h"
#include "editors/container/clContainerViewInfo.h"
#include "editors/container/clDWMApi.h"
#include "editors/container/clOpenPopups.h"

#include "controls/base/clControls.h"
#include "controls/clGeometry.h"
#include "controls/clObjectLinkHolder.h"
#include "controls/graphics/clBitmaps.h"
#include "controls/painters/uxTheme.h"
#include "controls/scrollbars/clDrawnScrollBars.h"

#include "platform/classes/Reflection.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"

#include <algorithm>
#include <utility>

namespace editors {

namespace {

constexpr int kWindowSmallCloseButton = 18;
constexpr int kScrollBarSizeBox = 10;
constexpr int kListBoxBorder = 3;
constexpr int kThemeTrueSize = 1;

// One resize at a time in the whole process.
struct ResizeState {
    bool resizing = false;
    // Set while MouseMove shows a sizing cursor, so that the default cursor is restored once on
    // leaving the edge and not on every move.
    bool cursorSet = false;
    // -1 is the left edge, 1 the right and 0 neither; vertEdge does the same for top and bottom.
    int horzEdge = 0;
    int vertEdge = 0;
    // Distance of the press from the left or top edge if that one is dragged, otherwise from the
    // right or bottom edge.
    win::POINT grab{};
    // The bounds that MouseUp gives the window at the end of the drag.
    win::RECT lastFrame{};
    win::RECT shownFrame{};
};

ResizeState resize;

// Both tables are indexed by the border style, which the callers cap at epbsFlat to stay inside
// them.
constexpr int kBorderWidths[] = {0, 1, 4, 2};
constexpr int kClientEdgeWidths[] = {0, 2, 2, 1};

gui::TCursor ResizeCursor(int horz, int vert)
{
    static constexpr gui::TCursor table[3][3] = {
        {gui::crSizeNWSE, gui::crSizeWE, gui::crSizeNESW},
        {gui::crSizeNS, gui::crDefault, gui::crSizeNS},
        {gui::crSizeNESW, gui::crSizeWE, gui::crSizeNWSE},
    };
    // Edges run from -1 to 1 and are shifted to 0 to 2. Right and bottom (1, 1) read table[2][2],
    // the NWSE cursor; right alone (1, 0) reads table[2][1], the WE cursor.
    return table[horz + 1][vert + 1];
}

controls::HTHEME NativeTheme(bool native, controls::TuxThemedObjectType type)
{
    // The empty handle makes ThemePartSize fail, which sends its callers to their unthemed sizes.
    return native ? controls::AcquireThemeHandle(type) : controls::HTHEME{};
}

bool ThemePartSize(controls::HTHEME theme, int part, win::SIZE& size)
{
    // Zeroed first, so that a caller who ignores the result does not read an unset size.
    size = win::SIZE{0, 0};
    return theme && controls::uxUxGetThemePartSizeNoRect(theme, nullptr, part, 1, kThemeTrueSize, size) >= 0;
}

// PtInRect leaves out the right and bottom edges, so an empty rectangle contains no point. That is
// how a missing grip or close button is never hit.
bool Contains(const win::RECT& r, int x, int y) { return win::PtInRect(&r, win::POINT{x, y}); }

}  // namespace

// ------------------------------------------------------------------------------------------------------------
// TclCustomEditPopupWindowViewInfo

int TclCustomEditPopupWindowViewInfo::PopupBorderWidth() const
{
    // Native and skinned popups have a border of one pixel whatever the border style;
    // DrawPopupBorder draws them to match.
    return nativeStyle || skinPainter ? 1 : kBorderWidths[std::min<int>(popupBorderStyle, epbsFlat)];
}

int TclCustomEditPopupWindowViewInfo::ClientEdgeWidth() const
{
    return nativeStyle || skinPainter ? 2 : kClientEdgeWidths[std::min<int>(popupBorderStyle, epbsFlat)];
}

int TclCustomEditPopupWindowViewInfo::PanelMetric()
{
    return std::max(win::GetSystemMetrics(win::SM_CYHSCROLL), win::GetSystemMetrics(win::SM_CYSIZE));
}

int TclCustomEditPopupWindowViewInfo::PanelContentMetric()
{
    // The panel has to hold the themed close button and size box, which can be taller than the
    // system metrics.
    int m = PanelMetric();
    if (sysPanelShown && nativeStyle) {
        win::SIZE size;
        if (ThemePartSize(NativeTheme(true, controls::totWindow), kWindowSmallCloseButton, size)) {
            m = std::max(m, int(size.cy));
        }
        if (ThemePartSize(NativeTheme(true, controls::totScrollBar), kScrollBarSizeBox, size)) {
            m = std::max(m, int(size.cy));
        }
    }
    return m;
}

int TclCustomEditPopupWindowViewInfo::SysPanelHeight()
{
    const int m = PanelContentMetric();
    return minSysPanelHeight > m ? minSysPanelHeight : m;
}

// Returns the margins between the window's bounds and its client area. With a border of 1, a
// client edge of 2 and a panel of 20 below a single border, they are 3 on three sides and 3 + 21 =
// 24 at the bottom. It also stores sysPanelHeight and resizeEdgeWidth, so it has to run before the
// button layout, the painting and the hit test that read them.
win::RECT TclCustomEditPopupWindowViewInfo::GetClientExtent()
{
    const int b = PopupBorderWidth() + (clientEdge ? ClientEdgeWidth() : 0);
    win::RECT extent{b, b, b, b};
    if (shadow) {
        extent.right += kShadowSize;
        extent.bottom += kShadowSize;
    }
    if (sysPanelShown) {
        sysPanelHeight = SysPanelHeight();
        int panel = sysPanelHeight;
        // The extra pixel is the row between panel and client area in which PaintContent can draw
        // its dividing line.
        if (nativeStyle || popupBorderStyle == epbsSingle || skinPainter) {
            ++panel;
        }
        (gripCorner & kGripBottom ? extent.bottom : extent.top) += panel;
    }
    resizeEdgeWidth = PanelMetric();
    return extent;
}

void TclCustomEditPopupWindowViewInfo::Calculate()
{
    // Moves the bounds to the origin: the rectangles are relative to the window, as mouse
    // coordinates are.
    clientRect = win::Moved(bounds, -bounds.left, -bounds.top);
    contentRect = clientRect;
    clientRect = controls::clRectInnerArea(clientRect, GetClientExtent());
    // With a panel, the client edge goes around the client area alone, so contentRect keeps that
    // width and the grip and button can lie against the border.
    const int inset = PopupBorderWidth() + (!sysPanelShown && clientEdge ? ClientEdgeWidth() : 0);
    win::InflateRect(&contentRect, -inset, -inset);
    if (shadow) {
        contentRect.right -= kShadowSize;
        contentRect.bottom -= kShadowSize;
    }
    // Zero means that the button is drawn without a theme. CalculateCloseButtonRect chooses size
    // and offsets by this value, so it is set first.
    closeButtonNativeState =
        sysPanelShown && NativeTheme(nativeStyle, controls::totWindow) ? closeButtonState : 0;
    // Cleared on every layout; a rectangle left from an earlier one would still answer hit tests
    // and count in MinPopupSize.
    gripAreaRect = sizeGripRect = closeButtonRect = win::RECT{};
    if (sysPanelShown) {
        if (sizeable) {
            CalculateGripRects();
        }
        CalculateCloseButtonRect();
    }
}

void TclCustomEditPopupWindowViewInfo::CalculateGripRects()
{
    const int m = PanelContentMetric();
    win::SIZE g{m - 2, m - 2};
    win::SIZE box;
    if (ThemePartSize(NativeTheme(nativeStyle, controls::totScrollBar), kScrollBarSizeBox, box)) {
        g.cx = std::max(g.cx, box.cx + 2);
        g.cy = std::max(g.cy, box.cy + 2);
    }
    const bool right = gripCorner & kGripRight;
    const bool bottom = gripCorner & kGripBottom;
    gripAreaRect.left = right ? contentRect.right - g.cx : contentRect.left;
    gripAreaRect.top = bottom ? contentRect.bottom - g.cy : contentRect.top;
    gripAreaRect.right = gripAreaRect.left + g.cx;
    gripAreaRect.bottom = gripAreaRect.top + g.cy;
    // The painted grip gives up two pixels on its outer sides, while the area that reacts to the
    // mouse reaches the corner. With the content ending at 200 and a width of 18, the area spans
    // 182 to 200 and the grip 182 to 198.
    sizeGripRect = gripAreaRect;
    (right ? sizeGripRect.right : sizeGripRect.left) += right ? -2 : 2;
    (bottom ? sizeGripRect.bottom : sizeGripRect.top) += bottom ? -2 : 2;
}

void TclCustomEditPopupWindowViewInfo::CalculateCloseButtonRect()
{
    if (!closeButton) {
        return;
    }
    const bool themed = closeButtonNativeState != 0;
    // Without a theme the button is a square four pixels smaller than the metric: 20 gives 16.
    win::SIZE s{PanelContentMetric() - 4, PanelContentMetric() - 4};
    if (themed) {
        ThemePartSize(NativeTheme(true, controls::totWindow), kWindowSmallCloseButton, s);
    }
    const int inset = themed ? 1 : 3;
    win::RECT r = contentRect;
    // The button takes the side opposite the grip, in the same panel, so the two lie at its two
    // ends.
    if (gripCorner & kGripRight) {
        r.left += inset;
        r.right = r.left + s.cx;
    } else {
        r.right -= inset;
        r.left = r.right - s.cx;
    }
    // A themed button is centred in the panel: height 23 and button 15 leave an offset of 4.
    const int offset = themed ? (sysPanelHeight - s.cy) / 2 : 2;
    if (gripCorner & kGripBottom) {
        r.bottom -= offset;
        r.top = r.bottom - s.cy;
    } else {
        r.top += offset;
        r.bottom = r.top + s.cy;
    }
    closeButtonRect = r;
}

// On true, hitHorzEdge and hitVertEdge hold the edges to drag; on false they keep their old
// values. Both can be 0 on true, for a point on the frame away from the draggable edges: the
// cursor is then the default one and ResizeTo changes nothing.
bool TclCustomEditPopupWindowViewInfo::SizingHitTest(int x, int y)
{
    const win::RECT all = win::Moved(bounds, -bounds.left, -bounds.top);
    if (!sizeable || !Contains(all, x, y)) {
        return false;
    }
    const bool right = gripCorner & kGripRight;
    const bool bottom = gripCorner & kGripBottom;
    if (Contains(gripAreaRect, x, y)) {
        hitHorzEdge = right ? 1 : -1;
        hitVertEdge = bottom ? 1 : -1;
        return true;
    }
    if (Contains(contentRect, x, y)) {
        return false;
    }
    // Just the edges on the grip's side can be dragged, since the others face the owner. For a
    // window 200 wide with an edge width of 17 and the grip at the right, x from 183 on gives 1.
    // The band is wider than the border, so a press on the bottom border near that corner drags
    // both edges.
    hitHorzEdge = x < resizeEdgeWidth && !right ? -1 : (x >= all.right - resizeEdgeWidth && right ? 1 : 0);
    hitVertEdge = y < resizeEdgeWidth && !bottom ? -1 : (y >= all.bottom - resizeEdgeWidth && bottom ? 1 : 0);
    return true;
}

// Shrinks rect to the inside of the border as it draws; PaintContent goes on with the smaller
// rectangle.
void TclCustomEditPopupWindowViewInfo::DrawPopupBorder(controls::TclCanvas& canvas, win::RECT& rect)
{
    if (nativeStyle) {
        if (clDesktopCompositionOn()) {
            controls::uxUxDrawThemeBackground(controls::AcquireThemeHandle(controls::totListBox), canvas.GetDCHandle(),
                                              kListBoxBorder, 3, rect, nullptr);
        } else {
            canvas.DrawFrameSides(rect, gui::clBtnText);
        }
    } else if (skinPainter) {
        canvas.DrawFrameSides(rect, skinPainter->ContainerFrameColor(false));
    } else if (popupBorderStyle == epbsSingle) {
        canvas.DrawFrameSides(rect, gui::clBtnText);
    } else if (popupBorderStyle == epbsFrame3D || popupBorderStyle == epbsFlat) {
        canvas.Paint3DEdge(rect, false, true);
        win::InflateRect(&rect, -1, -1);
        canvas.Paint3DEdge(rect, false, false);
        if (popupBorderStyle == epbsFrame3D) {
            win::InflateRect(&rect, -1, -1);
            canvas.DrawFrameSides(rect, clientEdge ? gui::clInactiveBorder : gui::clBtnFace);
            win::InflateRect(&rect, -1, -1);
            if (clientEdge) {
                canvas.DrawFrameSides(rect, gui::clBtnFace);
            } else {
                canvas.Paint3DEdge(rect, true, true);
            }
        }
    }
    // The last step inwards, shared by all styles. Together with the steps above it makes four
    // pixels for the 3D frame and two for the flat one, as in kBorderWidths.
    win::InflateRect(&rect, -1, -1);
}

void TclCustomEditPopupWindowViewInfo::PaintContent(controls::TclCanvas& canvas)
{
    win::RECT r = win::Moved(bounds, -bounds.left, -bounds.top);
    // The shadow lies inside the window's bounds, so it is cut off before the border is drawn
    // around the body.
    if (shadow) {
        r.right -= kShadowSize;
        r.bottom -= kShadowSize;
        clPaintShadowStrips(canvas, r);
    }
    DrawPopupBorder(canvas, r);
    const bool bottom = gripCorner & kGripBottom;
    if (sysPanelShown && (popupBorderStyle == epbsSingle || closeButtonNativeState != 0)) {
        // Grown by the client edge, the client rectangle ends where the panel's extra pixel
        // begins, and the line fills that row.
        win::RECT line = clientRect;
        if (clientEdge) {
            win::InflateRect(&line, ClientEdgeWidth(), ClientEdgeWidth());
        }
        line = bottom ? win::RECT{line.left, line.bottom, line.right, line.bottom + 1}
                      : win::RECT{line.left, line.top - 1, line.right, line.top};
        canvas.FillRectColor(line, skinPainter ? skinPainter->ContainerFrameColor(false) : gui::clBtnText);
    }
    if (clientEdge) {
        win::RECT edge = r;
        if (sysPanelShown) {
            // Takes the panel and its dividing row out of the rectangle, so that the edge
            // surrounds the client area alone.
            const int band = sysPanelHeight + (nativeStyle || popupBorderStyle == epbsSingle ? 1 : 0);
            (bottom ? edge.bottom : edge.top) += bottom ? -band : band;
        }
        canvas.Paint3DEdge(edge, true, true);
        if (popupBorderStyle != epbsFlat || nativeStyle) {
            win::InflateRect(&edge, -1, -1);
            canvas.Paint3DEdge(edge, true, false);
        }
    }
    // Grip and button are painted first and then cut out of the clip region; otherwise the
    // background fills below would cover them.
    if (sysPanelShown) {
        if (sizeable) {
            PaintSizeGrip(canvas);
            canvas.ExcludeFromClip(sizeGripRect);
        }
        if (!win::IsRectEmpty(&closeButtonRect)) {
            PaintCloseButton(canvas);
            canvas.ExcludeFromClip(closeButtonRect);
        }
    }
    const gui::TColor background = skinPainter ? skinPainter->WindowBackColor() : gui::clBtnFace;
    canvas.FillRectColor(clientRect, background);
    if (sysPanelShown) {
        // Covers the panel's height without the extra row, so a dividing line drawn above survives
        // this fill.
        win::RECT band = r;
        (bottom ? band.top : band.bottom) = bottom ? r.bottom - sysPanelHeight : r.top + sysPanelHeight;
        canvas.FillRectColor(band, background);
    }
}

void TclCustomEditPopupWindowViewInfo::PaintSizeGrip(controls::TclCanvas& canvas)
{
    const win::HDC dc = canvas.GetDCHandle();
    const int width = sizeGripRect.right - sizeGripRect.left;
    const int height = sizeGripRect.bottom - sizeGripRect.top;
    if (width <= 0 || height <= 0) {
        return;
    }
    if (skinPainter) {
        // The skin's grip is painted off screen and then turned to suit the corner; at the bottom
        // right it is copied as painted. The size test above keeps an empty bitmap from being
        // made.
        controls::TclCustomBitmap bitmap(width, height);
        skinPainter->PaintSizeGripBox(bitmap.ClCanvas(), bitmap.GetFullRect(), skinPainter->WindowBackColor());
        switch (gripCorner) {
        case 0: bitmap.RotateFlip(3, false); break;
        case kGripRight: bitmap.RotateFlip(0, true); break;
        case kGripBottom: bitmap.RotateFlip(3, true); break;
        default: break;
        }
        win::BitBlt(dc, sizeGripRect.left, sizeGripRect.top, width, height, bitmap.Canvas()->Handle(), 0, 0,
                    win::SRCCOPY);
        return;
    }
    canvas.FillRectColor(sizeGripRect, gui::clBtnFace);
    const controls::HTHEME theme = NativeTheme(nativeStyle, controls::totScrollBar);
    // Scroll bar metrics serve as the cell size when the theme gives no size box.
    win::SIZE cell{win::GetSystemMetrics(win::SM_CXVSCROLL), win::GetSystemMetrics(win::SM_CYHSCROLL)};
    win::SIZE box;
    if (ThemePartSize(theme, kScrollBarSizeBox, box)) {
        cell = win::SIZE{box.cx + 2, box.cy + 2};
    }
    // The cell in the grip corner, less two pixels on its inner sides.
    const bool right = gripCorner & kGripRight;
    const bool bottom = gripCorner & kGripBottom;
    win::RECT target;
    target.left = right ? sizeGripRect.right - cell.cx + 2 : sizeGripRect.left;
    target.top = bottom ? sizeGripRect.bottom - cell.cy + 2 : sizeGripRect.top;
    target.right = right ? sizeGripRect.right : sizeGripRect.left + cell.cx - 2;
    target.bottom = bottom ? sizeGripRect.bottom : sizeGripRect.top + cell.cy - 2;
    // Mirrored for a grip on the left or at the top, so that it points to the corner being
    // dragged.
    controls::clDrawSizeGripMirrored(dc, target, !right, !bottom, theme);
}

void TclCustomEditPopupWindowViewInfo::PaintCloseButton(controls::TclCanvas& canvas)
{
    const controls::TclButtonState state = closeButtonState;
    if (skinPainter) {
        canvas.FillRectColor(closeButtonRect, skinPainter->WindowBackColor());
        skinPainter->PaintFilterDismissButton(canvas, closeButtonRect, state);
    } else if (closeButtonNativeState != 0) {
        const controls::HTHEME theme = controls::AcquireThemeHandle(controls::totWindow);
        // PaintContent cuts this rectangle out of the clip region afterwards, so the background
        // under a see-through part has to be filled here.
        if (controls::uxUxIsThemeBackgroundPartiallyTransparent(theme, kWindowSmallCloseButton, closeButtonNativeState)) {
            canvas.FillRectColor(closeButtonRect, gui::clBtnFace);
        }
        controls::uxUxDrawThemeBackground(theme, canvas.GetDCHandle(), kWindowSmallCloseButton, closeButtonNativeState,
                                          closeButtonRect, nullptr);
    } else {
        clGetLookAndFeelPainterClass(nativeStyle, lookAndFeelKind)
            ->PaintFilterDismissButton(canvas, closeButtonRect, state);
    }
}

// ------------------------------------------------------------------------------------------------------------
// TclCustomEditPopupWindow

TclCustomEditPopupWindow::TclCustomEditPopupWindow(gui::TWinControl* ownerControl)
    : TclCustomEditPopupWindow(ownerControl,
                               TclPopupWindowParts{&TclContainerStyle::Create, &TclCustomEditPopupWindowViewInfo::Create})
{
}

// editOwner_ is null when the owner control does not implement IclEditPopupOwner; the calls
// through it are guarded for that case.
TclCustomEditPopupWindow::TclCustomEditPopupWindow(gui::TWinControl* ownerControl, const TclPopupWindowParts& parts)
    : TclCustomPopupWindow(ownerControl, parts), editOwner_(dynamic_cast<IclEditPopupOwner*>(ownerControl))
{
    // The mouse handlers use 1 for the button at rest, 2 under the pointer and 3 while pressed.
    EditViewInfo()->closeButtonState = 1;
}

TclCustomEditPopupWindow::~TclCustomEditPopupWindow()
{
    // The size frame shows that the drag belongs to this window. Another popup destroyed meanwhile
    // must leave the shared state alone.
    if (resize.resizing && sizeFrame_) {
        resize = ResizeState{};
    }
}

const classes::TClassInfo& TclCustomEditPopupWindow::StaticClass()
{
    static const classes::TClassInfo info("TclCustomEditPopupWindow", &TclCustomPopupWindow::StaticClass(),
                                          [](classes::TClassInfo&) {});
    return info;
}

TclCustomEditPopupWindowViewInfo* TclCustomEditPopupWindow::EditViewInfo() const
{
    // The unchecked cast relies on the parts given to the constructor: their view info has to be a
    // TclCustomEditPopupWindowViewInfo or derive from it.
    return static_cast<TclCustomEditPopupWindowViewInfo*>(ViewInfo());
}

std::uint8_t TclCustomEditPopupWindow::GripCorner() const { return EditViewInfo()->gripCorner; }

// This setter and those up to SetSysPanel store the value here and in the view info, without a new
// layout. RefreshPopupLayout or RecalcViewInfo has to follow before the rectangles agree with the
// setting.
void TclCustomEditPopupWindow::SetBorderStyle(TclEditPopupBorderStyle value)
{
    borderStyle_ = value;
    EditViewInfo()->popupBorderStyle = value;
}

void TclCustomEditPopupWindow::SetClientEdge(bool value)
{
    clientEdge_ = value;
    EditViewInfo()->clientEdge = value;
}

void TclCustomEditPopupWindow::SetCloseButton(bool value)
{
    closeButton_ = value;
    EditViewInfo()->closeButton = value;
}

void TclCustomEditPopupWindow::SetNativeStyle(bool value)
{
    nativeStyle_ = value;
    EditViewInfo()->nativeStyle = value;
}

void TclCustomEditPopupWindow::SetShadow(bool value)
{
    shadow_ = value;
    EditViewInfo()->shadow = value;
}

void TclCustomEditPopupWindow::SetSizeable(bool value)
{
    sizeable_ = value;
    EditViewInfo()->sizeable = value;
}

void TclCustomEditPopupWindow::SetSysPanel(bool value)
{
    sysPanel_ = value;
    EditViewInfo()->sysPanelShown = value;
}

// Called before the owner's bounds are used, so that they reflect where the edit is now.
void TclCustomEditPopupWindow::TakeOwnerRect()
{
    if (editOwner_) {
        SetOwnerBounds(editOwner_->PopupOwnerRect());
    }
}

bool TclCustomEditPopupWindow::FitsToWorkArea() const { return editOwner_ && editOwner_->PopupFitsToWorkArea(); }

// The base class places the popup; which way it opened is then read from the edges that coincide
// with the owner or the work area.
void TclCustomEditPopupWindow::ComputePopupOrigin(win::POINT& origin)
{
    TakeOwnerRect();
    TclCustomPopupWindow::ComputePopupOrigin(origin);
    const win::RECT o = OwnerScreenBounds();
    const win::RECT w = controls::clGetWorkAreaAtPoint(origin);
    const int right = origin.x + Width();
    const int bottom = origin.y + Height();
    // Opened to the left if it is flush with the owner's right edge under right alignment, lies
    // left of the owner, or is pushed against the right of the work area. With right alignment, an
    // owner from 100 to 200 and a popup 150 wide at 50, both end at 200 and the grip goes to the
    // left.
    const bool leftward = (AlignHorz() == 2 && right == o.right && origin.x > w.left) || right == o.left ||
                          (right == w.right && origin.x < o.right);
    const bool upward = (AlignVert() == 2 && bottom == o.bottom && origin.y > w.top) || bottom == o.top ||
                        (bottom == w.bottom && origin.y < o.bottom);
    // Puts the grip in the corner away from the owner, where the window has room to grow.
    EditViewInfo()->gripCorner = std::uint8_t((leftward ? 0 : kGripRight) | (upward ? 0 : kGripBottom));
    if (shadow_ && upward) {
        // The body ends above the shadow strip, so the window moves down by that strip to make the
        // body touch the owner.
        origin.y += kShadowSize;
    }
}

void TclCustomEditPopupWindow::FitToChildren()
{
    TclCustomEditPopupWindowViewInfo* info = EditViewInfo();
    // The side on which the popup will open is not settled yet. The corner decides only where the
    // panel's height is added, so the sums of the margins used below come out the same.
    info->gripCorner = kGripRight | kGripBottom;
    TakeOwnerRect();
    const win::RECT e = info->GetClientExtent();
    win::SIZE min{};
    MinPopupSize(min);
    const win::SIZE content = editOwner_ ? editOwner_->PopupContentSize() : win::SIZE{};
    // Automatic size is content plus margins: 120 with 3 on both sides gives 126. Otherwise a set
    // width counts, and 0 takes the width of the owner.
    int width = popupAutoSize_ ? e.left + e.right + content.cx
                               : (popupWidth_ != 0 ? popupWidth_ : OwnerBounds().right - OwnerBounds().left);
    if (sizeable_ && minWidth_ > 0) {
        width = std::max(width, minWidth_);
    }
    int height = popupAutoSize_ ? e.top + e.bottom + content.cy
                                : (popupHeight_ > 0 ? popupHeight_ : std::max(minHeight_, int(min.cy)));
    if (sizeable_ && minHeight_ > 0) {
        height = std::max(height, minHeight_);
    }
    // The room for frame, grip and button is enforced last, so it holds for popups that are not
    // sizeable too.
    width = std::max(width, int(min.cx));
    height = std::max(height, int(min.cy));
    // While locked, CanResize accepts a size as it is and does not ask the owner to adjust it. The
    // previous value is put back, so an outer lock stays in force.
    const bool locked = std::exchange(lockSizeCheck_, true);
    SetBounds(Left(), Top(), width, height);
    lockSizeCheck_ = locked;
}

// Uses the button and grip rectangles of the last layout. Margins of 3 and 3, a button of 16, a
// grip of 18 and the gap of 10 make a minimum width of 50.
void TclCustomEditPopupWindow::MinPopupSize(win::SIZE& size)
{
    TclCustomEditPopupWindowViewInfo* info = EditViewInfo();
    const win::RECT e = info->GetClientExtent();
    size = win::SIZE{e.left + e.right, e.top + e.bottom};
    if (sizeable_ && info->sysPanelShown) {
        size.cx += (info->closeButtonRect.right - info->closeButtonRect.left) +
                   (info->gripAreaRect.right - info->gripAreaRect.left) + 10;
    }
}

win::SIZE TclCustomEditPopupWindow::AvailableSize(bool vertical)
{
    const win::RECT e = EditViewInfo()->GetClientExtent();
    TakeOwnerRect();
    const win::RECT r = OwnerScreenBounds();
    const win::RECT w = controls::clGetWorkAreaAtPoint(win::POINT{r.left, r.top});
    const int s = shadow_ ? kShadowSize : 0;
    win::SIZE size;
    if (vertical) {
        size.cx = w.right - w.left;
        // Takes the larger of the room below and above the owner: in a work area from 0 to 1000
        // with the owner at 300 to 320 and no shadow, 680 beats 300. Above, the shadow's size is
        // added because the strip may overlap the owner.
        size.cy = std::max(w.bottom - r.bottom, r.top + s - w.top);
    } else {
        size.cx = std::max(w.right - r.right, r.left + s - w.left) + 1;
        size.cy = w.bottom - w.top;
    }
    size.cx -= e.left + e.right;
    size.cy -= e.top + e.bottom;
    return size;
}

// Returns true in every case and answers through the two references. A refused size comes back as
// the current one, which ResizeTo recognises as no change.
bool TclCustomEditPopupWindow::CanResize(int& newWidth, int& newHeight)
{
    if (!sizeable_ || (newWidth == Width() && newHeight == Height()) || lockSizeCheck_) {
        return true;
    }
    win::SIZE min{};
    MinPopupSize(min);
    newWidth = std::max(newWidth, std::max(int(min.cx), minWidth_));
    newHeight = std::max(newHeight, std::max(int(min.cy), minHeight_));
    if ((newWidth == Width() && newHeight == Height()) || !editOwner_ || !editOwner_->ListSizesPopup()) {
        return true;
    }
    const win::RECT e = EditViewInfo()->GetClientExtent();
    // The owner is asked about the content without the frame; the margins are added back to what
    // content holds after the call.
    win::SIZE content{newWidth - e.left - e.right, newHeight - e.top - e.bottom};
    const win::SIZE available = AvailableSize(Direction() == 1);
    if (editOwner_->MayResizePopupArea(content, available.cy, available.cx)) {
        newWidth = std::max(content.cx + e.left + e.right, min.cx);
        newHeight = std::max(content.cy + e.top + e.bottom, min.cy);
    } else {
        newWidth = Width();
        newHeight = Height();
    }
    return true;
}

void TclCustomEditPopupWindow::Resize()
{
    TclCustomPopupWindow::Resize();
    // A region can be set only on an existing window.
    if (HandleAllocated()) {
        ApplyWindowRegion();
    }
}

std::unique_ptr<controls::TclRegion> TclCustomEditPopupWindow::WantedRegion()
{
    if (nativeStyle_) {
        return nullptr;
    }
    win::RECT r{0, 0, Width(), Height()};
    if (!shadow_) {
        return std::make_unique<controls::TclRegion>(r);
    }
    r.right -= kShadowSize;
    r.bottom -= kShadowSize;
    auto region = std::make_unique<controls::TclRegion>(r);
    // Joins the body with a copy moved right and down by the shadow's size, which leaves the top
    // right and bottom left corners outside the window. With a shadow of 4, a window 104 wide has
    // its body from 0 to 100 and its shadow from 4 to 104.
    region->CombineWith(controls::TclRegion(win::Moved(r, kShadowSize, kShadowSize)), controls::roAdd);
    if (!(GripCorner() & kGripBottom)) {
        // Opened upwards over the owner: the shadow does not fall on it.
        TakeOwnerRect();
        const win::RECT o = OwnerScreenBounds();
        // The owner's bounds are screen coordinates and the region is relative to the window,
        // hence the subtraction of Left().
        const win::RECT strip{o.left - Left(), Height() - kShadowSize, o.right - kShadowSize - Left(), Height()};
        region->CombineWith(controls::TclRegion(strip), controls::roSubtract);
    }
    return region;
}

void TclCustomEditPopupWindow::ApplyWindowRegion()
{
    std::unique_ptr<controls::TclRegion> wanted = WantedRegion();
    clApplyWindowRegion(Handle(), wanted.get());
}

// The content is arranged in the client rectangle, so the layout has to be recalculated before the
// owner is called.
void TclCustomEditPopupWindow::RefreshPopupLayout()
{
    TakeOwnerRect();
    RecalcViewInfo();
    if (editOwner_) {
        editOwner_->ArrangePopupContent(ViewInfo()->clientRect);
    }
    if (HandleAllocated()) {
        win::InvalidateRect(Handle(), nullptr, win::TRUE);
    }
    Refresh();
}

void TclCustomEditPopupWindow::RecalcViewInfo()
{
    TclCustomEditPopupWindowViewInfo* info = EditViewInfo();
    info->bounds = win::RECT{0, 0, Width(), Height()};
    // Set before Calculate, since the border and edge widths depend on whether there is a skin
    // painter. lookAndFeelKind is read just for painting and can follow.
    info->skinPainter = Style()->LookAndFeel() ? Style()->LookAndFeel()->SkinPainter() : nullptr;
    info->Calculate();
    if (editOwner_) {
        info->lookAndFeelKind = editOwner_->PopupLookAndFeelKind();
    }
}

void TclCustomEditPopupWindow::ForwardChar(char ch)
{
    if (const win::HWND focus = win::GetFocus()) {
        // Without the cast, a char above 127 could be negative and fill the upper bits of the
        // parameter: byte 0xE4 has to arrive as 228.
        win::SendMessage(focus, win::WM_CHAR, static_cast<unsigned char>(ch), 0);
    }
}

void TclCustomEditPopupWindow::ShowPopup(gui::TWinControl* focusedControl)
{
    gui::TWinControl* owner = OwnerControl();
    if (editOwner_ && (!owner || !owner->HandleAllocated() || !win::IsWindowVisible(owner->Handle()))) {
        editOwner_->FinishPopup();
    }
    TclCustomPopupWindow::ShowPopup(focusedControl);
}

void TclCustomEditPopupWindow::DoClosed()
{
    // A popup can close in the middle of a drag; the next one must not take its first mouse move
    // for a resize.
    resize.resizing = false;
    resize.cursorSet = false;
    TclCustomPopupWindow::DoClosed();
}

void TclCustomEditPopupWindow::DoClosing()
{
    controls::TclObjectLinkHolder self(this);
    TclCustomPopupWindow::DoClosing();
    // Closing can destroy this object, so the member is touched only if the link still holds.
    if (self) {
        sizeFrame_.reset();
    }
}

// With an owner, the edit closes the popup and learns the reason: mrOk accepts, mrCancel cancels,
// and other results count as pcrOther.
void TclCustomEditPopupWindow::CloseByModalResult()
{
    if (!editOwner_) {
        TclCustomPopupWindow::CloseByModalResult();
        return;
    }
    const int result = ModalResult();
    editOwner_->CloseDropDown(result == gui::mrOk ? pcrAccept : result == gui::mrCancel ? pcrCancel : pcrOther);
}

void TclCustomEditPopupWindow::CreateParams(gui::TCreateParams& params)
{
    TclCustomPopupWindow::CreateParams(params);
    if (editOwner_ && editOwner_->PopupOwnerNativeStyle() && clDesktopCompositionOn()) {
        // A class keeps the style it was registered with: the shadowed popups get a class of their own.
        params.windowClass.style |= win::CS_DROPSHADOW;
        params.winClassName += "DropShadow";
    }
}

void TclCustomEditPopupWindow::AdjustClientRect(win::RECT& rect)
{
    // The same margins as in the layout, so that aligned child controls stay clear of border and
    // panel.
    rect = controls::clRectInnerArea(rect, EditViewInfo()->GetClientExtent());
}

void TclCustomEditPopupWindow::SetCloseButtonState(std::uint8_t state)
{
    TclCustomEditPopupWindowViewInfo* info = EditViewInfo();
    // Mouse moves over the button ask for the same state again and again; this spares a layout and
    // a repaint each time.
    if (info->closeButtonState == state) {
        return;
    }
    info->closeButtonState = state;
    // The themed state is copied from closeButtonState during the layout, so without this the old
    // image would be drawn.
    RecalcViewInfo();
    if (HandleAllocated()) {
        win::InvalidateRect(Handle(), &info->closeButtonRect, win::FALSE);
    }
}

void TclCustomEditPopupWindow::MouseDown(gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    controls::TclObjectLinkHolder self(this);
    TclCustomPopupWindow::MouseDown(button, shift, x, y);
    if (!self || button != gui::mbLeft) {
        return;
    }
    TclCustomEditPopupWindowViewInfo* info = EditViewInfo();
    // Tested before the edges, so a press on the button does not start a drag.
    if (Contains(info->closeButtonRect, x, y)) {
        SetCloseButtonState(3);
        return;
    }
    // The drag needs the mouse capture, for it has to follow the pointer outside the window as
    // well.
    if (HandleAllocated() && win::GetCapture() == Handle() && info->SizingHitTest(x, y)) {
        resize.horzEdge = info->hitHorzEdge;
        resize.vertEdge = info->hitVertEdge;
        // In a window 200 wide, a press at 195 on the right edge gives 5; a press at 3 on the left
        // edge gives 3.
        resize.grab = win::POINT{resize.horzEdge == -1 ? x : Width() - x, resize.vertEdge == -1 ? y : Height() - y};
        resize.resizing = true;
        SetCursor(ResizeCursor(resize.horzEdge, resize.vertEdge));
        // Starts from the current bounds, so a click without movement gives the window the size it
        // already has.
        resize.lastFrame = BoundsRect();
        ShowSizeFrame(resize.lastFrame);
    }
}

void TclCustomEditPopupWindow::MouseMove(gui::TShiftState shift, int x, int y)
{
    controls::TclObjectLinkHolder self(this);
    TclCustomPopupWindow::MouseMove(shift, x, y);
    if (!self) {
        return;
    }
    if (resize.resizing) {
        ResizeTo(x, y);
        return;
    }
    TclCustomEditPopupWindowViewInfo* info = EditViewInfo();
    const bool onButton = Contains(info->closeButtonRect, x, y);
    // Leaving the button also cancels a press. Coming back with the left button still down does
    // not set it again, so a release there closes nothing.
    if (info->closeButtonState != 1 && !onButton) {
        SetCloseButtonState(1);
    } else if (info->closeButtonState == 1 && onButton && !gui::Has(shift, gui::ssLeft)) {
        SetCloseButtonState(2);
    }
    if (info->SizingHitTest(x, y)) {
        SetCursor(ResizeCursor(info->hitHorzEdge, info->hitVertEdge));
        resize.cursorSet = true;
    } else if (resize.cursorSet) {
        SetCursor(gui::crDefault);
        resize.cursorSet = false;
    }
}

void TclCustomEditPopupWindow::ResizeTo(int x, int y)
{
    TclCustomEditPopupWindowViewInfo* info = EditViewInfo();
    const win::RECT b = BoundsRect();
    const std::uint8_t corner = GripCorner();
    const bool right = corner & kGripRight;
    const bool bottom = corner & kGripBottom;
    const bool hasGripArea = !win::IsRectEmpty(&info->gripAreaRect);
    const bool inGripArea = Contains(info->gripAreaRect, x, y);
    // How far the dragged edge has to move to keep its distance from the pointer. With a width of
    // 200 and a grab of 5, x = 215 gives 215 - 195 = 20 and a width of 220. On the left, a grab of
    // 3 and x = -17 give -20, which is subtracted and makes 220 too. The window keeps its size
    // during the drag, so Width() remains the starting width.
    int dx = x - (resize.horzEdge == -1 ? resize.grab.x : Width() - resize.grab.x);
    int dy = y - (resize.vertEdge == -1 ? resize.grab.y : Height() - resize.grab.y);
    // The edge has to be the one on the grip's side. Growth is also held back while the pointer is
    // inside the window but off the grip.
    if (resize.horzEdge == 0 || (resize.horzEdge == 1) != right ||
        (hasGripArea && resize.horzEdge == 1 && dx > 0 && x < Width() && !inGripArea)) {
        dx = 0;
    }
    if (resize.vertEdge == 0 || (resize.vertEdge == 1) != bottom ||
        (hasGripArea && resize.vertEdge == 1 && dy > 0 && y < Height() && !inGripArea)) {
        dy = 0;
    }
    int width = Width() + (resize.horzEdge == 1 ? dx : -dx);
    int height = Height() + (resize.vertEdge == 1 ? dy : -dy);
    // CanResize may change both values, so the comparison has to come after it.
    if (!CanResize(width, height) || (width == Width() && height == Height())) {
        return;
    }
    win::RECT r = b;
    // The edge on the owner's side stays put and the opposite one moves.
    if (right) {
        r.right = r.left + width;
    } else {
        r.left = r.right - width;
    }
    if (bottom) {
        r.bottom = r.top + height;
    } else {
        r.top = r.bottom - height;
    }
    const win::RECT o = OwnerScreenBounds();
    // Keeps the frame overlapping the owner by at least one column: for an owner from 100 to 200,
    // left is at most 199 and right at least 101.
    r.left = std::min(r.left, o.right - 1);
    r.right = std::max(r.right, o.left + 1);
    // Clips to the work area under the pointer, not to the one the popup opened in.
    const win::RECT area = controls::clGetWorkAreaAtPoint(ClientToScreen(win::POINT{x, y}));
    win::IntersectRect(&r, &r, &area);
    if (win::EqualRect(&r, &b)) {
        return;
    }
    if (editOwner_) {
        editOwner_->NoteUserResize();
    }
    resize.lastFrame = r;
    ShowSizeFrame(r);
}

void TclCustomEditPopupWindow::ShowSizeFrame(const win::RECT& screenRect)
{
    if (!sizeFrame_) {
        // Made on the first call and reused for the rest of the drag; a popup without a border
        // still gets a frame of two pixels.
        sizeFrame_ = std::make_unique<controls::TclSizeFrame>(std::max(EditViewInfo()->PopupBorderWidth(), 2));
    }
    sizeFrame_->SetFrameRect(screenRect);
    resize.shownFrame = screenRect;
    sizeFrame_->ShowNoActivate();
}

void TclCustomEditPopupWindow::MouseUp(gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    controls::TclObjectLinkHolder self(this);
    TclCustomPopupWindow::MouseUp(button, shift, x, y);
    if (!self || button != gui::mbLeft) {
        return;
    }
    TclCustomEditPopupWindowViewInfo* info = EditViewInfo();
    if (resize.resizing) {
        win::ReleaseCapture();
        resize.resizing = false;
        sizeFrame_.reset();
        // The window itself changes only now. Resize sees to the region alone, so the layout is
        // refreshed after it.
        SetBoundsRect(resize.lastFrame);
        RefreshPopupLayout();
        SetCursor(info->SizingHitTest(x, y) ? ResizeCursor(info->hitHorzEdge, info->hitVertEdge) : gui::crDefault);
        return;
    }
    // A click counts if it began on the button and the pointer has not left it since.
    if (info->closeButtonState != 3) {
        return;
    }
    if (!Contains(info->closeButtonRect, x, y)) {
        SetCloseButtonState(1);
        return;
    }
    // Both CloseQuery and CloseDropDown may destroy the popup, so the link is tested after each
    // before members are used again.
    if (CloseQuery() && self && editOwner_) {
        editOwner_->CloseDropDown(pcrOther);
        if (!self || !Visible()) {
            return;
        }
    }
    if (self) {
        // The popup stayed open with the pointer on the button, so it goes back to the hot look.
        SetCloseButtonState(2);
    }
}

void TclCustomEditPopupWindow::MouseLeave(gui::TControl* control)
{
    if (control != this) {
        return;
    }
    SetCloseButtonState(1);
    SetCursor(gui::crDefault);
}

void TclCustomEditPopupWindow::Dispatch(win::TMessage& message)
{
    if (message.Msg == CM_CLFORWARDCHAR) {
        // A character for a popup that is no longer among the visible ones is dropped; the message
        // counts as handled either way.
        const std::vector<TclCustomPopupWindow*>& open = clVisiblePopups();
        if (std::find(open.begin(), open.end(), this) != open.end()) {
            ForwardChar(static_cast<char>(message.WParam));
        }
        return;
    }
    TclCustomPopupWindow::Dispatch(message);
}

namespace detail {

// Puts the shared drag state back to its initial values; a window's own size frame is not touched.
void ResetEditPopupResizeState() { resize = ResizeState{}; }

}  // namespace detail

}  // namespace editors
