#include "controls/graphics/clCanvas.h"

#include "controls/graphics/clBitmaps.h"
#include "controls/graphics/clDeviceContexts.h"
#include "controls/graphics/clRegion.h"
#include "controls/graphics/clTextFitting.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/text/DrawText.h"
#include "platform/text/TextOut.h"

#include <algorithm>

namespace controls {

// TclCanvas: access and origins

TclCanvas::~TclCanvas() = default;

void TclCanvas::ApplyBrushColor(gui::TColor color)
{
    if (canvas_->Brush()->Color() != color)
        canvas_->Brush()->SetColor(color);
}

win::POINT TclCanvas::QueryWindowOrigin() const
{
    win::POINT origin{};
    win::GetWindowOrgEx(GetDCHandle(), &origin);
    return origin;
}

win::POINT TclCanvas::QueryViewportOrigin() const
{
    win::POINT origin{};
    win::GetViewportOrgEx(GetDCHandle(), &origin);
    return origin;
}

void TclCanvas::SetWindowOrigin(win::POINT origin)
{
    win::SetWindowOrgEx(GetDCHandle(), origin.x, origin.y, nullptr);
}

win::POINT TclCanvas::QueryDeviceOrigin() const
{
    const win::POINT viewport = QueryViewportOrigin();
    const win::POINT window = QueryWindowOrigin();
    return win::POINT{viewport.x - window.x, viewport.y - window.y};
}

// Stacks

// The saved state holds none of the canvas's own font, pen and brush: they may change before the pop, and an
// object a saved state holds cannot be deleted (it would be lost to the canvas and stay in the window
// system for good). The canvas takes them out around the save and the restore, and selects its own again
// after each, for whoever draws on the context directly.
void TclCanvas::PushDC()
{
    canvas_->Refresh();
    savedDCs_.push_back(win::SaveDC(canvas_->ReadyHandle()));
    GetDCHandle();
}

void TclCanvas::PopDC()
{
    if (savedDCs_.empty())
        return;
    canvas_->Refresh();
    win::RestoreDC(canvas_->ReadyHandle(), savedDCs_.back());
    savedDCs_.pop_back();
    GetDCHandle();
}

void TclCanvas::PushClipRegion()
{
    savedClips_.push_back(CopyClipRegion(true));
}

void TclCanvas::PopClipRegion()
{
    if (savedClips_.empty())
        return;
    std::unique_ptr<TclRegion> region = std::move(savedClips_.back());
    savedClips_.pop_back();
    ApplyClipRegion(*region, roSet, true);
}

void TclCanvas::PushState()
{
    PushDC();
    SavedState state{std::make_unique<gui::TFont>(), std::make_unique<gui::TBrush>(), std::make_unique<gui::TPen>()};
    state.font->Assign(canvas_->Font());
    state.brush->Assign(canvas_->Brush());
    state.pen->Assign(canvas_->Pen());
    savedStates_.push_back(std::move(state));
}

void TclCanvas::PopState()
{
    if (savedStates_.empty())
        return;
    SavedState state = std::move(savedStates_.back());
    savedStates_.pop_back();
    canvas_->SetFont(state.font.get());
    canvas_->SetBrush(state.brush.get());
    canvas_->SetPen(state.pen.get());
    PopDC();
}

// Clipping

std::unique_ptr<TclRegion> TclCanvas::CopyClipRegion(bool logical) const
{
    auto region = std::make_unique<TclRegion>();
    if (win::GetClipRgn(GetDCHandle(), region->Handle()) != 1)
        win::SetRectRgn(region->Handle(), 0, 0, 30000, 30000);
    if (logical) {
        const win::POINT origin = QueryDeviceOrigin();
        region->Shift(-origin.x, -origin.y);
    }
    return region;
}

void TclCanvas::ApplyClipRegion(TclRegion& region, TclRegionOperation operation, bool logical)
{
    if (operation != roSet) {
        std::unique_ptr<TclRegion> combined = CopyClipRegion(logical);
        combined->CombineWith(region, operation);
        ApplyClipRegion(*combined, roSet, logical);
        return;
    }
    const win::POINT origin = logical ? QueryDeviceOrigin() : win::POINT{0, 0};
    region.Shift(origin.x, origin.y);
    win::SelectClipRgn(GetDCHandle(), region.Handle());
    region.Shift(-origin.x, -origin.y);
}

void TclCanvas::ExcludeFromClip(const win::RECT& r)
{
    win::ExcludeClipRect(GetDCHandle(), r.left, r.top, r.right, r.bottom);
}

void TclCanvas::ClipToRect(const win::RECT& r)
{
    win::IntersectClipRect(GetDCHandle(), r.left, r.top, r.right, r.bottom);
}

// Text

using win::Height;
using win::Width;

void TclCanvas::PaintText(std::string_view text, win::RECT rect, int flags, bool enabled)
{
    if (text.empty())
        return;
    const bool useDrawText = !(flags & clTextSingleLine) ||
                             (flags & (clTextShowPrefix | clTextEndEllipsis | clTextPathEllipsis)) != 0;
    win::SIZE extent{};
    clGetTextExtentAnsi(GetDCHandle(), text, extent);
    if (Width(rect) >= extent.cx && Height(rect) >= extent.cy)
        flags |= clTextNoClip;
    const int margin = enabled ? 0 : 1;

    unsigned format = 0;
    unsigned options = 0;
    if (useDrawText) {
        if (!(flags & clTextSingleLine) && (flags & (clTextBottom | clTextVCenter))) {
            win::RECT block = rect;
            block.right -= margin;
            CalcTextBounds(text, block,
                           clTextLeft | clTextTop | (flags & (clTextWordBreak | clTextShowPrefix | clTextDontBreakChars)));
            if (flags & clTextBottom)
                rect.top = rect.bottom - Height(block) - margin;
            else
                rect.top = (rect.top + rect.bottom - Height(block)) / 2;
        }
        format = clTextFlagsToDrawTextFlags(flags);
    } else {
        const int horizontal = flags & (clTextLeft | clTextRight | clTextHCenter);
        if (extent.cx < Width(rect)) {
            if (horizontal == clTextRight)
                rect.left = rect.right - extent.cx - margin;
            else if (horizontal == clTextHCenter)
                rect.left = (rect.left + rect.right - extent.cx) / 2;
        }
        const int vertical = flags & (clTextTop | clTextBottom | clTextVCenter);
        if (extent.cy < Height(rect)) {
            if (vertical == clTextBottom)
                rect.top = rect.bottom - extent.cy - margin;
            else if (vertical == clTextVCenter)
                rect.top = (rect.top + rect.bottom - extent.cy) / 2;
        }
        options = (flags & clTextNoClip) ? 0 : win::ETO_CLIPPED;
    }

    const auto draw = [&](win::RECT at) {
        win::HDC dc = GetDCHandle();
        if (useDrawText)
            clDrawAnsiText(dc, text, at, -1, format);
        else
            clExtTextOutAnsi(dc, text, win::POINT{at.left, at.top}, -1, options, &at);
    };
    gui::TBrush* brush = canvas_->Brush();
    gui::TFont* font = canvas_->Font();
    const gui::TBrushStyle brushStyle = brush->Style();
    const gui::TColor fontColor = font->Color();
    if (!enabled) {
        brush->SetStyle(gui::bsClear);
        font->SetColor(gui::clBtnHighlight);
        draw(win::Moved(rect, 1, 1));
        font->SetColor(gui::clBtnShadow);
    }
    draw(rect);
    if (brush->Style() != brushStyle)
        brush->SetStyle(brushStyle);
    font->SetColor(fontColor);
}

void TclCanvas::CalcTextBounds(std::string_view text, win::RECT& rect, int flags)
{
    const int width = Width(rect);
    const int height = Height(rect);
    const unsigned format = clTextFlagsToDrawTextFlags(flags);
    if (width <= 0 && !text.empty())
        rect.right = rect.left + 1;
    win::RECT measured = rect;
    if (clDrawAnsiText(GetDCHandle(), text, measured, -1, (format | win::DT_CALCRECT) & ~win::DT_VCENTER) == 0)
        measured = win::RECT{rect.left, rect.top, rect.left, rect.top};
    int dx = 0;
    int dy = 0;
    if (flags & clTextHCenter)
        dx = (width - Width(measured)) / 2;
    else if (flags & clTextRight)
        dx = width - Width(measured);
    if (flags & clTextVCenter)
        dy = (height - Height(measured)) / 2;
    else if (flags & clTextBottom)
        dy = height - Height(measured);
    rect = win::Moved(measured, dx, dy);
}

win::SIZE TclCanvas::MeasureText(std::string_view text)
{
    canvas_->RequiredState(gui::csHandleValid | gui::csFontValid);
    win::SIZE size{0, 0};
    clGetTextExtentAnsi(canvas_->ReadyHandle(), text, size);
    return size;
}

int TclCanvas::FontLineHeight(gui::TFont* font)
{
    canvas_->SetFont(font);
    return MeasureTextHeight("Qq");
}

// Fills and frames

void TclCanvas::FillRectColor(const win::RECT& rect, gui::TColor color)
{
    if (color == gui::clNone)
        return;
    if (color != gui::clDefault)
        ApplyBrushColor(color);
    canvas_->FillRect(rect);
}

namespace {
// Division rounding toward minus infinity, so that tiles left of or above the origin line up too.
int FloorDiv(int a, int b)
{
    const int q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
}  // namespace

void TclCanvas::FillAreaTiled(const win::RECT& rect, gui::TBitmap* bitmap, bool exclude)
{
    if (rect.left >= rect.right || rect.top >= rect.bottom)
        return;
    if (!clBitmapHasImage(bitmap)) {
        canvas_->FillRect(rect);
    } else {
        const int w = bitmap->Width();
        const int h = bitmap->Height();
        win::HDC source = bitmap->Canvas()->ReadyHandle();
        win::HDC dc = GetDCHandle();
        for (int row = FloorDiv(rect.top, h); row <= FloorDiv(rect.bottom - 1, h); ++row) {
            for (int column = FloorDiv(rect.left, w); column <= FloorDiv(rect.right - 1, w); ++column) {
                const win::RECT tile{column * w, row * h, column * w + w, row * h + h};
                const win::RECT part{std::max(tile.left, rect.left), std::max(tile.top, rect.top),
                                     std::min(tile.right, rect.right), std::min(tile.bottom, rect.bottom)};
                win::BitBlt(dc, part.left, part.top, Width(part), Height(part), source, part.left - tile.left,
                            part.top - tile.top, win::SRCCOPY);
            }
        }
    }
    if (exclude) {
        TclRegion region(rect);
        ApplyClipRegion(region, roSubtract, true);
    }
}

void TclCanvas::DrawFrameSides(const win::RECT& r, gui::TColor color, bool exclude, int sides, int width)
{
    if (r.left >= r.right || r.top >= r.bottom)
        return;
    if (color != gui::clDefault)
        ApplyBrushColor(color);
    if (sides & clSideLeft)
        FillAreaTiled(win::RECT{r.left, r.top, std::min(r.left + width, r.right), r.bottom}, nullptr, exclude);
    if (sides & clSideRight)
        FillAreaTiled(win::RECT{std::max(r.right - width, r.left), r.top, r.right, r.bottom}, nullptr, exclude);
    if (sides & clSideTop)
        FillAreaTiled(win::RECT{r.left, r.top, r.right, std::min(r.top + width, r.bottom)}, nullptr, exclude);
    if (sides & clSideBottom)
        FillAreaTiled(win::RECT{r.left, std::max(r.bottom - width, r.top), r.right, r.bottom}, nullptr, exclude);
}

void TclCanvas::FillWithFrame(const win::RECT& rect, const TclBackground& background, bool exclude, int width,
                              gui::TColor frameColor, int sides)
{
    DrawFrameSides(rect, frameColor, exclude, sides, width);
    win::RECT inner = rect;
    if (sides & clSideLeft)
        inner.left += width;
    if (sides & clSideTop)
        inner.top += width;
    if (sides & clSideRight)
        inner.right -= width;
    if (sides & clSideBottom)
        inner.bottom -= width;
    if (background.Color != gui::clDefault)
        ApplyBrushColor(background.Color);
    FillAreaTiled(inner, background.Bitmap, exclude);
}

void TclCanvas::DrawTwoToneFrame(const win::RECT& r, gui::TColor leftTopColor, gui::TColor rightBottomColor,
                                 int sides, int width)
{
    const auto strip = [&](gui::TColor color, win::RECT part) {
        ApplyBrushColor(color);
        canvas_->FillRect(part);
    };
    if (sides & clSideLeft)
        strip(leftTopColor, win::RECT{r.left, r.top, r.left + width, r.bottom});
    if (sides & clSideTop)
        strip(leftTopColor, win::RECT{r.left, r.top, r.right, r.top + width});
    if (sides & clSideRight)
        strip(rightBottomColor, win::RECT{r.right - width, r.top, r.right, r.bottom});
    if (sides & clSideBottom)
        strip(rightBottomColor, win::RECT{r.left, r.bottom - width, r.right, r.bottom});
}

void TclCanvas::Paint3DEdge(const win::RECT& rect, bool sunken, bool outer, int sides)
{
    gui::TColor leftTop;
    gui::TColor rightBottom;
    if (!sunken) {
        leftTop = outer ? gui::cl3DLight : gui::clBtnHighlight;
        rightBottom = outer ? gui::cl3DDkShadow : gui::clBtnShadow;
    } else {
        leftTop = outer ? gui::clBtnShadow : gui::cl3DDkShadow;
        rightBottom = outer ? gui::clBtnHighlight : gui::cl3DLight;
    }
    DrawTwoToneFrame(rect, leftTop, rightBottom, sides, 1);
}

void TclCanvas::PaintFocusRect(const win::RECT& rect)
{
    canvas_->Brush()->SetColor(gui::clWhite);
    canvas_->Font()->SetColor(gui::clBlack);
    canvas_->RequiredState(gui::csHandleValid | gui::csFontValid);
    canvas_->DrawFocusRect(rect);
}

void TclCanvas::InvertArea(const win::RECT& rect)
{
    canvas_->SetCopyMode(gui::cmDstInvert);
    canvas_->CopyRect(rect, canvas_, rect);
    canvas_->SetCopyMode(gui::cmSrcCopy);
}

// Objects

namespace {
gui::TBrushStyle BrushStyleOf(const win::LOGBRUSH& brush)
{
    if (brush.lbStyle == win::BS_HOLLOW)
        return gui::bsClear;
    if (brush.lbStyle == win::BS_HATCHED && brush.lbHatch <= 5)
        return gui::TBrushStyle(gui::bsHorizontal + int(brush.lbHatch));
    return gui::bsSolid;
}

gui::TPenMode PenModeOfROP2(int rop2)
{
    for (int mode = gui::pmBlack; mode <= gui::pmNotXor; ++mode)
        if (gui::PenModeToROP2(gui::TPenMode(mode)) == rop2)
            return gui::TPenMode(mode);
    return gui::pmCopy;
}
}  // namespace

void TclCanvas::AdoptDCObjects(win::HDC dc)
{
    win::LOGFONT logFont;
    if (clReadLogFont(static_cast<win::HFONT>(win::GetCurrentObject(dc, win::OBJ_FONT)), logFont)) {
        canvas_->Font()->SetHandle(win::CreateFontIndirect(&logFont));
        canvas_->Font()->SetColor(gui::TColor(win::GetTextColor(dc)));
    }
    win::LOGBRUSH logBrush{};
    if (clReadLogBrush(static_cast<win::HBRUSH>(win::GetCurrentObject(dc, win::OBJ_BRUSH)), logBrush)) {
        gui::TBrush* brush = canvas_->Brush();
        brush->SetHandle(win::CreateBrushIndirect(&logBrush));
        brush->SetColor(gui::TColor(logBrush.lbColor));
        brush->SetStyle(BrushStyleOf(logBrush));
    }
    win::LOGPEN logPen{};
    if (clReadLogPen(static_cast<win::HPEN>(win::GetCurrentObject(dc, win::OBJ_PEN)), logPen)) {
        gui::TPen* pen = canvas_->Pen();
        pen->SetHandle(win::CreatePenIndirect(&logPen));
        pen->SetColor(gui::TColor(logPen.lopnColor));
        pen->SetStyle(gui::TPenStyle(logPen.lopnStyle & 0xFF));
        pen->SetMode(PenModeOfROP2(win::GetROP2(dc)));
        pen->SetWidth(logPen.lopnWidth.x);
    }
}

// Bitmaps

void TclCanvas::RotateFlipBitmap(gui::TBitmap* bitmap, int rotation, bool flip)
{
    if (!bitmap || (rotation == 0 && !flip) || bitmap->Empty())
        return;
    const int w = bitmap->Width();
    const int h = bitmap->Height();
    win::BITMAPINFO info;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biBitCount = 32;
    std::vector<std::uint32_t> pixels(std::size_t(w) * h);
    win::HDC dc = win::CreateCompatibleDC(nullptr);
    win::GetDIBits(dc, bitmap->Handle(), 0, h, pixels.data(), &info, win::DIB_RGB_COLORS);

    const bool turned = rotation == 1 || rotation == 2;
    const int newW = turned ? h : w;
    const int newH = turned ? w : h;
    std::vector<std::uint32_t> result(pixels.size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int nx = x;
            int ny = y;
            switch (rotation) {
            case 1: nx = y; ny = w - 1 - x; break;
            case 2: nx = h - 1 - y; ny = x; break;
            case 3: nx = w - 1 - x; ny = h - 1 - y; break;
            default: break;
            }
            if (flip)
                ny = newH - 1 - ny;
            result[std::size_t(ny) * newW + nx] = pixels[std::size_t(y) * w + x];
        }
    }
    if (turned) {
        bitmap->SetHeight(0);
        bitmap->SetWidth(newW);
        bitmap->SetHeight(newH);
    }
    info.bmiHeader.biWidth = newW;
    info.bmiHeader.biHeight = -newH;
    win::SetDIBits(dc, bitmap->Handle(), 0, newH, result.data(), &info, win::DIB_RGB_COLORS);
    win::DeleteDC(dc);
}

}  // namespace controls
