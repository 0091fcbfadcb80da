/*
 * Builds a list of radio-button images by letting Windows draw one radio button, reading its shape
 * back pixel by pixel, and colouring that shape anew for each look. The constructor's order
 * matters: Measure finds the size, origin and dot, MakePattern turns them into a grid of codes and
 * a mask, and Rebuild colours the grid into the list. PaintImage then picks an image by ImageKey,
 * which must agree with the order in which Rebuild adds them. One shared list is made on first
 * request, between StartRadioButtonImages and FreeRadioButtonImages.
 */
#include "controls/lookandfeel/clRadioButtonImages.h"
#include "controls/graphics/clTints.h"
#include "controls/painters/clOffice11Painter.h"

#include "controls/clGeometry.h"
#include "controls/lookandfeel/clPainterResources.h"
#include "controls/painters/uxOffice11Colors.h"
#include "platform/gdi/FrameControls.h"
#include "platform/gui/graphics/Colors.h"

#include <array>
#include <cstdint>
#include <tuple>
#include <utility>

namespace controls {

namespace {

// Freed by the painters' end, not by the program's exit (the platform is gone by then).
TclRadioButtonImageList* radioImages = nullptr;
// Until the painters start, and once they have ended, there are none.
bool radioImagesEnded = true;

bool IsBlack(gui::TCanvas* canvas, int x, int y)
{
    return (win::COLORREF(canvas->Pixels(x, y)) & 0xFFFFFF) == 0;
}

// A bitmap of the size, every pixel one colour.
std::unique_ptr<gui::TBitmap> Filled(win::SIZE size, gui::TColor color)
{
    auto bitmap = std::make_unique<gui::TBitmap>();
    bitmap->SetPixelFormat(gui::pf32bit);
    bitmap->SetSize(size.cx, size.cy);
    bitmap->Canvas()->Brush()->SetColor(color);
    bitmap->Canvas()->FillRect(win::RECT{0, 0, size.cx, size.cy});
    return bitmap;
}

// A round rectangle whose corner ellipse is one pixel smaller than the rect: an ellipse.
void Ellipse(gui::TCanvas* canvas, const win::RECT& r, gui::TColor interior)
{
    // The outline is black whatever the interior, which is how IsBlack finds the ring again
    // afterwards.
    canvas->Pen()->SetColor(gui::clBlack);
    canvas->Brush()->SetColor(interior);
    canvas->RoundRect(r.left, r.top, r.right, r.bottom, r.right - r.left - 1, r.bottom - r.top - 1);
}

// The seven colours of one image, by code.
std::array<gui::TColor, 7> ImageColours(TclLookAndFeelKind kind, TclButtonState state, bool checked, bool emphasised,
                                        bool emphasisedUnlessDisabled)
{
    const bool disabled = state == cxbsDisabled;
    gui::TColor body = gui::clWindow;
    switch (kind) {
    case lfFlat:
    case lfStandard:
        body = state == cxbsPressed || disabled ? gui::clBtnFace : gui::clWindow;
        break;
    case lfUltraFlat:
        body = state == cxbsHot ? clHotTintColor()
               : state == cxbsPressed ? clPressedTintColor()
               : disabled ? gui::clBtnFace
                          : gui::clWindow;
        break;
    case lfOffice11:
        body = state == cxbsNormal ? gui::clWindow : TclOffice11LookAndFeelPainter::Class()->ButtonFaceColor(state);
        break;
    }
    const bool active = state == cxbsHot || state == cxbsPressed;
    // The index is the pattern code. Code 6 starts as the body colour, so the dot of an unchecked
    // button melts into its body.
    std::array<gui::TColor, 7> colours{gui::clBlack, gui::clBtnShadow, gui::clBtnHighlight, gui::cl3DLight,
                                       gui::cl3DLight, body, body};
    if (kind == lfStandard)
        colours[3] = gui::cl3DDkShadow;
    if (kind == lfUltraFlat || kind == lfOffice11) {
        gui::TColor ring;
        if (kind == lfUltraFlat)
            ring = emphasised || active || (emphasisedUnlessDisabled && !disabled) ? gui::clHighlight
                                                                                  : gui::clBtnShadow;
        else
            ring = disabled                                                ? uxOffice11DisabledTextColor()
                   : emphasised || emphasisedUnlessDisabled || active      ? uxOffice11SelectedBorderColor()
                                                                           : gui::clBtnText;
        // Both halves of the outer ring share one colour and the inner ring takes the body's,
        // which leaves a plain circle without relief.
        colours[1] = colours[2] = ring;
        colours[3] = colours[4] = body;
    }
    if (checked)
        colours[6] = !disabled ? gui::clWindowText
                     : kind == lfOffice11 ? uxOffice11DisabledTextColor()
                                          : gui::clBtnShadow;
    return colours;
}

}  // namespace

TclRadioButtonImageList::TclRadioButtonImageList()
{
    Measure();
    MakePattern();
    images_ = std::make_unique<gui::TImageList>(size_.cx, size_.cy);
    Rebuild();
}

TclRadioButtonImageList::~TclRadioButtonImageList() = default;

int TclRadioButtonImageList::ImageKey(TclLookAndFeelKind kind, TclButtonState state, bool checked, bool emphasised,
                                      bool emphasisedUnlessDisabled)
{
    // A state outside the range counts as normal, which keeps the state's part of the key within 0
    // to 3.
    if (state < cxbsNormal || state > cxbsDisabled)
        state = cxbsNormal;
    // The state varies fastest. Disabled (4), checked, kind 2 and emphasised give 3 + 4 + 16 + 64
    // = 87.
    return (state - 1) + 4 * int(checked) + 8 * int(kind) + 32 * int(emphasisedUnlessDisabled) + 64 * int(emphasised);
}

void TclRadioButtonImageList::Measure()
{
    const win::SIZE cell = clCheckBoxSize();
    auto bitmap = Filled(cell, gui::clBlack);
    gui::TCanvas* canvas = bitmap->Canvas();
    win::RECT all{0, 0, cell.cx, cell.cy};
    win::DrawFrameControl(canvas->Handle(), &all, win::DFC_BUTTON, win::DFCS_BUTTONRADIOMASK | win::DFCS_FLAT);
    int left = -1;
    int top = -1;
    for (int x = 0; x < cell.cx; ++x)
        for (int y = 0; y < cell.cy; ++y)
            if (IsBlack(canvas, x, y)) {
                if (left < 0)
                    left = x;
                // Overwritten at each column that has a black pixel, so the last one decides:
                // black from column 1 to 12 gives 12 - 1 + 1 = 12. With no black at all the size
                // stays 0 x 0.
                size_.cx = x - left + 1;
                break;
            }
    for (int y = 0; y < cell.cy; ++y)
        for (int x = 0; x < cell.cx; ++x)
            if (IsBlack(canvas, x, y)) {
                if (top < 0)
                    top = y;
                size_.cy = y - top + 1;
                break;
            }
    origin_ = win::POINT{std::max(left, 0), std::max(top, 0)};

    canvas->Brush()->SetColor(gui::clBlack);
    canvas->FillRect(all);
    win::DrawFrameControl(canvas->Handle(), &all, win::DFC_BUTTON,
                          win::DFCS_BUTTONRADIOIMAGE | win::DFCS_CHECKED | win::DFCS_FLAT);
    const win::COLORREF dotColour = gui::ColorToRGB(gui::clWindowText);
    const auto isDot = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < cell.cx && y < cell.cy && win::COLORREF(canvas->Pixels(x, y)) == dotColour;
    };
    // From the start back while the dot colour lasts, then on from the first dot pixel to the first other.
    const auto span = [](int start, const auto& dotAt) {
        // The result is half-open, like a RECT's edges: dot pixels 4 to 7 with start 4 give 4 and
        // 8. The first pixel after the backward walk isn't tested again, so the span is at least
        // one pixel long even when start is not on the dot.
        int i = start;
        while (dotAt(i))
            --i;
        const int first = i + 1;
        for (i = first + 1; dotAt(i);)
            ++i;
        return std::pair{first, i};
    };
    // Both scans run through the middle: with origin 0 and size 12 the column is 5 and its scan
    // starts at row 4.
    const int column = origin_.x + size_.cx / 2 - 1;
    const int row = origin_.y + size_.cy / 2 - 1;
    std::tie(dot_.top, dot_.bottom) = span(origin_.y + size_.cy / 2 - 2, [&](int y) { return isDot(column, y); });
    std::tie(dot_.left, dot_.right) = span(origin_.x + size_.cx / 2 - 2, [&](int x) { return isDot(x, row); });
}

void TclRadioButtonImageList::MakePattern()
{
    const int w = size_.cx;
    const int h = size_.cy;
    pattern_.assign(std::size_t(h), std::vector<int>(std::size_t(w), 0));
    // An empty size leaves mask_ unset; Rebuild returns early for the same size, so it never adds
    // an image with a null mask.
    if (w <= 0 || h <= 0)
        return;
    const auto cell = [&](int r, int c) -> int& { return pattern_[std::size_t(r)][std::size_t(c)]; };

    // Outer ring, split by the diagonal from the bottom-left to the top-right corner.
    auto ring = Filled(size_, gui::clWhite);
    Ellipse(ring->Canvas(), win::RECT{0, 0, w, h}, gui::clWhite);
    // i is the row and j the column. The test compares i / (h - 1) with (w - 1 - j) / (w - 1)
    // without dividing: in a 12 x 12 grid, ring cells with i + j above 11 get 2, and those on the
    // diagonal itself get 1.
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j)
            if (IsBlack(ring->Canvas(), j, i))
                cell(i, j) = (h - 1) * (w - 1 - j) < i * (w - 1) ? 2 : 1;

    // Body: from the middle outwards along each row while the cells are empty.
    for (int r = 1; r <= h - 2; ++r) {
        // Stops at the outer ring, so cells beyond it keep code 0. The ring therefore has to be in
        // the grid first.
        for (int c = w / 2 - 1; c >= 0 && cell(r, c) == 0; --c)
            cell(r, c) = 5;
        for (int c = w / 2; c < w && cell(r, c) == 0; ++c)
            cell(r, c) = 5;
    }

    // Inner ring: the last cell before the outer ring on each scan (every passed cell on the scans next to
    // the outer ring's flat sides).
    const auto mark = [&](int r, int c) {
        // Same diagonal as the outer ring, but cells exactly on it are shared out: at 12 x 12, row
        // 1 column 10 gives 11 on both sides and, lying in the right half, gets 4, while row 10
        // column 1 gets 3.
        const int lower = (w - 1 - c) * (h - 1);
        const int upper = (w - 1) * r;
        cell(r, c) = lower < upper || (lower == upper && c > w / 2 - 1) ? 4 : 3;
    };
    const auto isRing = [&](int r, int c) { return cell(r, c) == 1 || cell(r, c) == 2; };
    const auto scan = [&](int r, int c, int dr, int dc, bool markAll) {
        // Counts the cells passed; a scan that starts on the ring passes none and marks nothing.
        int steps = 0;
        while (r >= 0 && c >= 0 && r < h && c < w && !isRing(r, c)) {
            if (markAll)
                mark(r, c);
            r += dr;
            c += dc;
            ++steps;
        }
        if (steps > 0)
            mark(r - dr, c - dc);
    };
    for (int r = 1; r <= h - 2; ++r) {
        const bool edge = r == 1 || r == h - 2;
        scan(r, w / 2 - 1, 0, -1, edge);
        scan(r, w / 2, 0, 1, edge);
    }
    // The row scans miss cells where the ring runs nearly flat, at the top and bottom; the column
    // scans fill those in.
    for (int c = 1; c <= w - 2; ++c) {
        const bool edge = c == 1 || c == w - 2;
        scan(h / 2 - 1, c, -1, 0, edge);
        scan(h / 2, c, 1, 0, edge);
    }

    // Dot.
    auto dot = Filled(size_, gui::clWhite);
    // dot_ is in the coordinates of the measured cell, so the origin is taken off to reach the
    // pattern's.
    Ellipse(dot->Canvas(), clRectShift(dot_, -origin_.x, -origin_.y), gui::clBlack);
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j)
            if (IsBlack(dot->Canvas(), j, i))
                cell(i, j) = 6;

    // Mask: black where the radio is opaque.
    mask_ = std::make_unique<gui::TBitmap>();
    mask_->SetMonochrome(true);
    mask_->SetSize(w, h);
    mask_->Canvas()->Brush()->SetColor(gui::clWhite);
    mask_->Canvas()->FillRect(win::RECT{0, 0, w, h});
    Ellipse(mask_->Canvas(), win::RECT{0, 0, w, h}, gui::clBlack);
}

void TclRadioButtonImageList::Rebuild()
{
    // Keys are positions in the list, so it is emptied first and the loops below nest in
    // ImageKey's order, state innermost.
    images_->Clear();
    if (size_.cx <= 0 || size_.cy <= 0)
        return;
    gui::TBitmap image;
    image.SetPixelFormat(gui::pf32bit);
    image.SetSize(size_.cx, size_.cy);
    for (int emphasised = 0; emphasised < 2; ++emphasised)
        for (int unlessDisabled = 0; unlessDisabled < 2; ++unlessDisabled)
            for (int kind = 0; kind < 4; ++kind)
                for (int checked = 0; checked < 2; ++checked)
                    for (TclButtonState state = cxbsNormal; state <= cxbsDisabled; ++state) {
                        const std::array<gui::TColor, 7> colours =
                            ImageColours(TclLookAndFeelKind(kind), state, checked, emphasised, unlessDisabled);
                        std::array<std::uint32_t, 7> pixels{};
                        for (std::size_t i = 0; i < 7; ++i) {
                            const win::COLORREF rgb = gui::ColorToRGB(colours[i]);
                            // A COLORREF has red in its low byte and a 32-bit bitmap row has blue
                            // there: 0x112233 becomes 0x332211.
                            pixels[i] = (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
                        }
                        for (int y = 0; y < size_.cy; ++y) {
                            auto* row = static_cast<std::uint32_t*>(image.ScanLine(y));
                            for (int x = 0; x < size_.cx; ++x)
                                row[x] = pixels[std::size_t(pattern_[std::size_t(y)][std::size_t(x)])];
                        }
                        images_->Add(&image, mask_.get());
                    }
}

void TclRadioButtonImageList::PaintImage(TclCanvas& canvas, int x, int y, TclLookAndFeelKind kind,
                                         TclButtonState state, bool checked, bool emphasised,
                                         bool emphasisedUnlessDisabled, gui::TColor backColor) const
{
    const int key = ImageKey(kind, state, checked, emphasised, emphasisedUnlessDisabled);
    if (backColor == gui::clDefault) {
        images_->Draw(canvas.Canvas(), x, y, key, true);
        return;
    }
    // Image and background are joined off screen and reach the canvas in one step, without a
    // moment of bare background.
    auto bitmap = Filled(size_, gui::TColor(gui::ColorToRGB(backColor)));
    images_->Draw(bitmap->Canvas(), 0, 0, key, true);
    canvas.DrawGraphic(x, y, bitmap.get());
}

TclRadioButtonImageList* clRadioButtonImages()
{
    // The flag keeps a call after the end from making a list that nobody would free.
    if (!radioImages && !radioImagesEnded)
        radioImages = new TclRadioButtonImageList;
    return radioImages;
}

namespace detail {
void StartRadioButtonImages()
{
    radioImagesEnded = false;
}

void RebuildRadioButtonImages()
{
    // Without a list there is nothing to redo: the first request builds it from the colours of
    // that moment.
    if (radioImages)
        radioImages->Rebuild();
}

void FreeRadioButtonImages()
{
    delete radioImages;
    radioImages = nullptr;
    radioImagesEnded = true;
}
}  // namespace detail

}  // namespace controls
