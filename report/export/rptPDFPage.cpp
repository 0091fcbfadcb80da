/*
 * Turns the views of one report page into PDF content operators and writes the page's dictionary
 * and content stream objects. AddObject sends each view down one path: text operators for memos,
 * vector operators for lines and simple shapes, an inline picture for the rest. Operators gather
 * in pending_ and move in pieces to a stream shared through the document; FlushContent must have
 * run before WriteTo, which reads the page back from that stream. lineCap_ has to follow the cap
 * in the graphics state, and the text drawer shared with other pages is used under one
 * process-wide lock.
 */
#include "report/export/rptPDFPage.h"

#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/Charsets.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/StringUtils.h"
#include "platform/rtl/SyncObjs.h"
#include "platform/rtl/WideBytes.h"
#include "platform/text/CharacterPlacement.h"
#include "platform/text/TextMetrics.h"
#include "report/export/detail/Units.h"
#include "report/export/rptExportCommon.h"
#include "report/export/rptPDFFont.h"
#include "report/export/rptPDFPictures.h"
#include "report/model/rptUtils.h"
#include "report/model/views/rptDisplayFormat.h"
#include "report/model/views/rptDrawText.h"
#include "report/model/views/rptFrame.h"
#include "report/model/views/rptLineView.h"
#include "report/model/views/rptMemoView.h"
#include "report/model/views/rptShapeView.h"
#include "report/model/views/rptView.h"
#include "report/model/xml/rptUnicodeUtils.h"
#include "report/model/xml/rptZLib.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <numbers>
#include <string>
#include <vector>

namespace exporting {

namespace {

// The mutex guards making and resetting the lock; the lock is what memo writing holds, and it is
// null before InitializePDFPage and after FinalizePDFPage.
struct LockState {
    std::mutex mutex;
    std::unique_ptr<rtl::TCriticalSection> lock;
};

// A function-local static is built at the first call, so the state exists whatever the order of
// the program's static initialization.
LockState& TheLock()
{
    static LockState state;
    return state;
}

// The decimal sign is passed explicitly because PDF numbers take a point whatever the locale.
std::string Number(double value)
{
    return report::rptFloatToFixedStr(value, 2, '.');
}

std::string Point(double x, double y)
{
    return Number(x) + " " + Number(y);
}

// The operators a page holds before they go to the content stream.
constexpr std::size_t kContentPiece = 1 << 16;

// The largest side of a picture's bitmap, in pixels.
constexpr double kMaxBitmapSide = 10000;

// Bitmap pixels per report pixel. Report pixels are 96 to the inch and points 72, hence the factor
// 0.75 wherever a size goes to the page.
constexpr double kDrawingScale = kDrawingDpi / 96.0;

// A NaN or an infinity has no notation in a content stream, so AddObject drops such a view whole.
bool Finite(const report::TrptView& view)
{
    return std::isfinite(view.AbsLeft()) && std::isfinite(view.AbsTop()) && std::isfinite(view.Width())
        && std::isfinite(view.Height());
}

// The lines of a laid-out text: split at CR LF, no empty piece after a final break.
std::vector<std::u16string> SplitLines(const std::u16string& text)
{
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find(u"\r\n", start);
        if (end == std::u16string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // An empty line in the middle stays as an entry: "a", a blank line and "b" give three
        // pieces. WriteMemo derives the y from the index, so losing one would move the lines below
        // it up.
        start = end + 2;
    }
    return lines;
}

// SplitLines cuts only at the CR LF pair, so a lone CR or LF can still end a line and would
// otherwise be encoded as text.
std::u16string TrimmedOfBreak(std::u16string line)
{
    while (!line.empty() && (line.back() == u'\r' || line.back() == u'\n'))
        line.pop_back();
    return line;
}

// True for an empty line too, and control characters count as blank.
bool BlankOnly(const std::u16string& line)
{
    return std::all_of(line.begin(), line.end(), [](char16_t ch) { return ch <= u' '; });
}

// The y of line index of count in an area, for the drawer's line height lh and font height fh.
double PdfLineY(report::TrptVAlign align, int index, int count, double available, double top, double lh, double fh)
{
    if (index > count)
        index = 0;
    // With 3 lines of height 10 in an area of 100 from top 0, bottom alignment gives 80, 90 and
    // 100, and centring gives 45, 55 and 65. Top alignment starts one font height down, at fh,
    // then fh + 10 and fh + 20.
    switch (align) {
    case report::vaBottom: return top + available - (count - index - 1) * lh;
    case report::vaCenter: return top + (available - count * lh) / 2 + (index + 1) * lh;
    default: return top + index * lh + fh;
    }
}

}  // namespace

// The object's corners on the page and its size in points.
struct TrptPDFPage::Box {
    double x1, y1, x2, y2, w, h;
};

// DefaultCharset comes from the system's ANSI code page and is what a font with the default
// character set is encoded in. The bitmap serves only as a canvas to measure and reorder text on.
TrptPDFPage::TrptPDFPage(TrptPDFDocument& owner)
    : TextScale(report::kLayoutScale),
      DefaultCharset(rtl::CodePageToCharset(rtl::AnsiCodePage())),
      measureBitmap_(std::make_unique<gui::TBitmap>()),
      owner_(owner)
{
}

// Defined here because deleting measureBitmap_ needs the complete gui::TBitmap.
TrptPDFPage::~TrptPDFPage() = default;

int TrptPDFPage::CharsetToCodePage(int charset) const
{
    return exporting::CharsetToCodePage(charset, DefaultCharset);
}

// Gives the three components without an operator, so callers add "rg" to fill or "RG" to stroke.
// Red is the low byte: 0x0080FF gives red 1, green 128 / 255 or about 0.5, and blue 0. Black and
// white return early and leave the one cached colour in place.
std::string TrptPDFPage::PdfColorText(gui::TColor color)
{
    if (color == 0)
        return "0 0 0";
    if (color == 0xFFFFFF)
        return "1 1 1";
    if (color == lastColor_)
        return lastColorText_;
    const win::COLORREF rgb = gui::ColorToRGB(color);
    lastColor_ = color;
    lastColorText_ = Number((rgb & 0xFF) / 255.0) + " " + Number(((rgb >> 8) & 0xFF) / 255.0) + " "
                   + Number(((rgb >> 16) & 0xFF) / 255.0);
    return lastColorText_;
}

void TrptPDFPage::Write(std::string_view line)
{
    pending_ += line;
    pending_ += "\r\n";
}

// Written only on a change, so lineCap_ must equal the cap in force. Code that brackets operators
// with "q" and "Q" has to put lineCap_ back itself, as WriteMemo does.
void TrptPDFPage::LineCap(int cap)
{
    if (cap == lineCap_)
        return;
    lineCap_ = cap;
    Write(std::to_string(cap) + " J");
}

void TrptPDFPage::AddObject(report::TrptView& view)
{
    if (!Finite(view))
        return;
    // Cutting pending_ back to this length is a full undo because nothing is flushed while
    // WriteObject runs. The colour cache needs no undo: it remembers a text, not the state of the
    // page.
    const std::size_t held = pending_.size();
    const int cap = lineCap_;
    try {
        WriteObject(view);
    } catch (...) {
        // Nothing of the object stays: the operators and the cap in force are those before it.
        pending_.resize(held);
        lineCap_ = cap;
        throw;
    }
    // Operators reach the shared stream in large pieces.
    if (pending_.size() >= kContentPiece)
        FlushContent();
}

void TrptPDFPage::FlushContent()
{
    if (pending_.empty())
        return;
    rtl::TStream& stream = owner_.ContentStream();
    // Reading a page back moves the position of the shared stream, so each piece is appended at
    // its end. Operators reads one unbroken range, so no other page may add content between two
    // pieces of this one.
    stream.Seek(0, rtl::SeekOrigin::End);
    WriteRaw(stream, pending_);
    // Let go of, not just emptied: a document holds every page it made.
    std::string().swap(pending_);
}

void TrptPDFPage::WriteObject(report::TrptView& view)
{
    // Page y grows upwards, so y1 is the upper edge and y2 the lower one; rectangles therefore
    // start at (x1, y2) and take a positive height.
    const Box box{PdfX(view.AbsLeft()),
                  PdfY(view.AbsTop()),
                  PdfX(view.AbsLeft() + view.Width()),
                  PdfY(view.AbsTop() + view.Height()),
                  view.Width() * 0.75,
                  view.Height() * 0.75};
    auto* memo = dynamic_cast<report::TrptCustomMemoView*>(&view);
    // A memo becomes a picture when its brush is a pattern, or when HTML tags are on for both
    // document and memo and the text holds a "<". Every other memo is written as text.
    const bool needsPicture = memo
        && (view.BrushStyle() > gui::bsClear
            || (owner_.HTMLTags && memo->AllowHTMLTags && memo->Text().find(u'<') != std::u16string::npos));
    if (memo && !needsPicture) {
        WriteMemo(*memo);
        return;
    }
    const report::TrptFrame& frame = *view.Frame();
    // Lines and diagonals are handled before the size test below, because a horizontal or vertical
    // line has no height or no width and would be dropped there.
    if (auto* line = dynamic_cast<report::TrptCustomLineView*>(&view)) {
        WriteLineView(*line, box);
        return;
    }
    if (auto* shape = dynamic_cast<report::TrptShapeView*>(&view)) {
        const report::TrptShapeKind kind = shape->Shape();
        if (kind == report::skRectangle) {
            Write(PdfColorText(frame.Color()) + " RG");
            Write(Number(frame.Width() * 0.75) + " w");
            Write(PdfColorText(view.Color()) + " rg");
            Write(Point(box.x1, box.y2) + " ");
            Write(Number(box.w) + " " + Number(box.h) + " re");
            // Without a fill colour the rectangle is only stroked; otherwise it is filled and
            // stroked in one step.
            Write(view.Color() == gui::clNone ? "S" : "B");
            return;
        }
        if (kind == report::skDiagonal1 || kind == report::skDiagonal2) {
            Write(PdfColorText(frame.Color()) + " RG");
            Write(Number(frame.Width() * 0.75) + " w");
            LineCap(0);
            if (kind == report::skDiagonal1) {
                Write(Point(box.x1, box.y2) + " m");
                Write(Point(box.x2, box.y1) + " l");
            } else {
                Write(Point(box.x1, box.y1) + " m");
                Write(Point(box.x2, box.y2) + " l");
            }
            Write("S");
            return;
        }
    }
    // What arrives here are memos that need a picture, the remaining shapes and all other views.
    // The page background is left out unless the document asks for it, and a view without area
    // would give no bitmap.
    const bool background = view.Name() == "_pagebackground";
    if ((!background || owner_.Background) && view.Width() > 0 && view.Height() > 0) {
        WritePicture(view);
        WriteFrame(view, box);
    }
}

void TrptPDFPage::WriteLineView(report::TrptCustomLineView& line, const Box& box)
{
    const report::TrptFrame& frame = *line.Frame();
    Write(PdfColorText(frame.Color()) + " RG");
    Write(Number(frame.Width() * 0.75) + " w");
    // Cap 2 lengthens a plain line by half its width at both ends. With an arrow the line must
    // stop at the tip, so it gets the flat cap 0.
    LineCap(line.ArrowStart() || line.ArrowEnd() ? 0 : 2);
    Write(Point(box.x1, box.y1) + " m");
    Write(Point(box.x2, box.y2) + " l");
    Write("S");
    // The tip comes first and the opposite end second; for the end arrow the two points are
    // swapped.
    if (line.ArrowStart())
        WriteArrow(line, box.x1, box.y1, box.x2, box.y2);
    if (line.ArrowEnd())
        WriteArrow(line, box.x2, box.y2, box.x1, box.y1);
}

// Finds the point at the arrow's length from the tip (tx, ty) towards (ox, oy), then steps half
// the arrow's breadth to both sides of it at right angles to the line.
void TrptPDFPage::WriteArrow(const report::TrptCustomLineView& line, double tx, double ty, double ox, double oy)
{
    const double length = line.ArrowLength() * 0.75;
    const double width = line.ArrowWidth() * 0.75;
    double bx, by, x1, y1, x2, y2;
    if (tx != ox) {
        // The line is y = k * x + m, and putting it into the circle of radius length around the
        // tip gives the quadratic a, b, c. For a tip at (10, 0), the other end at (0, 0) and
        // length 3 these are 1, -20 and 91, with roots 13 and 7; 13 lies beyond the tip, so 7 is
        // taken.
        const double k = (ty - oy) / (tx - ox);
        const double m = (tx * oy - ty * ox) / (tx - ox);
        const double a = 1 + k * k;
        const double b = 2 * (k * (m - ty) - tx);
        const double c = tx * tx + (m - ty) * (m - ty) - length * length;
        const double root = std::sqrt(std::max(0.0, b * b - 4 * a * c));
        bx = (-b + root) / (2 * a);
        if (bx < std::min(tx, ox) || bx > std::max(tx, ox))
            bx = (-b - root) / (2 * a);
        by = k * bx + m;
        // A level line has its two corners straight above and below the base point; for a slope,
        // (sin, -cos) of its angle is the unit vector across the line.
        if (ty == oy) {
            x1 = x2 = bx;
            y1 = by - width;
            y2 = by + width;
        } else {
            const double angle = std::atan(k);
            x1 = bx + width * std::sin(angle);
            y1 = by - width * std::cos(angle);
            x2 = bx - width * std::sin(angle);
            y2 = by + width * std::cos(angle);
        }
    } else {
        // A vertical line has no slope to divide by, so the base point is found directly: below
        // the tip, or above it when that falls outside the line.
        bx = tx;
        by = ty - length;
        if (by < std::min(ty, oy) || by > std::max(ty, oy))
            by = ty + length;
        x1 = bx - width;
        y1 = by;
        x2 = bx + width;
        y2 = by;
    }
    Write(Point(x1, y1) + " m");
    Write(Point(tx, ty) + " l");
    Write(Point(x2, y2) + " l");
    // "b" closes the triangle before filling and stroking it; the open arrow is stroked as it
    // stands, without its base.
    if (line.ArrowSolid()) {
        Write("1 j");
        Write(PdfColorText(line.Frame()->Color()) + " rg");
        Write("b");
    } else {
        Write("S");
    }
}

// Draws the frame as vectors around a memo or on top of a picture. Four sides make one closed
// path, so the corners are joined; fewer sides are separate strokes.
void TrptPDFPage::WriteFrame(report::TrptView& view, const Box& box)
{
    const report::TrptFrame& frame = *view.Frame();
    if (frame.Typ == 0 || frame.Color() == gui::clNone)
        return;
    Write(PdfColorText(frame.Color()) + " RG");
    Write(Number(frame.Width() * 0.75) + " w");
    const auto has = [&](report::TrptFrameType side) { return (frame.Typ & (1 << side)) != 0; };
    if (has(report::ftLeft) && has(report::ftRight) && has(report::ftTop) && has(report::ftBottom)) {
        Write(Point(box.x1, box.y1) + " m");
        Write(Point(box.x2, box.y1) + " l");
        Write(Point(box.x2, box.y2) + " l");
        Write(Point(box.x1, box.y2) + " l");
        Write(Point(box.x1, box.y1) + " l");
        Write("s");
        return;
    }
    // Separate strokes do not join, so the projecting cap fills the corner where two of them meet.
    LineCap(2);
    const auto side = [&](double ax, double ay, double bx, double by) {
        Write(Point(ax, ay) + " m");
        Write(Point(bx, by) + " l");
        Write("S");
    };
    if (has(report::ftTop))
        side(box.x1, box.y1, box.x2, box.y1);
    if (has(report::ftRight))
        side(box.x2, box.y1, box.x2, box.y2);
    if (has(report::ftBottom))
        side(box.x1, box.y2, box.x2, box.y2);
    if (has(report::ftLeft))
        side(box.x1, box.y1, box.x1, box.y2);
}

// Draws the view into a bitmap and puts it into the content as an inline image. Bounds without a
// finite, positive size write nothing.
void TrptPDFPage::WritePicture(report::TrptView& view)
{
    const report::TrptFloatRect bounds = view.GetPageBounds();
    const double left = bounds.Left;
    const double top = bounds.Top;
    const double rectWidth = bounds.Right - bounds.Left;
    const double rectHeight = bounds.Bottom - bounds.Top;
    if (!std::isfinite(rectWidth) || !std::isfinite(rectHeight) || rectWidth <= 0 || rectHeight <= 0)
        return;

    // The view is drawn with a frame width of 0, because WriteFrame adds the frame as vectors
    // afterwards. The width is put back on both ways out, before WriteFrame reads it and also when
    // drawing throws.
    report::TrptFrame& frame = *view.Frame();
    const double frameWidth = frame.Width();
    if (frameWidth > 0)
        frame.SetWidth(0);
    const bool barCode = view.ClassName() == "TrptBarCodeView";
    const bool line = dynamic_cast<report::TrptCustomLineView*>(&view) != nullptr;
    const bool shape = dynamic_cast<report::TrptShapeView*>(&view) != nullptr;
    const bool drawing = HoldsDrawing(view);
    // The scale is in bitmap pixels per report pixel: 3 means 288 to the inch. A patterned brush
    // on anything but a drawing keeps 1. The bar code rule comes last and replaces what was chosen
    // before it, and its shift moves the code 2 bitmap pixels to the right.
    double scale = 1;
    int shift = 0;
    if (drawing)
        scale = kDrawingScale;
    else if ((view.BrushStyle() == gui::bsSolid || view.BrushStyle() == gui::bsClear)
        && (owner_.PrintOptimized || dynamic_cast<report::TrptCustomMemoView*>(&view)))
        scale = 3;
    if (barCode && !owner_.PrintOptimized) {
        scale = 2;
        shift = 2;
    }
    // The bitmap never grows past its limit: the scale comes down instead, the place on the page stays.
    scale = std::min(scale, kMaxBitmapSide / (1 + std::max(rectWidth, rectHeight)));
    // One report pixel is added to each side: at scale 3 a width of 100 gives 303. The limit above
    // divides by 1 + side for the same reason: a side of 4999 allows scale 2, and 2 + 9998 is
    // exactly 10000.
    const int bitmapWidth = std::max(1, rtl::RoundToInt(scale + rtl::RoundToInt(scale * rectWidth)));
    const int bitmapHeight = std::max(1, rtl::RoundToInt(scale + rtl::RoundToInt(scale * rectHeight)));

    // The offsets move the view's own corner to the bitmap's origin: at scale 3 a left of 50.4
    // becomes -151.
    const auto draw = [&](gui::TCanvas& canvas) {
        view.Draw(&canvas, scale, scale, shift - rtl::RoundToInt(scale * left), -rtl::RoundToInt(scale * top));
    };
    const int quality = barCode || line || shape ? 85 : 80;
    // Points at data the document's picture store holds, so it is copied into pending_ before
    // another picture is requested.
    const std::string* data = nullptr;
    std::string colourSpace = "/RGB";
    try {
        if (drawing) {
            const TrptPDFPictures::Drawing& indexed =
                owner_.Pictures().Indexed(bitmapWidth, bitmapHeight, rtl::RoundToInt(96 * scale), draw);
            // The palette has three bytes a colour and the colour space wants the highest index:
            // 48 bytes are 16 colours and give 15.
            colourSpace = "[/I /RGB " + std::to_string(indexed.palette.size() / 3 - 1) + " <"
                          + rtl::BinToHex(indexed.palette) + ">]";
            data = &indexed.indices;
        } else {
            data = &owner_.Pictures().Jpeg(bitmapWidth, bitmapHeight, quality, draw);
        }
    } catch (...) {
        frame.SetWidth(frameWidth);
        throw;
    }
    frame.SetWidth(frameWidth);

    // An image fills the unit square, so the matrix stretches it to the bounds in points with its
    // origin at their lower left corner; 100 pixels become 75. "q" and "Q" keep the matrix from
    // reaching later objects.
    Write("q");
    Write(Number(rectWidth * 0.75) + " 0 0 " + Number(rectHeight * 0.75) + " " + Number(PdfX(left)) + " "
          + Number(PdfY(top + rectHeight)) + " cm");
    Write("BI");
    Write("/W " + std::to_string(bitmapWidth));
    Write("/H " + std::to_string(bitmapHeight));
    Write("/CS " + colourSpace);
    Write("/BPC 8");
    if (drawing) {
        Write("/F /Fl");
    } else {
        Write("/I true");
        Write("/F [/DCT]");
    }
    // One blank after ID: a line end would put its LF in front of the picture's data.
    pending_ += "ID ";
    pending_ += *data;
    Write("");
    Write("EI");
    Write("Q");
}

// Spacing counts once for every character, the last included. With 100 available from left 10 and
// a measured width of 40, a centred line starts at 40 and a right-aligned one at 70. measured is
// handed back for the rotation and the underline.
double TrptPDFPage::LineX(const std::u16string& line, int hAlign, double spacing, double available, double left,
                         const gui::TFont& font, double& measured)
{
    measured = MeasuredWidth(line, font) + spacing * double(line.size());
    if (hAlign == report::haCenter)
        return left + (available - measured) / 2;
    if (hAlign == report::haRight)
        return left + available - measured;
    return left;
}

// Measures at 600 dots per inch, where rounding of glyph widths weighs less, and divides by
// TextScale to return report pixels. A size of 10 gives a height of -83; negative means the height
// of the characters without the internal leading.
double TrptPDFPage::MeasuredWidth(const std::u16string& line, const gui::TFont& font)
{
    gui::TCanvas& canvas = *measureBitmap_->Canvas();
    gui::TFont& measuring = *canvas.Font();
    // The measuring font is made again only when the memo's font differs from the last one.
    const int height = -rtl::RoundToInt(font.Size() * 600.0 / 72);
    if (measuring.Name() != font.Name() || measuring.Style() != font.Style() || measuring.Charset() != font.Charset()
        || measuring.Height() != height) {
        measuring.Assign(&font);
        measuring.SetHeight(height);
    }
    win::SIZE size{};
    win::GetTextExtentPoint32W(canvas.Handle(), line.data(), int(line.size()), &size);
    return size.cx / TextScale;
}

// The text operator places characters from left to right, so right-to-left text has to be put into
// display order first. This leaves the memo's font at its own height on the shared canvas, which
// is why MeasuredWidth compares the height too. If the system cannot reorder, the line is returned
// unchanged.
std::u16string TrptPDFPage::VisualOrder(const std::u16string& line, const gui::TFont& font)
{
    if (line.empty())
        return line;
    gui::TCanvas& canvas = *measureBitmap_->Canvas();
    canvas.Font()->Assign(&font);
    std::u16string display(line.size(), u' ');
    win::GCP_RESULTSW results;
    results.lpOutString = display.data();
    results.nGlyphs = win::UINT(line.size());
    if (win::GetCharacterPlacementW(canvas.Handle(), line.data(), int(line.size()), 0, &results, win::GCP_REORDER) == 0)
        return line;
    // The call sets nGlyphs to the number of characters it gave back, which can be lower than the
    // line's length.
    display.resize(std::size_t(results.nGlyphs));
    return display;
}

void TrptPDFPage::WriteMemo(report::TrptCustomMemoView& memo)
{
    const report::TrptFrame& frame = *memo.Frame();
    const double fw = frame.Width();
    const double sw = frame.ShadowWidth;
    const double left = memo.AbsLeft();
    const double top = memo.AbsTop();
    // The cap set inside ends with the "Q" below.
    const int capOutside = lineCap_;
    // Everything up to the "Q" is clipped to the memo grown by its frame width on all sides, so
    // text too long for the memo is cut off there.
    Write("q");
    Write(Point(PdfX(left - fw), PdfY(top + memo.Height() + fw)) + " " + Number((2 * fw + memo.Width()) * 0.75) + " "
          + Number((2 * fw + memo.Height()) * 0.75) + " re");
    Write("W");
    Write("n");

    double width = memo.Width();
    double height = memo.Height();
    // The shadow takes its room from the memo. At 100 by 50 with a shadow of 4 the face is 96 by
    // 46, the right strip covers x 96 to 100 and y 4 to 50, and the bottom strip x 4 to 100 and y
    // 46 to 50.
    if (frame.DropShadow) {
        width -= sw;
        height -= sw;
        const std::string shadow = PdfColorText(frame.ShadowColor);
        Write(shadow + " rg");
        Write(shadow + " RG");
        Write(Point(PdfX(left + width), PdfY(top + height + sw)) + " " + Number(sw * 0.75) + " "
              + Number(height * 0.75) + " re");
        Write("B");
        Write(Point(PdfX(left + sw), PdfY(top + height + sw)) + " " + Number(width * 0.75) + " "
              + Number(sw * 0.75) + " re");
        Write("B");
    }
    const Box box{PdfX(left), PdfY(top), PdfX(left + width), PdfY(top + height), width * 0.75, height * 0.75};

    // An active highlight replaces the font and the background colour together.
    const report::TrptHighlight& highlight = *memo.Highlight();
    const gui::TFont& font = highlight.Active ? *highlight.Font() : *memo.Font();
    const gui::TColor color = highlight.Active ? highlight.Color : memo.Color();
    if (color != gui::clNone) {
        Write(PdfColorText(color) + " rg");
        Write(Point(box.x1, box.y2) + " " + Number(box.w) + " " + Number(box.h) + " re");
        Write("f");
    }
    WriteFrame(memo, box);

    const std::vector<std::u16string> lines = SplitLines(memo.GetLaidOutText(true));
    if (!lines.empty()) {
        // AddFont gives the number that the page's font resources use after "/F", so the name
        // chosen here is resolved when the dictionary is written.
        Write("/F" + std::to_string(owner_.AddFont(font)) + " " + std::to_string(font.Size()) + " Tf");
        Write(PdfColorText(font.Color() == gui::clNone ? gui::clBlack : font.Color()) + " rg");
        if (memo.CharSpacing != 0)
            Write(Number(memo.CharSpacing * 0.75) + " Tc");

        // The drawer is one object for the whole process. The lock is held from setting the font
        // and spacing until the last line is written; line and font height are valid only for
        // these settings.
        rtl::CriticalSectionGuard guard(rptPDFTextLock());
        report::TrptDrawText& drawer = report::SharedDrawText();
        drawer.SetFont(font);
        drawer.SetSpacing(memo.LineSpacing, 0, 0);
        const double lh = drawer.GetLineHeight();
        const double fh = drawer.GetFontHeight();
        if (memo.Underlines && lh > 0) {
            // Rules are drawn for 0 to n inclusive: a height of 100 and a line height of 18 give n
            // = 5 and six rules. The bound of 10000 keeps a tiny line height from producing an
            // endless run.
            const int n = int(std::min(memo.Height() / lh, 10000.0));
            for (int k = 0; k <= n; ++k) {
                const double y = PdfY(PdfLineY(memo.VAlign, k, n, memo.Height() - 2 * memo.GapY,
                                               top + memo.GapY + 1, lh, fh));
                Write(PdfColorText(frame.Color()) + " RG");
                Write(Number(frame.Width() * 0.75) + " w");
                LineCap(0);
                Write(Point(box.x1, y) + " m");
                Write(Point(box.x2, y) + " l");
                Write("S");
            }
        }
        const int codePage = CharsetToCodePage(font.Charset());
        const int count = int(lines.size());
        for (int j = 0; j < count; ++j) {
            const double p = j == 0 ? memo.ParagraphGap : 0;
            const std::u16string line
                = memo.RTLReading ? VisualOrder(TrimmedOfBreak(lines[std::size_t(j)]), font) : TrimmedOfBreak(lines[std::size_t(j)]);
            // Skipping writes nothing, but the index j still advances, so the lines below keep
            // their place.
            if (BlankOnly(line))
                continue;
            // Left and justified lines measure nothing; an underline rule still needs the width.
            const bool underlined = (font.Style() & (1 << gui::fsUnderline)) && memo.Rotation() == 0;
            // With GapX 2, size 10 and no paragraph gap the text starts 3.1 pixels from the memo's
            // left edge. The paragraph gap counts for the first line only.
            const double lineLeft = left + memo.GapX + font.Size() * 0.01 + memo.GapX / 2 + p;
            double measured = 0;
            double x = 0;
            if (memo.HAlign == report::haCenter || memo.HAlign == report::haRight) {
                x = PdfX(LineX(line, memo.HAlign, memo.CharSpacing, width - 2 * memo.GapX - p, lineLeft, font, measured));
            } else {
                x = PdfX(lineLeft);
                if (underlined)
                    measured = MeasuredWidth(line, font) + memo.CharSpacing * double(line.size());
            }
            // The measured width includes the spacing after the last character, which nobody sees;
            // moving right by it brings the last glyph to the edge.
            if (memo.HAlign == report::haRight)
                x += memo.CharSpacing * 0.75;
            const double y = PdfY(PdfLineY(memo.VAlign, j, count, height - 2 * memo.GapY,
                                           top + memo.GapY - font.Size() * 0.05 + memo.GapY / 4, lh, fh));
            std::string bytes = CodePageBytes(line, codePage);
            if (font.Charset() == rtl::OEM_CHARSET)
                bytes = report::rptOemToAnsiStr(bytes);
            Write("BT");
            if (memo.Rotation() < 1) {
                Write(Point(x, y) + " Td");
            } else {
                // The matrix turns a centred or right-aligned line around its middle. At 90
                // degrees with x 100, y 200 and a width of 40 it starts at (120, 180), and its
                // middle stays at (120, 200), as without rotation. Other lines have tw 0 and turn
                // around their start.
                const double angle = memo.Rotation() * std::numbers::pi / 180;
                const bool measures = memo.HAlign == report::haCenter || memo.HAlign == report::haRight;
                const double tw = measures ? measured * 0.75 : 0;
                const double c = std::cos(angle);
                const double s = std::sin(angle);
                Write(Number(c) + " " + Number(s) + " " + Number(-s) + " " + Number(c) + " "
                      + Number(x - c * tw / 2 + tw / 2) + " " + Number(y - s * tw / 2) + " Tm");
            }
            // Written in hexadecimal, the bytes need no escaping of parentheses or backslashes.
            Write("<" + rtl::BinToHex(bytes) + "> Tj");
            Write("ET");
            // The underline is a stroke of its own, scaled with the font: at size 10 it is 0.8
            // points thick and lies 1.2 below the baseline.
            if (underlined) {
                Write(PdfColorText(font.Color() == gui::clNone ? gui::clBlack : font.Color()) + " RG");
                Write(Number(font.Size() * 0.08) + " w");
                LineCap(0);
                const double ruleY = y - font.Size() * 0.12;
                Write(Point(x, ruleY) + " m");
                Write(Point(x + measured * 0.75, ruleY) + " l");
                Write("S");
            }
        }
    }
    Write("Q");
    lineCap_ = capOutside;
}

// Reads, packs and writes in one go; the other WriteTo takes data that ContentData prepared
// beforehand.
void TrptPDFPage::WriteTo(rtl::TStream& stream)
{
    const std::string operators = Operators();
    WriteTo(stream, std::int64_t(operators.size()), ContentData(operators));
}

// Reads what was flushed between ContentStart and ContentLength and does not see pending_. It
// moves the position of the shared stream.
std::string TrptPDFPage::Operators() const
{
    std::string operators(std::size_t(std::max<std::int64_t>(ContentLength, 0)), '\0');
    rtl::TStream& shared = owner_.ContentStream();
    shared.SetPosition(ContentStart);
    shared.ReadBuffer(operators.data(), std::int64_t(operators.size()));
    return operators;
}

// Packing comes before encryption, because a reader decrypts first and then applies the filter.
// The key belongs to the content object, so the number here must be the one WriteContent receives.
std::string TrptPDFPage::ContentData(const std::string& operators) const
{
    std::string data =
        owner_.Compressed ? report::ZCompressBuffer(operators, report::TZCompressionLevel::zcFastest) : operators;
    if (owner_.Protection)
        data = owner_.PdfEncrypt(data, DictionaryNumber() + 1);
    return data;
}

// A page takes two consecutive object numbers, the dictionary's and the next one for its content.
void TrptPDFPage::WriteTo(rtl::TStream& stream, std::int64_t operatorsSize, const std::string& data)
{
    TrptPDFElement::WriteTo(stream);
    const int number = DictionaryNumber();
    WriteDictionary(stream, number);
    WriteContent(stream, number + 1, operatorsSize, data);
}

void TrptPDFPage::WriteDictionary(rtl::TStream& stream, int number)
{
    // The entry is added before the object's first byte, since the cross-reference table has to
    // point there.
    owner_.AddXrefEntry(stream, number);
    WriteLine(stream, std::to_string(number) + " 0 obj");
    WriteLine(stream, "<<");
    WriteLine(stream, "/Type /Page");
    WriteLine(stream, "/Parent " + std::to_string(owner_.PagesRootObject) + " 0 R");
    WriteLine(stream, "/MediaBox [0 0 " + Number(Width) + " " + Number(Height) + " ]");
    WriteLine(stream, "/Resources <<");
    WriteLine(stream, "/Font <<");
    // Lists every font of the document, used on this page or not. The object numbers build on
    // FontsBase, which must be set by now.
    for (const auto& font : owner_.Fonts())
        WriteLine(stream, "/F" + std::to_string(font->Index - 1) + " " + std::to_string(font->FirstObjectNumber())
                              + " 0 R");
    WriteLine(stream, ">>");
    WriteLine(stream, "/XObject <<");
    WriteLine(stream, ">>");
    WriteLine(stream, "/ProcSet [/PDF /Text /ImageC ]");
    WriteLine(stream, ">>");
    WriteLine(stream, "/Contents " + std::to_string(number + 1) + " 0 R");
    WriteLine(stream, ">>");
    WriteLine(stream, "endobj");
}

void TrptPDFPage::WriteContent(rtl::TStream& stream, int number, std::int64_t operatorsSize, const std::string& data)
{
    // /Length counts the bytes as stored, after packing and encryption; /Length1 is the size of
    // the plain operators.
    const std::string dictionary = owner_.Compressed
        ? "/Filter /FlateDecode /Length " + std::to_string(data.size()) + " /Length1 " + std::to_string(operatorsSize)
        : "/Length " + std::to_string(data.size());
    owner_.AddXrefEntry(stream, number);
    WriteLine(stream, std::to_string(number) + " 0 obj");
    WriteRaw(stream, "<< " + dictionary + " >>");
    WriteLine(stream, "");
    WriteLine(stream, "stream");
    WriteRaw(stream, data);
    // Packed data has no line end of its own before "endstream"; plain operators already end with
    // the one Write adds. The extra bytes are not part of /Length.
    if (owner_.Compressed)
        WriteLine(stream, "");
    WriteLine(stream, "endstream");
    WriteLine(stream, "endobj");
}

// Valid only between InitializePDFPage and FinalizePDFPage; outside them there is no lock to refer
// to.
rtl::TCriticalSection& rptPDFTextLock()
{
    return *TheLock().lock;
}

namespace detail {

// Must run before the first memo is written; a second call would replace the lock, so nobody may
// hold it then.
void InitializePDFPage()
{
    LockState& state = TheLock();
    std::lock_guard lock(state.mutex);
    state.lock = std::make_unique<rtl::TCriticalSection>();
}

// Must wait until no page is writing text, because the lock is destroyed here.
void FinalizePDFPage()
{
    LockState& state = TheLock();
    std::lock_guard lock(state.mutex);
    state.lock.reset();
}

}  // namespace detail

}  // namespace exporting
