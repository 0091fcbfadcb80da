/*
 * Draws wrapped lines of text on a device context at a rotation. OutputText works out the line
 * steps in device units, takes a starting point from rptPlaceTextBlock, shifts it for the vertical
 * alignment and hands the lines to OutputLine one by one. OutputLine measures a line both in
 * layout units and on the device, corrects the glyph advances and draws runs of equal attributes.
 * With wysiwyg_ set, rptSpreadUnits makes steps and advances follow the layout's sizes, so
 * rounding does not add up along a line or down the block.
 */
#include "report/model/views/rptTextOutput.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/rtl/Numbers.h"
#include "platform/text/TextMetrics.h"
#include "platform/text/TextOut.h"
#include "report/model/views/rptDrawText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace report {

namespace {

// Right angles give exact values: std::cos of 90 degrees in floating point is a tiny number, not
// 0. The cases expect degrees already brought into 0 to 359.
double Cos(int degrees)
{
    switch (degrees) {
    case 0:
        return 1;
    case 90:
    case 270:
        return 0;
    case 180:
        return -1;
    default:
        return std::cos(degrees * std::numbers::pi / 180);
    }
}

double Sin(int degrees)
{
    switch (degrees) {
    case 0:
    case 180:
        return 0;
    case 90:
        return 1;
    case 270:
        return -1;
    default:
        return std::sin(degrees * std::numbers::pi / 180);
    }
}

}  // namespace

// The rotation must lie in 0 to 359. Example at 45 degrees, rectangle 300 wide and 400 high from
// 0,0, text height 20: lineWidth is (300 - 14.14) / 0.7071 = 404, y is 286, and freeHeight is 20 +
// 400 - 286 - 14 = 120.
TrptTextBlock rptPlaceTextBlock(const win::RECT& r, int rotation, int textHeight)
{
    const double c = std::fabs(Cos(rotation));
    const double s = std::fabs(Sin(rotation));
    const double S = textHeight;
    TrptTextBlock block;
    // The four right angles return here, which also keeps c, zero at 90 and 270, out of the
    // division below.
    switch (rotation) {
    case 0:
        return {r.left, r.top, r.right - r.left, r.bottom - r.top};
    case 90:
        return {r.left, r.bottom, r.bottom - r.top, r.right - r.left};
    case 180:
        return {r.right, r.bottom, r.right - r.left, r.bottom - r.top};
    case 270:
        return {r.right, r.top, r.bottom - r.top, r.right - r.left};
    default:
        break;
    }
    // A slanted block takes c * lineWidth + s * textHeight across, so solving for the rectangle's
    // width gives the line. The result is negative when the rectangle is narrower than s *
    // textHeight.
    block.lineWidth = rtl::RoundToInt((r.right - r.left - s * S) / c);
    const double w = block.lineWidth;
    if (rotation < 90) {
        block.x = r.left;
        block.y = r.top + rtl::RoundToInt(s * w);
        block.freeHeight = rtl::RoundToInt(S + r.bottom - block.y - rtl::RoundToInt(c * S));
    } else if (rotation < 180) {
        block.x = r.left + rtl::RoundToInt(c * w);
        block.y = r.bottom;
        block.freeHeight = rtl::RoundToInt(S + r.bottom - r.top - rtl::RoundToInt(c * S + s * w));
    } else if (rotation < 270) {
        block.x = r.right;
        block.y = r.bottom - rtl::RoundToInt(s * w);
        block.freeHeight = rtl::RoundToInt(S + block.y - r.top - rtl::RoundToInt(c * S));
    } else {
        block.x = r.left + rtl::RoundToInt(s * S);
        block.y = r.top;
        block.freeHeight = rtl::RoundToInt(S + r.bottom - r.top - rtl::RoundToInt(s * w + c * S));
    }
    return block;
}

// The sum of the values changes by exactly the difference, which may be negative. Four values and
// a difference of 10 get 2 each, and the remaining 2 go to indexes 1 and 3.
void rptSpreadUnits(std::vector<int>& values, long long difference)
{
    const long long count = (long long)values.size();
    if (count == 0 || difference == 0)
        return;
    const long long share = difference / count;
    for (int& value : values)
        value += int(share);
    const long long rest = difference - share * count;
    const long long units = rest < 0 ? -rest : rest;
    // The rest is smaller than the count, so these indexes are distinct and in range: each unit
    // lands in the middle of its own equal slice of the values.
    for (long long j = 0; j < units; ++j)
        values[std::size_t((2 * j + 1) * count / (2 * units))] += rest < 0 ? -1 : 1;
}

int TrptDrawText::Device::HeightOf(int size, double printScale, double scaleY) const
{
    // A printer goes by its own resolution and ignores scaleY: size 10 at 600 dpi and printScale 1
    // gives 83. Other devices ignore printScale and count 96 units to the inch: size 12 at scaleY
    // 1 gives 16.
    if (printer)
        return rtl::RoundToInt(double(dpiY) * size * printScale / 72);
    return rtl::RoundToInt(size * scaleY * 96 / 72);
}

void TrptDrawText::OutputText(gui::TCanvas& canvas, TrptHAlign hAlign, TrptVAlign vAlign)
{
    const int n = int(wrappedLines_.size());
    if (n == 0 || !fontUsable_)
        return;
    const win::HDC dc = canvas.Handle();
    Device device;
    device.printer = win::GetDeviceCaps(dc, win::TECHNOLOGY) == win::DT_RASPRINTER;
    device.dpiX = std::max(win::GetDeviceCaps(dc, win::LOGPIXELSX), 1);
    device.dpiY = std::max(win::GetDeviceCaps(dc, win::LOGPIXELSY), 1);
    // The % operator keeps the sign of a negative angle, so a full turn is added before the second
    // one: -90 becomes 270.
    const int rotation = ((rotation_ % 360) + 360) % 360;
    const double printScale = printScale_ > 0 ? printScale_ : 1;
    const int fontHeight = device.HeightOf(fontSize_, printScale, scaleY_);
    // The block's height as the layout has it, and the steps that make it up.
    const double h = measureHeight_;
    // The measured height is multiplied by the number of lines, so it counts per line. Three lines
    // of 100 layout units at 300 dpi, without spacing and at printScale 1, make 3 * 100 * 300 /
    // 600 = 150.
    const int textHeight = device.printer
                               ? rtl::RoundToInt(n * (lineSpacing_ * scaleY_ + h * device.dpiY * printScale / 600))
                               : rtl::RoundToInt(n * (lineSpacing_ + h / kLayoutScale) * scaleY_);
    const int step = std::abs(fontHeight) + rtl::RoundToInt(lineSpacing_ * scaleY_);
    std::vector<int> steps(std::size_t(std::max(n - 1, 0)), step);
    // Three lines with a step of 16 and a textHeight of 50 differ by 2, so both steps become 17. A
    // single line has no steps and nothing changes.
    if (wysiwyg_)
        rptSpreadUnits(steps, (long long)textHeight - (long long)n * step);

    TrptTextBlock block = rptPlaceTextBlock(deviceRect_, rotation, textHeight);
    const double cos = Cos(rotation);
    const double sin = Sin(rotation);
    if (vAlign != vaTop) {
        // Negative when the text is taller than its free height; the block then starts before the
        // area instead of inside it.
        const double d = vAlign == vaBottom ? block.freeHeight - textHeight : (block.freeHeight - textHeight) / 2.0;
        const bool right = rotation % 90 == 0;
        // At right angles the shift follows the direction in which the lines advance, for instance
        // to the right at 90 degrees. At other angles it is purely vertical, downwards below 90
        // and above 270, upwards between.
        const double vc = right ? cos : (rotation < 90 || rotation > 270 ? 1 : -1);
        const double vs = right ? sin : 0;
        block.y += rtl::RoundToInt(vc * d);
        block.x += rtl::RoundToInt(vs * d);
    }
    const int bkMode = win::SetBkMode(dc, win::TRANSPARENT);
    int x = block.x;
    int y = block.y;
    for (int i = 0; i < n; ++i) {
        const TrptWrappedLine& line = wrappedLines_[std::size_t(i)];
        const int indent = (line.flags & 1) && (hAlign == haLeft || hAlign == haBlock)
                               ? rtl::RoundToInt(paragraphGap_ * scaleX_)
                               : 0;
        TrptHAlign align = hAlign;
        // Such a line is not stretched to the full width in a justified block; it falls back to
        // the side where reading starts.
        if ((line.flags & 2) && hAlign == haBlock)
            align = rtlReading_ ? haRight : haLeft;
        // The indent runs along the line's direction.
        OutputLine(canvas, device, i, align, block.lineWidth - indent, y - rtl::RoundToInt(indent * sin),
                   x + rtl::RoundToInt(indent * cos));
        if (i + 1 < n) {
            // The next line lies across the text's direction: straight down at rotation 0, to the
            // right at 90.
            y += rtl::RoundToInt(steps[std::size_t(i)] * cos);
            x += rtl::RoundToInt(steps[std::size_t(i)] * sin);
        }
    }
    win::SetBkMode(dc, bkMode);
}

// The position is passed by value, so the shifts made here for alignment and runs do not disturb
// the caller's line steps. An empty line draws nothing, yet the caller still advances past it.
void TrptDrawText::OutputLine(gui::TCanvas& canvas, const Device& device, int lineIndex, TrptHAlign align, int width,
                              int y, int x)
{
    const TrptWrappedLine& line = wrappedLines_[std::size_t(lineIndex)];
    const std::u16string& text = line.text;
    if (text.empty())
        return;
    const win::HDC dc = canvas.Handle();
    const int rotation = ((rotation_ % 360) + 360) % 360;
    const double cos = Cos(rotation);
    const double sin = Sin(rotation);
    const double printScale = printScale_ > 0 ? printScale_ : 1;

    // 1. The advances at 600 dpi and on the device.
    const int layoutSpacing = rtl::RoundToInt(charSpacing_ * kLayoutScale);
    std::vector<int> layout;
    const int f = tags_.MeasureRuns(layout, text, false, layoutSpacing, lineIndex, Measurer()) - layoutSpacing;
    const int deviceSpacing = rtl::RoundToInt(charSpacing_ * scaleX_);
    const int baseHeight = device.HeightOf(fontSize_, printScale, scaleY_);
    // With no fit count requested, GetTextExtentExPointW ignores the maximum extent of 0 and fills
    // in the running width up to each character. The previous font is selected again before
    // returning.
    const TrptMeasure measureDevice = [&](const std::u16string& t, gui::TFontStyles style) {
        std::vector<int> extents(t.size(), 0);
        const win::HGDIOBJ old = win::SelectObject(dc, KeptFont(style, baseHeight, false));
        win::SIZE size;
        win::GetTextExtentExPointW(dc, t.data(), int(t.size()), 0, nullptr, extents.data(), &size);
        win::SelectObject(dc, old);
        return extents;
    };
    std::vector<int> advances;
    const int fDevice = tags_.MeasureRuns(advances, text, false, deviceSpacing, lineIndex, measureDevice) - deviceSpacing;

    // 2. The width the line had in the layout.
    int u = device.printer ? rtl::RoundToInt(f * printScale * device.dpiX / 600.0) : rtl::RoundToInt(f / kLayoutScale * scaleX_);
    // Without wysiwyg_ the device's own width counts, so the difference spread below is zero and
    // the advances stay as measured.
    if (!wysiwyg_)
        u = fDevice;
    const long long blanks = std::count_if(text.begin(), text.end(), [](char16_t c) { return c == u' ' || c == 0xA0; });
    // At least one blank is required because the extra width is divided by their number further
    // down.
    const bool justified = align == haBlock && blanks > 0;
    // A layout width of 100 against 97 on the device adds 3 units, spread along the line.
    // Justified lines are left out, since their blanks take up the whole difference.
    if (!justified)
        rptSpreadUnits(advances, (long long)u - fDevice);

    // 3. Alignment.
    const int d = width - u;
    const TrptHTMLTags* tags = lineIndex < tags_.Count() ? &tags_.Items(lineIndex) : nullptr;
    const gui::TFontStyles firstStyle = tags && !tags->empty() ? tags->front().FontStyle : fontStyle_;
    if (align == haRight) {
        // At rotation 0 a plain line moves by d + 1 - 1 = d, and a bold or italic one by d - 1,
        // one unit further from the right edge.
        const bool slanted = rotation == 0 && (firstStyle & (1 << gui::fsBold | 1 << gui::fsItalic));
        x += rtl::RoundToInt((d + 1) * cos) - (slanted ? 2 : 1);
        y -= rtl::RoundToInt((d + 1) * sin);
    } else if (align == haCenter) {
        x += rtl::RoundToInt(d / 2.0 * cos);
        y -= rtl::RoundToInt(d / 2.0 * sin);
    } else if (justified) {
        // Width 205 and a device width of 190 with 4 blanks leave 15: the share is 3 and the
        // remainder 3, so the first three blanks get 4 and the last gets 3.
        const long long extra = (long long)std::abs(width) - fDevice;
        const long long share = extra / blanks;
        long long remainder = extra - share * blanks;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != u' ' && text[i] != 0xA0)
                continue;
            advances[i] += int(share + (remainder > 0 ? 1 : 0));
            if (remainder > 0)
                --remainder;
        }
    }

    // 4. The runs of equal attributes.
    const win::RECT clip = deviceRect_;
    const win::UINT options = (clipped_ ? win::ETO_CLIPPED : 0) | (rtlReading_ ? win::ETO_RTLREADING : 0);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start + 1;
        // A run ends before the next character whose tag differs from the one before it. Text
        // beyond the end of the tags stays in the last run.
        while (end < text.size() && !(tags && end < tags->size() && !(*tags)[end].SameAsPrevious))
            ++end;
        const TrptHTMLTag tag = tags && start < tags->size()
                                    ? (*tags)[start]
                                    : TrptHTMLTag{.FontSize = fontSize_, .FontColor = fontColor_, .FontStyle = fontStyle_};
        const int size = tag.FontSize > 0 ? tag.FontSize : fontSize_;
        const int height = device.printer ? rtl::RoundToInt(size * device.dpiX * printScale / 72) : rtl::RoundToInt(size * scaleY_ * 96 / 72);
        const win::HGDIOBJ old = win::SelectObject(dc, KeptFont(tag.FontStyle, height, rotation != 0));
        const win::COLORREF color = win::SetTextColor(dc, gui::ColorToRGB(tag.FontColor));
        // The shift goes across the text: a shift of 6 draws 6 units lower at rotation 0 and 6
        // units further right at 90.
        const int shift = rtl::RoundToInt(tag.BaselineShift * size * scaleY_);
        std::vector<int> dx(advances.begin() + std::ptrdiff_t(start), advances.begin() + std::ptrdiff_t(end));
        win::ExtTextOutW(dc, x + rtl::RoundToInt(shift * sin), y + rtl::RoundToInt(shift * cos), options, &clip, text.data() + start,
                         win::UINT(end - start), wysiwyg_ ? dx.data() : nullptr);
        win::SetTextColor(dc, color);
        win::SelectObject(dc, old);
        // The next run starts where the summed advances end, so blanks widened in this run push
        // the later ones along.
        long long run = 0;
        for (const int advance : dx)
            run += advance;
        x += rtl::RoundToInt(double(run) * cos);
        y -= rtl::RoundToInt(double(run) * sin);
        start = end;
    }
}

}  // namespace report
